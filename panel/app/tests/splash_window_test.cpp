/*
 * Tests the splash window's centring arithmetic on sample screens. It checks that the drawn
 * picture is transparent at its corners and opaque in the middle, and that the window takes the
 * picture's size, frameless flag and translucent background. It also checks that endOpenDialogs
 * ends every shown dialog and then finds none on a second pass.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QMessageBox>
#include <QTimer>

#include "panel/app/open_dialogs.h"
#include "panel/app/splash_picture.h"
#include "panel/app/splash_window.h"
#include "ui/framework/tests/test_application.h"

namespace j4::panel::app {
namespace {

const auto* const app = ui::testing::addApplicationEnvironment();

TEST(SplashWindowTest, CentredByWholeHalves) {
    struct Case {
        QRect screen;
        QSize picture;
        QPoint expected;
    };
    // Worked case: (1920/2 - 440/2, 1080/2 - 220/2) = (740, 430). On the second screen, 1920 + 640
    // - 220 = 2340. A picture larger than the screen gives negative coordinates: 150 - 220 = -70
    // and 100 - 110 = -10.
    const Case cases[] = {
        {{0, 0, 1920, 1080}, {440, 220}, {740, 430}},
        {{0, 0, 1366, 768}, {441, 221}, {463, 274}},   // odd sizes: both halves truncated
        {{1920, 0, 1280, 1024}, {440, 220}, {2340, 402}},  // a second screen to the right
        {{0, 0, 300, 200}, {440, 220}, {-70, -10}},    // larger than the screen
    };
    for (const Case& c : cases)
        EXPECT_EQ(SplashWindow::centredOn(c.screen, c.picture), c.expected)
            << c.screen.width() << "x" << c.screen.height();
}

TEST(SplashWindowTest, CardShapedPictureAndWindow) {
    const QImage picture = drawSplashPicture();
    ASSERT_FALSE(picture.isNull());
    // Rounded corners: transparent outside the card, opaque inside.
    EXPECT_EQ(qAlpha(picture.pixel(0, 0)), 0);
    EXPECT_EQ(qAlpha(picture.pixel(picture.width() - 1, picture.height() - 1)), 0);
    EXPECT_EQ(qAlpha(picture.pixel(picture.width() / 2, picture.height() / 2)), 255);

    SplashWindow splash(picture);
    EXPECT_EQ(splash.size(), picture.size());
    EXPECT_TRUE(splash.windowFlags() & Qt::FramelessWindowHint);
    EXPECT_TRUE(splash.testAttribute(Qt::WA_TranslucentBackground));

    QDir().mkpath(QStringLiteral("pictures"));
    EXPECT_TRUE(picture.save(QStringLiteral("pictures/splash.png")));
}

TEST(SplashWindowTest, EndingDialogsCancelsEveryOpenOne) {
    // A message box and a plain dialog are both shown, and the result each one finishes with is
    // recorded.
    QMessageBox first(QMessageBox::Question, "Quelvo", "first", QMessageBox::Yes | QMessageBox::No);
    QDialog second;
    int results[2] = {-1, -1};
    QObject::connect(&first, &QDialog::finished, [&](int r) { results[0] = r; });
    QObject::connect(&second, &QDialog::finished, [&](int r) { results[1] = r; });
    first.show();
    second.show();
    // endOpenDialogs returns how many dialogs it ended, here both of them.
    EXPECT_EQ(endOpenDialogs(), 2);
    EXPECT_FALSE(first.isVisible());
    EXPECT_FALSE(second.isVisible());
    EXPECT_EQ(results[1], QDialog::Rejected);
    // For the message box, the test only checks that it finished with some result; the plain
    // dialog must be Rejected.
    EXPECT_NE(results[0], -1);
    EXPECT_EQ(endOpenDialogs(), 0);  // the second pass finds nothing left
}

}  // namespace
}  // namespace j4::panel::app
