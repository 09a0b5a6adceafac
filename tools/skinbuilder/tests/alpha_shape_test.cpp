// A picture's shape follows its alpha channel: every pixel it touches.

#include <gtest/gtest.h>

#include <QPainter>

#include "tools/skinbuilder/alpha_shape.h"
#include "tools/skinbuilder/control_pictures.h"

namespace j4::tools::skinbuilder {
namespace {

TEST(AlphaShape, CoversEveryPixelThePictureTouches) {
    struct Case {
        int alpha;
        bool inside;
    };
    // Alpha 0 must give nothing, while even alpha 1 must count as covered.
    const Case cases[] = {{0, false}, {1, true}, {127, true}, {255, true}};
    for (const Case& c : cases) {
        QImage image(10, 6, QImage::Format_ARGB32);
        image.fill(Qt::transparent);
        // Paints five pixels, x 2 to 6 on row 3, so the expected shape is the one-row band
        // `QRegion(2, 3, 5, 1)`.
        for (int x = 2; x < 7; ++x) image.setPixel(x, 3, qRgba(200, 10, 10, c.alpha));
        const QRegion shape = alphaShape(image);
        EXPECT_EQ(shape.isEmpty(), !c.inside) << c.alpha;
        if (c.inside) {
            EXPECT_EQ(shape, QRegion(2, 3, 5, 1)) << c.alpha;
        }
    }
}

TEST(AlphaShape, ARoundedRectangleGivesItsOutlineInFewRectangles) {
    QImage image = blankPicture(QSize(60, 30));
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::white);
    p.drawRoundedRect(QRectF(0, 0, 60, 30), 4, 4);
    p.end();
    const QRegion shape = alphaShape(image);
    EXPECT_EQ(shape.boundingRect(), QRect(0, 0, 60, 30));
    // Antialiased corners of radius 4 leave the corner pixels transparent, while the edge
    // midpoints stay inside.
    EXPECT_FALSE(shape.contains(QPoint(0, 0)));
    EXPECT_FALSE(shape.contains(QPoint(59, 29)));
    EXPECT_TRUE(shape.contains(QPoint(30, 0)));
    EXPECT_TRUE(shape.contains(QPoint(0, 15)));
    EXPECT_LE(shape.rectCount(), 9);  // one band, plus a few per rounded corner row
}

TEST(AlphaShape, APlacedPictureHasItsShapeAtItsOrigin) {
    QImage image = blankPicture(QSize(8, 8));
    image.fill(Qt::white);
    const panel::skin::SkinImage placed = placedImage(image, QPoint(100, 40));
    EXPECT_EQ(placed.origin, QPoint(100, 40));
    // The shape is moved by the origin: the 8×8 picture covers 100..107 by 40..47 in window
    // coordinates.
    EXPECT_EQ(placed.shape, QRegion(100, 40, 8, 8));
    EXPECT_TRUE(placed.contains(QPoint(107, 47)));
    // `contains` works in window coordinates, so a point inside the picture's own frame but away
    // from its origin misses.
    EXPECT_FALSE(placed.contains(QPoint(7, 7)));
    EXPECT_TRUE(alphaShape(QImage()).isEmpty());
    // A fresh `blankPicture` is expected to give an empty shape, as a null image does.
    EXPECT_TRUE(alphaShape(blankPicture(QSize(5, 5))).isEmpty());
}

}  // namespace
}  // namespace j4::tools::skinbuilder
