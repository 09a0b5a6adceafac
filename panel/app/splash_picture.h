#pragma once
// The picture of the panel's splash window, drawn in code: a dark card with rounded
// corners (transparent outside them, so the window takes the card's shape), the
// program's name, the suite's name and four chaser lamps.
//
// Any thread that may use QPainter on a QImage.

#include <QImage>

namespace j4::panel::app {

QImage drawSplashPicture();

}  // namespace j4::panel::app
