#pragma once
// Artwork draws every picture of the console once, at its fixed size, into a cache of
// premultiplied ARGB images, and hands them out by name. Nothing is read from files:
// every picture is drawn here with QPainter on the raster engine.
//
// Threads: construct it on the user-interface thread after the QGuiApplication exists
// (the constructor draws everything, a few milliseconds). After that it is immutable,
// so any thread may read it. Nothing here takes a lock.
//
// Failure: drawing cannot fail. A Picture value outside the enumeration gives a null
// image, an empty rectangle and no hit, never a crash.

#include <array>

#include <QImage>
#include <QPoint>
#include <QRect>

#include "ui/artwork/picture.h"

namespace j4::ui::artwork {

// A cursor's picture and the point of it that is the pointer's position.
struct CursorPicture {
    QImage image;
    QPoint hotSpot;
};

// Pixels whose alpha is below this are see-through for hit tests.
inline constexpr int HIT_ALPHA = 128;

class Artwork {
  public:
    Artwork();

    // The picture, at the size pictureInfo(id)->size, in Format_ARGB32_Premultiplied.
    [[nodiscard]] const QImage& image(Picture id) const;

    // The slider cursor with its hot spot (the centre of its grip).
    [[nodiscard]] CursorPicture sliderCursor() const;

    // Whether the pixel at `point` (picture coordinates) is opaque enough to be hit.
    [[nodiscard]] bool opaqueAt(Picture id, QPoint point) const;
    // Whether `point` hits the picture drawn into `placed`; a placement of another
    // size than the picture is taken as the picture scaled to it. Used for the round
    // buttons, whose corners are see-through.
    [[nodiscard]] bool hits(Picture id, const QRect& placed, QPoint point) const;
    // The smallest rectangle holding every hit pixel (picture coordinates), for a
    // rectangle test instead of the pixel test.
    [[nodiscard]] QRect opaqueBounds(Picture id) const;

  private:
    std::array<QImage, PICTURE_COUNT> images_;
    std::array<QRect, PICTURE_COUNT> bounds_;
};

}  // namespace j4::ui::artwork
