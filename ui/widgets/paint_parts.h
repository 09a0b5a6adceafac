#pragma once
// What every live control's painter shares: the models' rectangles and looks in the
// toolkit's terms, a picture placed on the slot it belongs to, and the fader column
// (arrows over and under a track) that the strips and both sides of the XY pad draw
// alike.
//
// A picture is centred on its slot both ways: the arrows (32 rows on a 28-row slot), the
// bump (32 on 24) and the knob (32 on 32) carry see-through margins for exactly that,
// and the 64-wide pictures overhang the 50-wide columns of a submaster strip and of the
// XY pad on both sides by the same see-through amount.
//
// Threads: the user-interface thread (a painter on the widget or an image).

#include <QImage>
#include <QPainter>
#include <QRect>

#include "ui/artwork/artwork.h"
#include "ui/live/geometry.h"
#include "ui/live/look.h"
#include "ui/live/submaster_strip.h"

namespace j4::ui::widgets {

// A half-open model rectangle as the toolkit's rectangle.
[[nodiscard]] QRect toQRect(const live::Rect& r);
[[nodiscard]] artwork::Look toArtLook(live::Look look);
[[nodiscard]] artwork::BumpLook toArtBumpLook(live::SubmasterStrip::BumpLook look);

// `picture` centred on `slot`.
void drawPart(QPainter& p, const QImage& picture, const live::Rect& slot);

// The arrows and the track of one fader column; the knob is drawn on its own, after
// anything that must lie under it.
struct FaderColumn {
    live::Rect upArrow;
    live::Look upLook = live::Look::Normal;
    live::Rect track;
    live::Rect downArrow;
    live::Look downLook = live::Look::Normal;
    bool focused = false;
};
void paintFaderColumn(QPainter& p, const artwork::Artwork& art, const FaderColumn& column);

}  // namespace j4::ui::widgets
