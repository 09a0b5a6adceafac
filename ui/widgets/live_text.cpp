#include "ui/widgets/live_text.h"

#include <algorithm>

#include <QColor>
#include <QFontMetrics>
#include <QString>
#include <QStringList>

namespace j4::ui::widgets {

namespace {

// A text shrinks to two thirds of its size at most, and never below 9 pixels: smaller
// than that it is no longer read at a glance from the desk.
constexpr int SMALLEST_PIXEL_SIZE = 9;

int smallestSize(int pixelSize) {
    return std::max(SMALLEST_PIXEL_SIZE, pixelSize * 2 / 3);
}

}  // namespace

QFont liveFont(live::TextStyle style) {
    QFont font;
    font.setFamilies({QStringLiteral("Tahoma"), QStringLiteral("DejaVu Sans Condensed"),
                      QStringLiteral("Liberation Sans Narrow"), QStringLiteral("DejaVu Sans")});
    font.setStyleHint(QFont::SansSerif);
    font.setPixelSize(style.pixelSize);
    font.setBold(style.bold);
    return font;
}

void drawFittedText(QPainter& p, const QRect& box, int flags, live::TextStyle style, uint32_t argb,
                    std::string_view text) {
    QString shown = QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
    QFont font = liveFont(style);
    const int smallest = smallestSize(style.pixelSize);
    for (int size = style.pixelSize;; --size) {
        font.setPixelSize(size);
        const QFontMetrics metrics(font);
        if (metrics.horizontalAdvance(shown) <= box.width()) break;
        if (size <= smallest) {
            shown = metrics.elidedText(shown, Qt::ElideRight, box.width());
            break;
        }
    }
    p.setFont(font);
    p.setPen(QColor::fromRgba(argb));
    p.drawText(box, flags | Qt::TextSingleLine, shown);
}

}  // namespace j4::ui::widgets
