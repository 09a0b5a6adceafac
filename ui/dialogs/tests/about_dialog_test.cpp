// The About dialog: its version line, the animation following the segment chain while
// shown and stopping with the dialog, and frames that are all drawn and all different.

#include "ui/dialogs/about_dialog.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QTest>
#include <memory>

#include "dialog_test_kit.h"
#include "ui/dialogs/about_animation.h"
#include "ui/dialogs/about_frames.h"
#include "ui/dialogs/segment_chain.h"

namespace j4::ui::dialogs {
namespace {

using namespace test_kit;

// Paints onto a fully transparent image, so any pixel the frame painter leaves untouched keeps
// alpha 0 and fails opaque().
QImage frameImage(int frame) {
    QImage image(ABOUT_FRAME_SIZE, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    paintAboutFrame(p, QRectF(QPointF(0, 0), ABOUT_FRAME_SIZE), frame);
    return image;
}

// This is true only when every pixel has alpha 255. It returns false at the first pixel that is
// not fully covered.
bool opaque(const QImage& image) {
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (qAlpha(image.pixel(x, y)) != 255) return false;
    return true;
}

class About : public ::testing::Test {};

TEST_F(About, VersionLineAndTitle) {
    AboutDialog dialog("2.1.0");
    EXPECT_EQ(dialog.versionLabel()->text(), "Version:  2.1.0");
    EXPECT_EQ(dialog.windowTitle(), "About Corvanta J4");
}

// chain.advance() runs first each time round the loop. When it returns false, the animation has
// not been advanced for that last step, so the line after the loop mirrors that final call.
TEST_F(About, PlaysTheChainWhileShownAndStopsAtItsEnd) {
    AboutDialog dialog("2.1.0");
    AboutAnimation* animation = dialog.animation();
    EXPECT_FALSE(animation->playing());
    dialog.show();
    EXPECT_TRUE(animation->playing());
    EXPECT_EQ(animation->frame(), 0);
    // The same frames as the chain itself, step by step, to the end.
    SegmentChain chain(aboutSegments(), ABOUT_FRAME_COUNT);
    int steps = 0;
    while (chain.advance()) {
        animation->advance();
        ASSERT_EQ(animation->frame(), chain.frame()) << "step " << steps;
        ASSERT_TRUE(animation->playing());
        ++steps;
    }
    // This matches the chain's final advance() that returned false. The animation must stop there,
    // still on the last frame, 19 for 20 frames.
    animation->advance();
    EXPECT_FALSE(animation->playing());
    EXPECT_EQ(animation->frame(), ABOUT_FRAME_COUNT - 1);
    EXPECT_FALSE(savePicture(dialog, "about").isEmpty());
}

// Each closing route runs on a fresh dialog. The animation is advanced once first, so it is
// stopped part way through rather than on its opening frame.
TEST_F(About, ClosingStopsTheAnimation) {
    struct Case {
        const char* how;
        std::function<void(AboutDialog&)> close;
        QDialog::DialogCode result;
    };
    const Case cases[] = {
        {"OK", [](AboutDialog& d) { QTest::mouseClick(okButton(d), Qt::LeftButton); },
         QDialog::Accepted},
        {"Escape", [](AboutDialog& d) { QTest::keyClick(&d, Qt::Key_Escape); }, QDialog::Rejected},
        {"close()", [](AboutDialog& d) { d.close(); }, QDialog::Rejected},
    };
    for (const Case& c : cases) {
        AboutDialog dialog("2.1.0");
        dialog.show();
        dialog.animation()->advance();
        ASSERT_TRUE(dialog.animation()->playing()) << c.how;
        c.close(dialog);
        EXPECT_FALSE(dialog.isVisible()) << c.how;
        EXPECT_EQ(dialog.result(), c.result) << c.how;
        EXPECT_FALSE(dialog.animation()->playing()) << c.how;
        // Shown again, it starts over.
        dialog.show();
        EXPECT_EQ(dialog.animation()->frame(), 0) << c.how;
        EXPECT_TRUE(dialog.animation()->playing()) << c.how;
    }
    // Destroyed while playing: its timer goes with it.
    auto dialog = std::make_unique<AboutDialog>("2.1.0");
    dialog->show();
    ASSERT_TRUE(dialog->animation()->playing());
    dialog.reset();
    // Runs any queued events after the deletion. The test passes only if nothing pending reaches
    // the destroyed dialog.
    QApplication::processEvents();
}

TEST_F(About, EveryFrameIsDrawnAndDiffersFromTheOneBefore) {
    // The sheet is 4 columns by 5 rows, one cell for each of the 20 frames, with 4-pixel gaps. The
    // width is 4 frame widths plus five gaps (left margin, three between, right margin), and
    // likewise six gaps down.
    QImage sheet(ABOUT_FRAME_SIZE.width() * 4 + 5 * 4, ABOUT_FRAME_SIZE.height() * 5 + 6 * 4,
                 QImage::Format_ARGB32_Premultiplied);
    // The grey background makes the gaps between frames visible in the saved sheet.
    sheet.fill(QColor(0x80, 0x80, 0x80));
    QPainter p(&sheet);
    QImage previous;
    for (int f = 0; f < ABOUT_FRAME_COUNT; ++f) {
        const QImage image = frameImage(f);
        EXPECT_TRUE(opaque(image)) << "frame " << f;
        if (f > 0) {
            // Neighbouring frames must differ, or the animation would show no change for a step.
            EXPECT_NE(image, previous) << "frame " << f;
        }
        previous = image;
        // Frame f goes to column f % 4 and row f / 4. For example, frame 6 lands at x = 4 +
        // 2·(width+4) and y = 4 + 1·(height+4).
        const QPoint at(4 + (f % 4) * (ABOUT_FRAME_SIZE.width() + 4),
                        4 + (f / 4) * (ABOUT_FRAME_SIZE.height() + 4));
        p.drawImage(at, image);
        p.setPen(Qt::white);
        p.drawText(at + QPoint(4, ABOUT_FRAME_SIZE.height() - 4), QString::number(f));
    }
    p.end();
    // Frames outside the animation are clamped to it.
    EXPECT_EQ(frameImage(-3), frameImage(0));
    EXPECT_EQ(frameImage(ABOUT_FRAME_COUNT + 5), frameImage(ABOUT_FRAME_COUNT - 1));
    EXPECT_FALSE(saveImage(sheet, "about_frames").isEmpty());
}

}  // namespace
}  // namespace j4::ui::dialogs
