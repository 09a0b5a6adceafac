// The Cue Editor's pictures: the value fader's arrow buttons and knob in the graphite of
// the live controls (smaller, to fit a 44-pixel column), a Device's marker on the
// pan/tilt field (a ring in the readout cyan, so it reads on the dark field), the Reverse
// switch, and the tree's icons (a Template group as a stack of cards, a Device as a lamp
// head).

#include <QPainter>
#include <QPainterPath>

#include "ui/artwork/paint_kit.h"
#include "ui/artwork/painters.h"

namespace j4::ui::artwork::paint {

namespace {

const QColor READOUT_CYAN(0x64, 0xC9, 0xDE);

void arrowButton(QPainter& p, bool up) {
    kit::drawFace(p, QRectF(0.5, 0.5, 39, 13), 3, kit::buttonFace(0));
    kit::drawTriangle(p, QPointF(20, 7), 10, 5, up, kit::rgb(kit::colour::GLYPH));
}

void lampHead(QPainter& p) {
    p.setPen(QPen(kit::rgb(kit::colour::INK), 1));
    p.setBrush(kit::rgb(kit::colour::PANEL));
    p.drawRoundedRect(QRectF(2.5, 3.5, 11, 8), 2, 2);
    p.setBrush(kit::rgb(kit::colour::AMBER));
    p.drawEllipse(QRectF(9.5, 5.5, 4, 4));
    p.setPen(QPen(kit::rgb(kit::colour::INK), 1.5));
    p.drawLine(QPointF(8, 11.5), QPointF(8, 14.5));
    p.drawLine(QPointF(5, 14.5), QPointF(11, 14.5));
}

void cardStack(QPainter& p) {
    for (int i = 2; i >= 0; --i) {
        const qreal o = 2.0 * i;
        p.setPen(QPen(kit::rgb(kit::colour::INK), 1));
        p.setBrush(i == 0 ? kit::rgb(kit::colour::BLUE_LIGHT) : kit::rgb(kit::colour::BLUE));
        p.drawRoundedRect(QRectF(1.5 + o, 5.5 - o, 10, 9), 1.5, 1.5);
    }
}

}  // namespace

void cueEditorPicture(QPainter& p, Picture picture) {
    switch (picture) {
        case Picture::CueArrowUp:
            arrowButton(p, true);
            break;
        case Picture::CueArrowDown:
            arrowButton(p, false);
            break;
        case Picture::CueKnob:
            kit::drawFaderCap(p, QRectF(0.5, 0.5, 39, 17), 0);
            break;
        case Picture::CueMarker:
            p.setPen(QPen(READOUT_CYAN, 2));
            p.setBrush(QColor(0x64, 0xC9, 0xDE, 70));
            p.drawEllipse(QRectF(1.5, 1.5, 9, 9));
            p.setPen(Qt::NoPen);
            p.setBrush(Qt::white);
            p.drawEllipse(QRectF(4.5, 4.5, 3, 3));
            break;
        case Picture::CueSwitchOff:
        case Picture::CueSwitchOn: {
            const bool on = picture == Picture::CueSwitchOn;
            kit::drawFace(p, QRectF(0.5, 0.5, 13, 13), 2, kit::buttonFace(on ? 2 : 0));
            if (on) kit::drawLamp(p, QPointF(7, 7), 3.5, kit::rgb(kit::colour::GREEN_LIGHT), true);
            break;
        }
        case Picture::CueTreeGroup:
            cardStack(p);
            break;
        case Picture::CueTreeDevice:
            lampHead(p);
            break;
        default:
            break;
    }
}

}  // namespace j4::ui::artwork::paint
