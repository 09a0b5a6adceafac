#pragma once
// How the layout area draws a control in layout mode: a fader as its slot and knob, a
// select control as its drop-down box, a position control as its pan/tilt pad, a mode
// control as its tabs over the page it shows with that page's sub-controls, each with
// its name and its first channel. The drawings are bound to no Device and no Cue: they
// show the control's settings, not values.
//
// Thread: the user-interface thread (QPainter on the layout area).

#include <QPainter>

#include "ui/template_editor/template_layout.h"

namespace j4::ui::template_editor {

// The colours of the layout area.
inline constexpr QRgb AREA_COLOUR = 0xFF233246;
inline constexpr QRgb GRID_COLOUR = 0xFFFFFFFF;
inline constexpr QRgb HANDLE_OUTLINE = 0xFF00FFFF;
inline constexpr QRgb HANDLE_FILL = 0xFFFFFFFF;
inline constexpr QRgb BAND_COLOUR = 0xFFFFFFE1;

// Draws top-level control `index` of the layout (a mode control with its shown page),
// in content coordinates.
void paintControl(QPainter& p, const TemplateLayout& layout, int index);
// Draws one control that is not a mode control at its layout rectangle.
void paintPlainControl(QPainter& p, const show::Control& control);

}  // namespace j4::ui::template_editor
