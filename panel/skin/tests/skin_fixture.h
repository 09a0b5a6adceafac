#pragma once
// Test skins: every element of a Skin filled with small, distinct values (4 x 4 solid
// pictures with an L-shaped outline, fonts, text rectangles, sequence slots), and the
// flat list of a skin's elements by path, to compare two skins element by element.

#include <string>
#include <vector>

#include <QImage>
#include <QPoint>
#include <QRect>
#include <QRegion>

#include "panel/skin/skin.h"

namespace j4::panel::skin::testing {

// `seed` changes every value, so two skins of different seeds differ everywhere.
Skin filledSkin(int seed = 0);

struct SkinElement {
    std::string path;  // e.g. "General/Tap/Idle" or "Sequences/7"
    QImage picture;    // ARGB32, so pictures of any format compare by pixels
    QPoint origin;
    QRegion shape;
    SkinFont font;
    QRect rect;
    SequenceSlot slot;
};
std::vector<SkinElement> elementsOf(const Skin& skin);

// Expects every element of `actual` equal to the one of `expected` at the same path.
void expectSameSkin(const Skin& expected, const Skin& actual);

}  // namespace j4::panel::skin::testing
