// The window: input dispatch, dragging, keys, timers, active sets, focus pictures.

#include <gtest/gtest.h>

#include "panel/face/crossfader_panel.h"
#include "panel/face/tests/window_fixture.h"
#include "ui/framework/tests/test_application.h"

namespace j4::panel::face {
namespace {

const auto* const environment = ui::testing::addApplicationEnvironment();

using testing::WindowFixture;

TEST(PanelWindowTest, TakesTheSkinsSizeTitleAndFace) {
    WindowFixture f;
    EXPECT_EQ(f.window.size(), f.skin.windowSize());
    EXPECT_EQ(f.window.windowTitle(), "Quelvo");
    EXPECT_TRUE(f.window.windowFlags().testFlag(Qt::FramelessWindowHint));
    EXPECT_EQ(f.window.surface().size(), f.skin.windowSize());
    EXPECT_EQ(f.window.surface().format(), QImage::Format_ARGB32_Premultiplied);
    EXPECT_EQ(f.window.surface().pixel(testing::EMPTY_POINT),
              testing::colourOf(f.skin.general.background));
}

}  // namespace
}  // namespace j4::panel::face
