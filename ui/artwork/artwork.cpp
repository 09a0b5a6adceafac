/*
 * Draws every picture listed by allPictures() once, in the constructor. Each picture's family
 * chooses its painter, and its position within the family chooses the look. Each image and its
 * opaque bounding rectangle are stored in arrays indexed by the Picture id. Lookups go through
 * pictureInfo, so an id it does not know yields the shared null image or an empty rectangle. Hit
 * tests map a point into picture coordinates and compare its alpha with HIT_ALPHA.
 */
#include "ui/artwork/artwork.h"

#include <QPainter>

#include "ui/artwork/paint_kit.h"
#include "ui/artwork/painters.h"

namespace j4::ui::artwork {

namespace {

// The picture's place in its family: 0 for the family's first look, 1 for the next...
int lookOf(const PictureInfo& info) {
    // Walks back from the entry before info.id and counts neighbours of the same family. For
    // example, if ids 7, 8 and 9 are FaderKnob and id 6 is not, id 9 gets look 2. This relies on
    // allPictures() listing a family's pictures next to each other.
    int look = 0;
    for (int i = static_cast<int>(info.id) - 1; i >= 0 && allPictures()[i].family == info.family;
         --i)
        ++look;
    return look;
}

void paintPicture(QPainter& p, const PictureInfo& info) {
    const int look = lookOf(info);
    switch (info.family) {
        case Family::FaderArrowUp:
            paint::faderArrow(p, true, look);
            break;
        case Family::FaderArrowDown:
            paint::faderArrow(p, false, look);
            break;
        case Family::FaderTrack:
            // The track painter distinguishes only look 1 from every other look.
            paint::faderTrack(p, look == 1);
            break;
        case Family::FaderKnob:
            paint::faderKnob(p, look);
            break;
        case Family::BumpMomentary:
            paint::bumpButton(p, true, look);
            break;
        case Family::BumpToggle:
            paint::bumpButton(p, false, look);
            break;
        case Family::XYArrowUp:
            paint::xyArrow(p, true, look);
            break;
        case Family::XYArrowDown:
            paint::xyArrow(p, false, look);
            break;
        case Family::XYKnobX:
            paint::xyKnob(p, Axis::X, look);
            break;
        case Family::XYKnobY:
            paint::xyKnob(p, Axis::Y, look);
            break;
        case Family::XYBand:
            paint::xyBand(p, look);
            break;
        case Family::Radio:
            paint::radioButton(p, look);
            break;
        case Family::Background:
            paint::background(p);
            break;
        case Family::Cursor:
            paint::sliderCursor(p);
            break;
        case Family::MenuCheck:
            paint::menuCheck(p);
            break;
        case Family::CommandIcon:
        // These families pass the picture id itself, not the look index, to their painters.
        case Family::DisableIcon:
            paint::commandIcon(p, info.id);
            break;
        case Family::TransportPlay:
        case Family::TransportStop:
        case Family::TransportRecord:
        case Family::ClockMode:
        case Family::TimecodeNone:
        case Family::TimecodeReceiving:
        case Family::TimecodeLost:
            paint::eventListPicture(p, info.family, look);
            break;
        case Family::EventTableMarker:
            paint::eventTablePicture(p, info.id);
            break;
        case Family::DeviceManager:
            paint::deviceManagerPicture(p, info.id);
            break;
        case Family::CueWidget:
            paint::cueEditorPicture(p, info.id);
            break;
        case Family::TemplateTool:
        case Family::TemplateCursor:
            paint::templateEditorPicture(p, info.id);
            break;
    }
}

// Grows the bounds by every pixel at or above HIT_ALPHA. The result stays empty when no pixel is
// opaque enough.
QRect opaqueRect(const QImage& image) {
    QRect bounds;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (qAlpha(image.pixel(x, y)) >= HIT_ALPHA) bounds |= QRect(x, y, 1, 1);
    return bounds;
}

// A single static empty image, so image() can return a reference even for an unknown id.
const QImage& nullImage() {
    static const QImage none;
    return none;
}

}  // namespace

Artwork::Artwork() {
    for (const PictureInfo& info : allPictures()) {
        QImage image = kit::blankImage(info.size);
        {
            // The painter lives in its own scope so it has finished painting before the image is
            // moved into the cache.
            QPainter painter(&image);
            painter.setRenderHint(QPainter::Antialiasing);
            paintPicture(painter, info);
        }
        const int index = static_cast<int>(info.id);
        bounds_[index] = opaqueRect(image);
        images_[index] = std::move(image);
    }
}

const QImage& Artwork::image(Picture id) const {
    const PictureInfo* info = pictureInfo(id);
    return info ? images_[static_cast<int>(info->id)] : nullImage();
}

CursorPicture Artwork::sliderCursor() const {
    return {image(Picture::SliderCursor), paint::SLIDER_CURSOR_HOT_SPOT};
}

bool Artwork::opaqueAt(Picture id, QPoint point) const {
    const QImage& picture = image(id);
    // valid() rejects points outside the picture, including every point of a null image.
    if (!picture.valid(point)) return false;
    return qAlpha(picture.pixel(point)) >= HIT_ALPHA;
}

bool Artwork::hits(Picture id, const QRect& placed, QPoint point) const {
    const QImage& picture = image(id);
    if (picture.isNull() || !placed.isValid() || !placed.contains(point)) return false;
    // Map the point into the picture, scaling when the placement differs in size.
    const int x = (point.x() - placed.left()) * picture.width() / placed.width();
    const int y = (point.y() - placed.top()) * picture.height() / placed.height();
    return opaqueAt(id, QPoint(x, y));
}

QRect Artwork::opaqueBounds(Picture id) const {
    const PictureInfo* info = pictureInfo(id);
    return info ? bounds_[static_cast<int>(info->id)] : QRect();
}

}  // namespace j4::ui::artwork
