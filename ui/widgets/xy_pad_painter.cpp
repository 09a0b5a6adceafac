// The X/Y crossfader pad.
#include <QTransform>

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

void paintControl(QPainter& p, const artwork::Artwork& art, const live::XYPad& pad) {
    p.save();
    p.setClipRect(toQRect(pad.bounds()), Qt::IntersectClip);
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
    // The knobs over the band's ends: their lugs hold the band.
    paintBand(p, art, pad);
    for (Side side : SIDES)
        drawPart(p, art.image(artwork::xyKnob(axisOf(side), toArtLook(pad.knobLook(side)))),
                 pad.knobRect(side));
    for (Side side : SIDES) paintStatus(p, pad, side);
    p.restore();
}

}  // namespace j4::ui::widgets
