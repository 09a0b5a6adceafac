// The X/Y crossfader pad.
#include <QTransform>
#include <array>
#include <utility>
#include <vector>

#include "ui/live/palette.h"
#include "ui/widgets/live_painters.h"
#include "ui/widgets/live_text.h"
#include "ui/widgets/paint_parts.h"

namespace j4::ui::widgets {

namespace {

using Column = live::XYPad::Column;
using Side = live::XYPad::Side;

constexpr Side SIDES[] = {Side::X, Side::Y};

Column columnOf(Side side) {
    return side == Side::X ? Column::X : Column::Y;
}

artwork::Axis axisOf(Side side) {
    return side == Side::X ? artwork::Axis::X : artwork::Axis::Y;
}

// The band picture mapped onto the band's outline: its left edge on the X knob's rows,
// its right edge on the Y knob's, a vertical shear between them. The picture has only
// horizontal edges and vertical grip lines, which stay sharp under it.
void paintBand(QPainter& p, const artwork::Artwork& art, const live::XYPad& pad) {
    const QImage& band = art.image(artwork::xyBand(toArtLook(pad.bandLook())));
    if (band.isNull()) return;
    const std::array<live::Point, 4> outline = pad.band();
    const live::Point& topLeft = outline[0];
    const live::Point& topRight = outline[1];
    const live::Point& bottomLeft = outline[3];
    const double sx = double(topRight.x - topLeft.x) / band.width();
    const double sy = double(bottomLeft.y - topLeft.y) / band.height();
    const double shear = double(topRight.y - topLeft.y) / band.width();
    p.save();
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    p.setTransform(QTransform(sx, shear, 0, sy, topLeft.x, topLeft.y), true);
    p.drawImage(QPoint(0, 0), band);
    p.restore();
}

void paintStatus(QPainter& p, const live::XYPad& pad, Side side) {
    // Each side's lines keep to the outer edge of its own column, so the two columns of
    // numbers stand apart under the X and the Y fader.
    const int align = (side == Side::X ? Qt::AlignLeft : Qt::AlignRight) | Qt::AlignVCenter;
    for (int line = 0; line < common::EVENT_LIST_COUNT; ++line) {
        const bool current = line == pad.currentList();
        drawFittedText(p, toQRect(pad.statusRect(side, line)), align,
                       current ? live::CURRENT_STATUS_TEXT : live::STATUS_TEXT,
                       live::statusArgb(current, pad.focused()), pad.statusText(side, line));
    }
}

}  // namespace

namespace {

// The pad's still parts: the background, the labels, the two fader columns and the
// middle arrows. They change only with the focus and the arrows' looks.
void paintStillParts(QPainter& p, const artwork::Artwork& art, const live::XYPad& pad) {
    const bool focused = pad.focused();
    p.fillRect(toQRect(pad.bounds()), QColor::fromRgba(live::backgroundArgb(focused)));
    for (Side side : SIDES) {
        const Column c = columnOf(side);
        drawFittedText(p, toQRect(pad.labelRect(side)), Qt::AlignCenter, live::LABEL_TEXT,
                       live::labelArgb(focused), pad.labelText(side));
        paintFaderColumn(p, art,
                         {pad.upArrowRect(c), pad.upArrowLook(c), pad.trackRect(side),
                          pad.downArrowRect(c), pad.downArrowLook(c), focused});
    }
    drawPart(p, art.image(artwork::xyArrow(true, toArtLook(pad.upArrowLook(Column::Middle)))),
             pad.upArrowRect(Column::Middle));
    drawPart(p, art.image(artwork::xyArrow(false, toArtLook(pad.downArrowLook(Column::Middle)))),
             pad.downArrowRect(Column::Middle));
}

struct StillKey {
    qint64 artwork;  // the picture set they were drawn with
    bool focused;
    std::array<live::Look, 6> arrows;
    bool operator==(const StillKey&) const = default;
};

// During a fade the pad repaints at every poll while only its knobs, band and status
// lines move: the still parts are drawn once for each look they take and blitted. A
// window meets only a handful of looks; the few kept are forgotten together when more
// come.
const QImage& stillParts(const artwork::Artwork& art, const live::XYPad& pad) {
    constexpr size_t MOST_KEPT = 32;
    static std::vector<std::pair<StillKey, QImage>> kept;
    StillKey key{art.image(artwork::Picture::Background).cacheKey(), pad.focused(), {}};
    for (int i = 0; i < 3; ++i) {
        const Column c = static_cast<Column>(i);
        key.arrows[2 * i] = pad.upArrowLook(c);
        key.arrows[2 * i + 1] = pad.downArrowLook(c);
    }
    for (const auto& [k, image] : kept)
        if (k == key) return image;
    if (kept.size() >= MOST_KEPT) kept.clear();
    const QRect bounds = toQRect(pad.bounds());
    QImage image(bounds.size(), QImage::Format_ARGB32_Premultiplied);
    {
        QPainter still(&image);
        still.translate(-bounds.topLeft());
        paintStillParts(still, art, pad);
    }
    kept.emplace_back(key, std::move(image));
    return kept.back().second;
}

}  // namespace

void paintControl(QPainter& p, const artwork::Artwork& art, const live::XYPad& pad) {
    p.save();
    p.setClipRect(toQRect(pad.bounds()), Qt::IntersectClip);
    p.drawImage(toQRect(pad.bounds()).topLeft(), stillParts(art, pad));
    // The knobs over the band's ends: their lugs hold the band.
    paintBand(p, art, pad);
    for (Side side : SIDES)
        drawPart(p, art.image(artwork::xyKnob(axisOf(side), toArtLook(pad.knobLook(side)))),
                 pad.knobRect(side));
    for (Side side : SIDES) paintStatus(p, pad, side);
    p.restore();
}

}  // namespace j4::ui::widgets
