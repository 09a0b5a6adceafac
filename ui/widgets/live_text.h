#pragma once
// The texts of the live controls: their font for a text style, and text drawn so that
// it always fits its box. The console's typeface is Tahoma; where it is missing (most
// Linux machines) a condensed sans-serif of similar width stands in, so the texts take
// about the room they were sized for.
//
// A text wider than its box is drawn smaller, down to two thirds of its size, rather
// than cut: a Cue number or a level must stay whole. Only a text still too wide then (a
// long Cue name) is shortened with an ellipsis.
//
// Fitting is the costly part and the same texts come back at every repaint, so each
// fitting is kept (see live_text.cpp).
//
// Threads: the user-interface thread (fonts need the application; the kept fittings are
// not guarded).

#include <cstdint>
#include <string_view>

#include <QFont>
#include <QPainter>
#include <QRect>

#include "ui/live/fonts.h"

namespace j4::ui::widgets {

[[nodiscard]] QFont liveFont(live::TextStyle style);

// Draws `text` (UTF-8) in `box` with `flags` (Qt alignment) in colour `argb`.
void drawFittedText(QPainter& p, const QRect& box, int flags, live::TextStyle style, uint32_t argb,
                    std::string_view text);

}  // namespace j4::ui::widgets
