#pragma once
// The frames of the About dialog's animation, drawn in code: eight lamps hang from a
// truss, linked by one DMX cable segment to the next. Frames 0-7 are the idle loop, a
// data pulse running down the chain from the input to the eighth lamp; 8-11 power the
// lamps up pair by pair; 11-12 is a shimmer, 12-14 a colour chase in two colours; 14 to
// the final frame swing every beam onto the centre of the stage, where "J4" lights up.
// The order and repeats of these pieces are the segment chain (segment_chain.h).
//
// Thread: whichever thread owns the painter (the user-interface thread for the dialog).

#include <QRectF>
#include <QSize>

class QPainter;

namespace j4::ui::dialogs {

// The size the frames are designed for; they scale to any other.
inline constexpr QSize ABOUT_FRAME_SIZE{320, 140};

// Draws frame `frame` (clamped to 0 .. ABOUT_FRAME_COUNT - 1) over all of `area`.
void paintAboutFrame(QPainter& p, const QRectF& area, int frame);

}  // namespace j4::ui::dialogs
