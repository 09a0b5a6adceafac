/*
 * Paints the program icon into transparent pixmaps: a rounded dark square, five gold dots and a
 * green square wave. Every coordinate is a fraction of the side, so one routine serves each size,
 * and diagIcon gathers the 16, 32 and 48-pixel versions into one QIcon.
 */
#include "diag/diag_icon.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

namespace j4::diag {

namespace {

QPixmap drawIcon(int size) {
    QPixmap pixmap(size, size);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    const qreal s = size;
    // The border width scales with the size: 0.5 px at 16 and 1.5 px at 48.
    p.setPen(QPen(QColor(20, 20, 24), s / 32));
    p.setBrush(QColor(48, 52, 64));
    p.drawRoundedRect(QRectF(s * 0.06, s * 0.06, s * 0.88, s * 0.88), s * 0.16, s * 0.16);
    // The connector's five pins on a circle.
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(235, 190, 60));
    const QPointF centre(s * 0.5, s * 0.42);
    // Offsets are fractions of the side. At 32 px the centre is (16, 13.44), the left pin lands at
    // (8.96, 12.8) and each radius is 1.6.
    const QPointF pins[] = {{-0.22, -0.02}, {0.22, -0.02}, {0, 0.2}, {-0.12, 0.1}, {0.12, 0.1}};
    for (const QPointF& pin : pins)
        p.drawEllipse(centre + QPointF(pin.x() * s, pin.y() * s), s * 0.05, s * 0.05);
    // A test signal across the bottom.
    QPainterPath wave;
    wave.moveTo(s * 0.18, s * 0.8);
    wave.lineTo(s * 0.3, s * 0.8);
    wave.lineTo(s * 0.3, s * 0.7);
    wave.lineTo(s * 0.5, s * 0.7);
    wave.lineTo(s * 0.5, s * 0.8);
    wave.lineTo(s * 0.64, s * 0.8);
    wave.lineTo(s * 0.64, s * 0.7);
    wave.lineTo(s * 0.82, s * 0.7);
    // The width is at least 1 px, which is exactly s/16 at 16 px, and it is 3 px at 48.
    p.setPen(QPen(QColor(120, 220, 140), std::max(1.0, s / 16)));
    p.setBrush(Qt::NoBrush);
    p.drawPath(wave);
    return pixmap;
}

}  // namespace

QIcon diagIcon() {
    QIcon icon;
    // QIcon chooses the closest of these pixmaps for each size it is asked to draw.
    for (int size : {16, 32, 48}) icon.addPixmap(drawIcon(size));
    return icon;
}

}  // namespace j4::diag
