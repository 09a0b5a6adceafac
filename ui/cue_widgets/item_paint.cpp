/*
 * Paints the pieces the cue items share: elided small labels, dotted focus frames and dark-edged
 * panels, each setting the painter's pen (and the brush where a rectangle is filled) before
 * drawing.
 */
#include "ui/cue_widgets/item_paint.h"

#include <QFontMetrics>
#include <QPainter>

namespace j4::ui::cue_widgets {

namespace {
QFont smallFont() {
    QFont f(QStringLiteral("Tahoma"));
    f.setPixelSize(10);
    return f;
}
}  // namespace

void drawLabel(QPainter& p, const QRect& box, const QString& text, const QColor& colour,
               int flags) {
    // Built once, on the first call, and reused for every label afterwards.
    static const QFont font = smallFont();
    p.setFont(font);
    p.setPen(colour);
    // Eliding to the box width keeps the text on one line inside the box.
    const QString shown = QFontMetrics(font).elidedText(text, Qt::ElideRight, box.width());
    p.drawText(box, flags | Qt::TextSingleLine, shown);
}

void drawFocus(QPainter& p, const QRect& rect) {
    p.setPen(QPen(READOUT_COLOUR, 1, Qt::DotLine));
    p.setBrush(Qt::NoBrush);
    // Shrinking by one pixel on the right and bottom keeps the 1-pixel outline inside `rect`.
    p.drawRect(rect.adjusted(0, 0, -1, -1));
}

void drawPanel(QPainter& p, const QRect& rect) {
    p.setPen(QColor(0x0B, 0x12, 0x16));
    p.setBrush(PANEL_COLOUR);
    p.drawRect(rect.adjusted(0, 0, -1, -1));
}

}  // namespace j4::ui::cue_widgets
