// The main window's background: the content colour, with the control groups set into
// the panel by engraved seams, and the free corners of the panel finished with screws,
// a vent and the console's mark. The controls paint over their own rectangles, so only
// the 3-pixel margins and the free areas of this picture are ever seen.
#include <QLinearGradient>
#include <QPainterPath>

#include "ui/artwork/paint_kit.h"
#include "ui/artwork/painters.h"

namespace j4::ui::artwork::paint {

using namespace kit;

namespace {

// The main window's control groups (left, top, right, bottom in content pixels).
constexpr QRect XY_PAD{QPoint(3, 3), QPoint(151, 282)};
constexpr QRect GRAND_MASTER{QPoint(3, 283), QPoint(62, 522)};
constexpr QRect MODE_SELECTOR{QPoint(63, 355), QPoint(152, 448)};
constexpr QRect SUBMASTERS{QPoint(163, 3), QPoint(762, 562)};
// The free areas of the left column.
constexpr QRect ABOVE_SELECTOR{QPoint(63, 283), QPoint(152, 354)};
constexpr QRect BELOW_SELECTOR{QPoint(63, 449), QPoint(152, 565)};

// A seam around a group: a shadow line on the outside top-left, a lit line on the
// outside bottom-right, as if the group sat in a shallow recess.
void seam(QPainter& p, const QRect& r) {
    const QRectF outer = QRectF(r).adjusted(-1.5, -1.5, 1.5, 1.5);
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(rgb(0x132029), 1));
    p.drawLine(outer.topLeft(), outer.topRight());
    p.drawLine(outer.topLeft(), outer.bottomLeft());
    p.setPen(QPen(rgb(0x3C5669), 1));
    p.drawLine(outer.bottomLeft(), outer.bottomRight());
    p.drawLine(outer.topRight(), outer.bottomRight());
}

void screw(QPainter& p, QPointF centre) {
    QLinearGradient head(centre - QPointF(0, 3), centre + QPointF(0, 3));
    head.setColorAt(0, rgb(0x5F7383));
    head.setColorAt(1, rgb(0x1E2C36));
    p.setPen(QPen(rgb(0x101A21), 1));
    p.setBrush(head);
    p.drawEllipse(centre, 3, 3);
    p.setPen(QPen(rgb(0x101A21), 1.2));
    p.drawLine(centre + QPointF(-1.8, 1.2), centre + QPointF(1.8, -1.2));
}

void screws(QPainter& p, const QRect& r) {
    const qreal in = 7.5;
    for (QPointF corner :
         {QPointF(r.left() + in, r.top() + in), QPointF(r.right() - in + 1, r.top() + in),
          QPointF(r.left() + in, r.bottom() - in + 1),
          QPointF(r.right() - in + 1, r.bottom() - in + 1)})
        screw(p, corner);
}

// A vent of horizontal slots, each a dark cut with a lit lower lip.
void vent(QPainter& p, const QRect& r) {
    for (int y = r.top(); y + 3 <= r.bottom(); y += 6) {
        const QRectF slot(r.left() + 0.5, y + 0.5, r.width() - 1, 3);
        p.setPen(Qt::NoPen);
        p.setBrush(rgb(0x0E171D));
        p.drawRoundedRect(slot, 1.5, 1.5);
        p.setPen(QPen(rgb(0x3A5365), 1));
        p.drawLine(QPointF(slot.left() + 1.5, slot.bottom() + 1),
                   QPointF(slot.right() - 1.5, slot.bottom() + 1));
    }
}

// The console's mark, "J4", drawn as strokes (no font needed), engraved in the panel.
void mark(QPainter& p, QPointF origin) {
    QPainterPath path;
    // J: a stem with a hook.
    path.moveTo(origin + QPointF(12, 0));
    path.lineTo(origin + QPointF(12, 17));
    path.arcTo(QRectF(origin + QPointF(0, 11), QSizeF(12, 12)), 0, -180);
    // 4: the slanted stroke, the bar and the stem.
    path.moveTo(origin + QPointF(34, 0));
    path.lineTo(origin + QPointF(20, 16));
    path.lineTo(origin + QPointF(38, 16));
    path.moveTo(origin + QPointF(34, 0));
    path.lineTo(origin + QPointF(34, 23));
    p.setBrush(Qt::NoBrush);
    QPen pen(rgb(0x35506A), 3, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    p.setPen(pen);
    p.drawPath(path.translated(0, 1));
    pen.setColor(rgb(0x172631));
    p.setPen(pen);
    p.drawPath(path);
}

}  // namespace

void background(QPainter& p) {
    p.fillRect(QRect(0, 0, 766, 566), rgb(BACKGROUND_COLOUR));
    // The panel's edge.
    p.setPen(QPen(rgb(0x3A5366), 1));
    p.drawLine(QPointF(0.5, 0.5), QPointF(765.5, 0.5));
    p.drawLine(QPointF(0.5, 0.5), QPointF(0.5, 565.5));
    p.setPen(QPen(rgb(0x15222B), 1));
    p.drawLine(QPointF(0.5, 565.5), QPointF(765.5, 565.5));
    p.drawLine(QPointF(765.5, 0.5), QPointF(765.5, 565.5));

    for (const QRect& group : {XY_PAD, GRAND_MASTER, MODE_SELECTOR, SUBMASTERS}) seam(p, group);
    // The two rows of submasters meet at row 283; a seam between them in the gutter.
    p.setPen(QPen(rgb(0x132029), 1));
    p.drawLine(QPointF(155.5, 283.5), QPointF(159.5, 283.5));

    screws(p, ABOVE_SELECTOR);
    vent(p, ABOVE_SELECTOR.adjusted(18, 16, -18, -16));
    screws(p, BELOW_SELECTOR);
    mark(p, QPointF(BELOW_SELECTOR.center().x() - 19, BELOW_SELECTOR.center().y() - 12));
}

}  // namespace j4::ui::artwork::paint
