#pragma once
// The shape of a drawn picture: every pixel it touches (alpha above 0), as a
// region placed at the picture's origin on the window. Built from the alpha channel in
// runs per row; rows with the same runs merge into one rectangle, so rounded
// rectangles with small radii give few rectangles.
//
// Threads: any thread (no toolkit state). Failure: a null picture has an empty shape.

#include <QImage>
#include <QPoint>
#include <QRegion>

#include "panel/skin/skin.h"

namespace j4::tools::skinbuilder {

[[nodiscard]] QRegion alphaShape(const QImage& picture);

// The picture placed at `origin`, with its shape moved there.
[[nodiscard]] panel::skin::SkinImage placedImage(const QImage& picture, QPoint origin);

}  // namespace j4::tools::skinbuilder
