/*
 * Builds test skins and compares skins element by element, both by running visitSkin over a skin
 * with a visitor. The filling visitor writes into each element values derived from a counter that
 * starts from the seed and advances once per element, so every value depends on both the seed and
 * the order in which visitSkin visits the elements. The flattening visitor keeps a stack of
 * entered storage names and records, for each element, its joined path and its values in one list.
 * expectSameSkin flattens both skins and compares the lists position by position, stopping at the
 * first difference in length or path.
 */
#include "panel/skin/tests/skin_fixture.h"

#include <gtest/gtest.h>

#include "panel/skin/skin_path.h"
#include "panel/skin/skin_tree.h"

namespace j4::panel::skin::testing {

namespace {

// Fills each element with values derived from a running number.
class Filler {
  public:
    // The seed times 7919 spreads seeds far apart: seed 1 counts from 7919 and seed 2 from 15838.
    // Skins of neighbouring seeds only share counter values after thousands of elements.
    explicit Filler(int seed) : n_(seed * 7919) {}

    bool version() { return true; }
    bool enter(std::string_view) { return true; }
    void leave() {}

    // The colour and origin both come from n. The origin's x is n % 200 * 5, in 0 to 995, and its
    // y is n / 200 % 100 * 5, in 0 to 495. For seed 1 the first image gets n = 7920, so its origin
    // is (600, 195).
    bool image(std::string_view, SkinImage& image) {
        const int n = next();
        image.picture = QImage(4, 4, QImage::Format_ARGB32_Premultiplied);
        image.picture.fill(qRgba(n * 37 % 256, n * 11 % 256, n % 256, 255));
        // The shape is placed at the picture's origin, so a region encoded relative to that origin
        // starts at (0, 0).
        image.origin = QPoint(n % 200 * 5, n / 200 % 100 * 5);
        // An L: a full-width top half and the left half of the bottom half.
        image.shape = QRegion(QRect(image.origin, QSize(4, 2))) |
                      QRegion(QRect(image.origin + QPoint(0, 2), QSize(2, 2)));
        return true;
    }

    bool font(std::string_view, SkinFont& font) {
        const int n = next();
        // The size runs from 8.5 to 17.5 points. The colour is opaque, with its low 24 bits spread
        // by a multiplicative hash of n. n % 16 covers every combination of four style bits.
        font.points = 8.5 + n % 10;
        font.colour = 0xff000000u | static_cast<QRgb>(n * 2654435761u & 0xffffffu);
        font.style = n % 16;
        // Odd n gives a fixed family name, while even n gives one with non-ASCII bytes and n
        // itself, so family names must round-trip as UTF-8.
        font.family = n % 2 ? "DejaVu Sans" : "Sans \xc3\xa4 " + std::to_string(n);
        return true;
    }

    bool rect(std::string_view, QRect& rect) {
        const int n = next();
        // The top is at least 1, the width runs from 10 to 14, and the height is always 12.
        rect = QRect(n % 500, n % 300 + 1, 10 + n % 5, 12);
        return true;
    }

    bool slot(std::string_view, SequenceSlot& slot) {
        const int n = next();
        // Buttons sit on a 12 x 4 grid of 40 x 30 cells, each 38 x 28.
        slot.button = QRect(n % 12 * 40, n % 4 * 30, 38, 28);
        // The text area is the button inset by 2 on the sides and bottom and by 16 at the top,
        // which gives 34 x 10.
        slot.text = slot.button.adjusted(2, 16, -2, -2);
        return true;
    }

  private:
    int next() { return ++n_; }
    int n_;
};

class Flattener {
  public:
    std::vector<SkinElement> elements;

    bool version() { return true; }
    bool enter(std::string_view name) {
        path_.push(name);
        return true;
    }
    void leave() { path_.pop(); }

    bool image(std::string_view name, const SkinImage& image) {
        SkinElement& e = add(name);
        // Converting to straight ARGB32 lets pictures stored premultiplied or not compare by their
        // pixel values.
        e.picture = image.picture.convertToFormat(QImage::Format_ARGB32);
        e.origin = image.origin;
        e.shape = image.shape;
        return true;
    }
    bool font(std::string_view name, const SkinFont& font) {
        add(name).font = font;
        return true;
    }
    bool rect(std::string_view name, const QRect& rect) {
        add(name).rect = rect;
        return true;
    }
    bool slot(std::string_view name, const SequenceSlot& slot) {
        add(name).slot = slot;
        return true;
    }

  private:
    // The path is the entered storages joined with this element's name. The returned reference
    // only holds until the next push_back.
    SkinElement& add(std::string_view name) {
        elements.push_back({});
        elements.back().path = path_.with(name);
        return elements.back();
    }
    ElementPath path_;
};

}  // namespace

Skin filledSkin(int seed) {
    Skin skin;
    Filler filler(seed);
    visitSkin(skin, filler);
    return skin;
}

std::vector<SkinElement> elementsOf(const Skin& skin) {
    Flattener flat;
    visitSkin(skin, flat);
    return std::move(flat.elements);
}

void expectSameSkin(const Skin& expected, const Skin& actual) {
    const std::vector<SkinElement> a = elementsOf(expected);
    const std::vector<SkinElement> b = elementsOf(actual);
    // ASSERT ends the comparison on a count or path difference, so later elements are never
    // compared against ones at a different path.
    ASSERT_EQ(a.size(), b.size());
    for (size_t i = 0; i < a.size(); ++i) {
        SCOPED_TRACE(a[i].path);
        ASSERT_EQ(a[i].path, b[i].path);
        EXPECT_EQ(a[i].picture, b[i].picture);
        EXPECT_EQ(a[i].origin, b[i].origin);
        EXPECT_EQ(a[i].shape, b[i].shape);
        EXPECT_EQ(a[i].font.points, b[i].font.points);
        EXPECT_EQ(a[i].font.colour, b[i].font.colour);
        EXPECT_EQ(a[i].font.style, b[i].font.style);
        EXPECT_EQ(a[i].font.family, b[i].font.family);
        EXPECT_EQ(a[i].rect, b[i].rect);
        EXPECT_EQ(a[i].slot.button, b[i].slot.button);
        EXPECT_EQ(a[i].slot.text, b[i].slot.text);
    }
}

}  // namespace j4::panel::skin::testing
