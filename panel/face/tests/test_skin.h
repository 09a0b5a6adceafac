#pragma once
// A small synthetic skin for the face's tests: every element is a solid picture of its
// own colour with a rectangular shape, laid out on a grid (elements of a crossfader or
// chaser panel inside their set's background; the Active and InActive sets at the same
// places with other colours). The top left corner (EMPTY_POINT) is bare window face: a
// click there hits no control.
//
// Tests find a control's place from the skin (centerOf) and what the surface shows at
// a place by colour (colourOf).

#include <QPoint>
#include <QRgb>

#include "panel/skin/skin.h"

namespace j4::panel::face::testing {

inline constexpr QPoint EMPTY_POINT{3, 3};

skin::Skin makeTestSkin();

inline QPoint centerOf(const skin::SkinImage& image) {
    return image.shape.boundingRect().center();
}
inline QPoint centerOf(const skin::SkinButton& button) {
    return centerOf(button.idle);
}
inline QPoint centerOf(const skin::SkinToggle& toggle) {
    return centerOf(toggle.unselected.idle);
}
// The colour of a solid test picture.
inline QRgb colourOf(const skin::SkinImage& image) {
    return image.picture.isNull() ? 0 : image.picture.pixel(0, 0);
}

}  // namespace j4::panel::face::testing
