// The fader strip's arrows, track and knob.
#include <QLinearGradient>

#include "ui/artwork/paint_kit.h"
#include "ui/artwork/painters.h"

namespace j4::ui::artwork::paint {

using namespace kit;

namespace {

// The arrow button's face: 46 x 28 in the middle of the 64 x 32 picture.
constexpr QRectF ARROW_FACE{9.5, 2.5, 45, 27};
// The knob's cap, as wide as a fader cap on a real desk is to its slot.
constexpr QRectF KNOB_CAP{11.5, 1.5, 41, 29};
// The row of the track where the scale's top and bottom marks sit (see picture.h).
constexpr qreal SCALE_TOP = 14;
constexpr qreal SCALE_BOTTOM = 114;

QColor glyphColour(int look) {
    switch (look) {
        case 1:
            return Qt::white;
        case 2:
            return rgb(colour::ACCENT);
        default:
            return rgb(colour::GLYPH);
    }
}

}  // namespace

void faderArrow(QPainter& p, bool up, int look) {
    drawFace(p, ARROW_FACE, 4, buttonFace(look));
    // A pressed glyph sinks one pixel with its face.
    const QPointF centre = ARROW_FACE.center() + (look == 2 ? QPointF(0, 1) : QPointF(0, 0));
    drawTriangle(p, centre, 18, 10, up, glyphColour(look));
}

void faderTrack(QPainter& p, bool focused) {
    // The scale: eleven marks, longer at 0, 50 and 100 %, on both sides of the slot.
    // Light on the strip's dark background, dark on the focus colour.
    const QColor major = focused ? rgb(0x0E1D27) : rgb(0xA9C7DA);
    const QColor minor = focused ? rgba(0x0E1D27, 170) : rgb(0x6A8598);
    for (int i = 0; i <= 10; ++i) {
        const qreal y = SCALE_TOP + (SCALE_BOTTOM - SCALE_TOP) * i / 10.0;
        const bool isMajor = i % 5 == 0;
        const qreal length = isMajor ? 9 : 5;
        p.fillRect(QRectF(24 - length, y, length, 1), isMajor ? major : minor);
        p.fillRect(QRectF(40, y, length, 1), isMajor ? major : minor);
    }

    // The slot: a dark channel cut into the panel, its top-left edge in shadow and its
    // bottom-right edge catching the light.
    const QRectF slot(28.5, 4.5, 7, 119);
    p.setPen(Qt::NoPen);
    p.setBrush(rgb(0x05090C));
    p.drawRoundedRect(slot, 3, 3);
    QLinearGradient inside(slot.topLeft(), slot.topRight());
    inside.setColorAt(0, rgb(0x020406));
    inside.setColorAt(0.6, rgb(0x0E161C));
    inside.setColorAt(1, rgb(0x1A252D));
    p.setBrush(inside);
    p.drawRoundedRect(slot.adjusted(1, 1, -1, -1), 2, 2);
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(focused ? rgba(colour::ACCENT, 230) : rgba(0x6E8A9E, 150), 1));
    p.drawLine(QPointF(slot.right() + 1, slot.top() + 3),
               QPointF(slot.right() + 1, slot.bottom() - 2));
    p.drawLine(QPointF(slot.left() + 3, slot.bottom() + 1),
               QPointF(slot.right() - 2, slot.bottom() + 1));
    p.setPen(QPen(rgb(colour::OUTLINE), 1));
    p.drawRoundedRect(slot, 3, 3);
}

void faderKnob(QPainter& p, int look) {
    drawFaderCap(p, KNOB_CAP, look);
}

}  // namespace j4::ui::artwork::paint
