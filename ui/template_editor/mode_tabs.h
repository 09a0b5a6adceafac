#pragma once
// Where a mode control's page tabs sit: one tab per page, in rows along the control's
// top edge (a new row when the next tab would pass the right edge), and the page area
// below the rows where the shown page's sub-controls are laid out. A tab's width
// follows its text's length in characters, so the layout needs no font and is the same
// in the layout area, in tests and in pictures.
//
// Thread: any; pure functions.

#include <string>
#include <vector>

#include "ui/template_editor/layout_geometry.h"

namespace j4::ui::template_editor {

inline constexpr int TAB_HEIGHT = 20;
inline constexpr int TAB_MIN_WIDTH = 48;
inline constexpr int TAB_CHAR_WIDTH = 7;
inline constexpr int TAB_PADDING = 14;

// The tabs of pages with these texts inside a mode control at `mode`.
std::vector<Rect> tabRects(const Rect& mode, const std::vector<std::string>& texts);
// The top of the page area: below the last row of tabs (the control's top without tabs).
int pageAreaTop(const Rect& mode, const std::vector<std::string>& texts);

}  // namespace j4::ui::template_editor
