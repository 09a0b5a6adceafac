/*
 * Paints the panel icon into a transparent square pixmap of the requested size. Every shape is
 * placed on a 32-unit grid and scaled by size/32, so the whole drawing grows with the pixmap.
 */
#include "panel/dialogs/panel_icon.h"

#include <QPainter>
#include <QPainterPath>

namespace j4::panel::dialogs {

QPixmap panelIcon(int size) {
    QPixmap pixmap(size, size);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    const double s = size / 32.0;  // drawn on a 32-unit grid

    QPainterPath body;
    body.addRoundedRect(QRectF(1 * s, 1 * s, 30 * s, 30 * s), 6 * s, 6 * s);
    p.fillPath(body, QColor(0x22, 0x26, 0x30));

    // The four chasers, each a fader at its own level.
    const QColor colours[4] = {QColor(0xE8, 0x4A, 0x3C), QColor(0xF2, 0xB1, 0x34),
                               QColor(0x3C, 0xB8, 0x6A), QColor(0x3A, 0x8E, 0xE8)};
    const double levels[4] = {0.55, 0.85, 0.40, 0.70};
    for (int i = 0; i < 4; ++i) {
        const double x = (5 + i * 6) * s;
        // Each fader's track spans y 9..27 units; for level 0.55 at size 32 the coloured part
        // starts at 27 - 0.55*18 = 17.1 and fills down to 27.
        const double top = 27 * s - levels[i] * 18 * s;
        p.fillRect(QRectF(x, 9 * s, 4 * s, 18 * s), QColor(0x3A, 0x40, 0x4C));
        p.fillRect(QRectF(x, top, 4 * s, 27 * s - top), colours[i]);
    }
    // The beat.
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0xF5, 0xF5, 0xF0));
    p.drawEllipse(QPointF(16 * s, 5 * s), 2 * s, 2 * s);
    return pixmap;
}

}  // namespace j4::panel::dialogs
