#include "ui/widgets/live_text.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <string>
#include <unordered_map>

#include <QColor>
#include <QFontMetrics>
#include <QGlyphRun>
#include <QRawFont>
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

// Levels, Cue numbers, status lines and most Cue names are plain ASCII. For them the text
// is laid out from the font's own glyph advances, without a shaping run: the texts that
// change at every poll during a fade (levels, status lines) then cost a few additions
// and a glyph blit instead of a layout. Kerning is not applied; digits have none.
constexpr char FIRST_PRINTABLE = ' ';
constexpr char LAST_PRINTABLE = '~';
constexpr int PRINTABLE_COUNT = LAST_PRINTABLE - FIRST_PRINTABLE + 1;

struct AsciiFace {
    QRawFont raw;
    std::array<quint32, PRINTABLE_COUNT> glyph{};
    std::array<double, PRINTABLE_COUNT> advance{};
    bool complete = false;  // the font has a glyph for every printable character
};

const AsciiFace& asciiFace(int pixelSize, bool bold) {
    static std::unordered_map<int, AsciiFace> faces;
    const int key = pixelSize * 2 + (bold ? 1 : 0);
    if (auto it = faces.find(key); it != faces.end()) return it->second;
    AsciiFace face;
    face.raw = QRawFont::fromFont(liveFont({pixelSize, bold}));
    if (face.raw.isValid()) {
        QString all;
        for (char c = FIRST_PRINTABLE; c <= LAST_PRINTABLE; ++c) all += QLatin1Char(c);
        const QList<quint32> glyphs = face.raw.glyphIndexesForString(all);
        const QList<QPointF> advances = face.raw.advancesForGlyphIndexes(glyphs);
        face.complete = glyphs.size() == PRINTABLE_COUNT && advances.size() == PRINTABLE_COUNT;
        for (int i = 0; face.complete && i < PRINTABLE_COUNT; ++i) {
            // A missing glyph (index 0) other than for the space: leave it to the layout.
            if (glyphs[i] == 0 && i != 0) face.complete = false;
            face.glyph[i] = glyphs[i];
            face.advance[i] = advances[i].x();
        }
    }
    return faces.emplace(key, std::move(face)).first->second;
}

bool isPrintableAscii(std::string_view text) {
    return std::all_of(text.begin(), text.end(),
                       [](char c) { return c >= FIRST_PRINTABLE && c <= LAST_PRINTABLE; });
}

double widthIn(const AsciiFace& face, std::string_view text) {
    double width = 0;
    for (char c : text) width += face.advance[c - FIRST_PRINTABLE];
    return width;
}

// The top-left corner of a text of `size` placed in `box` by the alignment `flags`.
QPointF placed(const QRect& box, int flags, QSizeF size) {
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
    // Whole pixels, as the text was placed before: no blur from half-pixel positions.
    return {std::round(x), std::round(y)};
}

// Draws a printable-ASCII text that fits `box` at one of its sizes; false when none of
// them has every glyph or the text needs shortening (the caller lays it out instead).
bool drawAscii(QPainter& p, const QRect& box, int flags, live::TextStyle style, uint32_t argb,
               std::string_view text) {
    if (!isPrintableAscii(text)) return false;
    const int smallest = smallestSize(style.pixelSize);
    for (int size = style.pixelSize; size >= smallest; --size) {
        const AsciiFace& face = asciiFace(size, style.bold);
        if (!face.complete) return false;
        const double width = widthIn(face, text);
        if (width > box.width()) continue;
        const double ascent = face.raw.ascent();
        const QPointF at = placed(box, flags, {width, ascent + face.raw.descent()});
        QList<quint32> glyphs;
        QList<QPointF> positions;
        glyphs.reserve(static_cast<qsizetype>(text.size()));
        positions.reserve(static_cast<qsizetype>(text.size()));
        double x = 0;
        for (char c : text) {
            glyphs.push_back(face.glyph[c - FIRST_PRINTABLE]);
            positions.push_back({x, ascent});
            x += face.advance[c - FIRST_PRINTABLE];
        }
        QGlyphRun run;
        run.setRawFont(face.raw);
        run.setGlyphIndexes(glyphs);
        run.setPositions(positions);
        p.setPen(QColor::fromRgba(argb));
        p.drawGlyphRun(at, run);
        return true;
    }
    return false;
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
    if (drawAscii(p, box, flags, style, argb, text)) return;
    const Fitting& f = fitting({std::string(text), style.pixelSize, style.bold, box.width()});
    p.setFont(f.font);
    p.setPen(QColor::fromRgba(argb));
    p.drawStaticText(placed(box, flags, f.text.size()), f.text);
}

}  // namespace j4::ui::widgets
