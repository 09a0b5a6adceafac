#pragma once
// Layout rectangles for imported Templates, so the Template Editor and the Cue Editor
// show the controls in a tidy grid: position pads and faders left to right in rows,
// the selects in rows below them, then the mode controls, each sized to hold its
// pages (tabs on top, the page's controls below them, laid out the same way). Rows
// wrap at a fixed width. Every size is the one the Template Editor gives a new control
// of that kind and every coordinate lies on its 5-pixel grid. Sub-controls get
// rectangles in the Template's coordinates, inside their mode control.
//
// Pure functions of the controls; any thread.

#include <cstdint>

#include "show/control.h"

namespace j4::show::fixture_import {

inline constexpr int32_t GRID_MARGIN = 10;
inline constexpr int32_t GRID_GAP = 10;
inline constexpr int32_t GRID_ROW_WIDTH = 1000;  // rows wrap past this right edge
inline constexpr int32_t FADER_WIDTH = 40, FADER_HEIGHT = 200;
inline constexpr int32_t SELECT_WIDTH = 140, SELECT_HEIGHT = 25;
inline constexpr int32_t PAD_WIDTH = 200, PAD_HEIGHT = 155;
inline constexpr int32_t MODE_TABS = 20;
// The smallest and largest mode control the Template Editor allows.
inline constexpr int32_t MODE_MIN_WIDTH = 160, MODE_MIN_HEIGHT = 120;
inline constexpr int32_t MODE_MAX_WIDTH = 1200, MODE_MAX_HEIGHT = 800;

// Width and height a mode control needs for its pages' controls; either above the
// maximum means the pages do not fit.
struct ModeSize {
    int32_t width = 0;
    int32_t height = 0;
    bool fits() const { return width <= MODE_MAX_WIDTH && height <= MODE_MAX_HEIGHT; }
};
ModeSize modeSizeFor(const Control& mode);

// Sets the layout rectangle of every control and sub-control.
void layOutControls(ControlList& controls);

}  // namespace j4::show::fixture_import
