// The slider cursor and the menu check: marks that must read on any background, so
// each is a light shape inside a dark outline.
#include <QPainterPath>

#include "ui/artwork/paint_kit.h"
#include "ui/artwork/painters.h"

namespace j4::ui::artwork::paint {

using namespace kit;

void sliderCursor(QPainter& p) {
    // A double arrow up and down through a fader cap: "drag this up or down". The hot
    // spot is the centre of the cap.
    const qreal cx = SLIDER_CURSOR_HOT_SPOT.x() + 0.5;
    const qreal cy = SLIDER_CURSOR_HOT_SPOT.y() + 0.5;
    QPainterPath shape;
    shape.setFillRule(Qt::WindingFill);
    QPolygonF up;
    up << QPointF(cx, cy - 13) << QPointF(cx + 6, cy - 7) << QPointF(cx + 1.5, cy - 7)
       << QPointF(cx + 1.5, cy) << QPointF(cx - 1.5, cy) << QPointF(cx - 1.5, cy - 7)
       << QPointF(cx - 6, cy - 7);
    QPolygonF down;
    for (const QPointF& point : up) down << QPointF(point.x(), 2 * cy - point.y());
    shape.addPolygon(up);
    shape.closeSubpath();
    shape.addPolygon(down);
    shape.closeSubpath();
    shape.addRoundedRect(QRectF(cx - 8, cy - 3, 16, 6), 1.5, 1.5);
    const QPainterPath outline = shape.simplified();

    p.setPen(QPen(Qt::black, 2, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
    p.setBrush(Qt::black);
    p.drawPath(outline);
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::white);
    p.drawPath(outline);
    // The cap's index line.
    p.fillRect(QRectF(cx - 6, cy - 0.5, 12, 1), Qt::black);
}

void menuCheck(QPainter& p) {
    QPainterPath tick;
    tick.moveTo(3.5, 8.5);
    tick.lineTo(6.5, 11.5);
    tick.lineTo(12.5, 4.5);
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(rgb(colour::INK), 4.2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawPath(tick);
    p.setPen(QPen(rgb(colour::GREEN_LIGHT), 2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawPath(tick);
}

}  // namespace j4::ui::artwork::paint
