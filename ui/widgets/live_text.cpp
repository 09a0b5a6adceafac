#include "ui/widgets/live_text.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <unordered_map>

#include <QColor>
#include <QFontMetrics>
#include <QStaticText>
#include <QString>
#include <QStringList>

namespace j4::ui::widgets {

namespace {

// A text shrinks to two thirds of its size at most, and never below 9 pixels: smaller
// than that it is no longer read at a glance from the desk.
constexpr int SMALLEST_PIXEL_SIZE = 9;

// Fitting a text (shaping it at each size it tries) costs far more than drawing it, and
// the controls draw the same few hundred texts again and again (levels, Cue numbers and
// names, status lines): the fittings are kept, and forgotten all at once when there are
// more than this many, which a show reaches only with many long Cue names.
constexpr size_t MOST_FITTINGS_KEPT = 2048;

int smallestSize(int pixelSize) {
    return std::max(SMALLEST_PIXEL_SIZE, pixelSize * 2 / 3);
}

struct FittingKey {
    std::string text;
    int pixelSize;
    bool bold;
    int width;
    bool operator==(const FittingKey&) const = default;
};

struct FittingKeyHash {
    size_t operator()(const FittingKey& k) const {
        const size_t h = std::hash<std::string>{}(k.text);
        return h ^ (std::hash<int>{}(k.pixelSize * 2 + (k.bold ? 1 : 0)) << 1) ^
               (std::hash<int>{}(k.width) << 7);
    }
};

// The font it was fitted in and the laid-out text, ready to draw.
struct Fitting {
    QFont font;
    QStaticText text;
};

QStaticText laidOut(const QString& text, const QFont& font) {
    QStaticText t(text);
    t.setTextFormat(Qt::PlainText);
    t.setPerformanceHint(QStaticText::AggressiveCaching);
    t.prepare(QTransform(), font);
    return t;
}

Fitting fit(const FittingKey& key) {
    QString shown = QString::fromStdString(key.text);
    QFont font = liveFont({key.pixelSize, key.bold});
    // Most texts fit at their own size: one layout serves to measure and to draw.
    QStaticText full = laidOut(shown, font);
    if (full.size().width() <= key.width) return {font, full};
    const int smallest = smallestSize(key.pixelSize);
    for (int size = key.pixelSize - 1;; --size) {
        font.setPixelSize(size);
        const QFontMetrics metrics(font);
        if (metrics.horizontalAdvance(shown) <= key.width) break;
        if (size <= smallest) {
            shown = metrics.elidedText(shown, Qt::ElideRight, key.width);
            break;
        }
    }
    return {font, laidOut(shown, font)};
}

const Fitting& fitting(const FittingKey& key) {
    static std::unordered_map<FittingKey, Fitting, FittingKeyHash> kept;
    if (auto it = kept.find(key); it != kept.end()) return it->second;
    if (kept.size() >= MOST_FITTINGS_KEPT) kept.clear();
    return kept.emplace(key, fit(key)).first->second;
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
    if (text.empty()) return;
    const Fitting& f = fitting({std::string(text), style.pixelSize, style.bold, box.width()});
    const QSizeF size = f.text.size();
    double x = box.left();
    if (flags & Qt::AlignRight)
        x = box.left() + box.width() - size.width();
    else if (flags & Qt::AlignHCenter)
        x = box.left() + (box.width() - size.width()) / 2;
    double y = box.top();
    if (flags & Qt::AlignBottom)
        y = box.top() + box.height() - size.height();
    else if (flags & Qt::AlignVCenter)
        y = box.top() + (box.height() - size.height()) / 2;
    p.setFont(f.font);
    p.setPen(QColor::fromRgba(argb));
    // Whole pixels, as the text was placed before: no blur from half-pixel positions.
    p.drawStaticText(QPointF(std::round(x), std::round(y)), f.text);
}

}  // namespace j4::ui::widgets
