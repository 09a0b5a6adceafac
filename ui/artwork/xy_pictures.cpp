// The XY pad's own pictures: the middle column's arrows (which move both sides, so they
// carry two glyphs), the X and Y knobs with the lug the band leaves from, and the band.
#include <QLinearGradient>

#include "ui/artwork/paint_kit.h"
#include "ui/artwork/painters.h"

namespace j4::ui::artwork::paint {

using namespace kit;

namespace {

// The middle column is 40 wide, centred in the 64-wide picture at columns 12..51.
constexpr QRectF MIDDLE_FACE{14.5, 2.5, 35, 27};
// An XY column is 50 wide (picture columns 7..56) and its track's edge is the column's
// edge, so the lug reaches the picture's column 56 (X) or 7 (Y).
constexpr QRectF XY_CAP{13.5, 1.5, 37, 29};
// The band covers the knob's rows but 3 at each end.
constexpr qreal BAND_TOP = 3, BAND_HEIGHT = 26;

QColor bandColour(int look) {
    switch (look) {
        case 1:
            return rgb(0x62C8EC);
        case 2:
            return rgb(colour::ACCENT);
        default:
            return rgb(0x2A9AC6);
    }
}

}  // namespace

void xyArrow(QPainter& p, bool up, int look) {
    drawFace(p, MIDDLE_FACE, 4, buttonFace(look));
    const QPointF centre = MIDDLE_FACE.center() + (look == 2 ? QPointF(0, 1) : QPointF(0, 0));
    const QColor glyph = look == 1   ? QColor(Qt::white)
                         : look == 2 ? rgb(colour::ACCENT)
                                     : rgb(colour::GLYPH);
    drawTriangle(p, centre - QPointF(7, 0), 11, 9, up, glyph);
    drawTriangle(p, centre + QPointF(7, 0), 11, 9, up, glyph);
}

void xyKnob(QPainter& p, Axis axis, int look) {
    // The lug first, so that the cap's outline closes over its inner end.
    const QRectF lug = axis == Axis::X ? QRectF(XY_CAP.right() - 3, BAND_TOP,
                                                56 + 1 - (XY_CAP.right() - 3), BAND_HEIGHT)
                                       : QRectF(7, BAND_TOP, XY_CAP.left() + 3 - 7, BAND_HEIGHT);
    p.setPen(Qt::NoPen);
    p.setBrush(bandColour(look));
    p.drawRect(lug);
    p.setBrush(QColor(255, 255, 255, 150));
    p.drawRect(QRectF(lug.left(), lug.top(), lug.width(), 1));
    p.drawRect(QRectF(lug.left(), lug.bottom() - 1, lug.width(), 1));

    drawFaderCap(p, XY_CAP, look);
}

void xyBand(QPainter& p, int look) {
    const QColor colour = bandColour(look);
    const QRectF band(0, 0, 40, BAND_HEIGHT);
    // Saturated, so that it stands out from the steel-blue focus colour as well as from
    // the dark background, and a little translucent, so that it reads as light between
    // the two knobs rather than as a solid bar.
    QLinearGradient fill(band.topLeft(), band.bottomLeft());
    QColor top = colour, bottom = colour;
    top.setAlpha(look == 2 ? 240 : 215);
    bottom.setAlpha(look == 2 ? 205 : 165);
    fill.setColorAt(0, top);
    fill.setColorAt(1, bottom);
    p.fillRect(band, fill);
    // Edges: a bright line inside a dark one, sharp on both background colours.
    p.fillRect(QRectF(0, 0, 40, 1), rgba(colour::OUTLINE, 200));
    p.fillRect(QRectF(0, BAND_HEIGHT - 1, 40, 1), rgba(colour::OUTLINE, 200));
    const QColor edge = look == 0 ? rgba(0xD8F4FF, 200) : QColor(Qt::white);
    p.fillRect(QRectF(0, 1, 40, 1), edge);
    p.fillRect(QRectF(0, BAND_HEIGHT - 2, 40, 1), edge);
    // The grip in the middle: three vertical grooves.
    const QColor groove = look == 2 ? rgba(colour::OUTLINE, 220) : rgba(colour::OUTLINE, 160);
    for (int x : {16, 19, 22}) {
        p.fillRect(QRectF(x, 8, 1, 10), groove);
        p.fillRect(QRectF(x + 1, 8, 1, 10), QColor(255, 255, 255, look == 0 ? 70 : 120));
    }
}

}  // namespace j4::ui::artwork::paint
