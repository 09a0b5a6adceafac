// The auto-repeat over the toolkit's timer: it ticks after the first delay and keeps
// ticking until stopped, and an arrow held on a widget keeps stepping its value. The
// waits only give the real timer its chance to fire; no test asserts how long anything
// took.

#include <gtest/gtest.h>

#include <functional>

#include "common/level.h"
#include "ui/widgets/fader_strip_widget.h"
#include "ui/widgets/qt_repeat_timer.h"
#include "ui/widgets/tests/widget_test_support.h"
#include "ui/widgets/xy_pad_widget.h"

namespace j4::ui::widgets {
namespace {

using namespace testing;

// Long enough for any loaded machine to fire a 500 ms timer a few times.
constexpr int WAIT_LIMIT_MS = 5000;

TEST(QtRepeatTimer, TicksUntilStoppedAndCanStartAgain) {
    int ticks = 0;
    QtRepeatTimer timer([&] { ++ticks; });
    EXPECT_FALSE(timer.active());
    timer.startRepeat(10, 5);
    EXPECT_TRUE(timer.active());
    EXPECT_TRUE(QTest::qWaitFor([&] { return ticks >= 3; }, WAIT_LIMIT_MS));
    timer.stopRepeat();
    EXPECT_FALSE(timer.active());
    timer.stopRepeat();  // harmless when stopped

    const int stoppedAt = ticks;
    timer.startRepeat(-5, -5);  // taken as 0
    EXPECT_TRUE(QTest::qWaitFor([&] { return ticks > stoppedAt; }, WAIT_LIMIT_MS));
    timer.stopRepeat();
}

// A held arrow steps its value again and again (each step reported) until the button
// comes up.
TEST(LiveControlWidgets, AHeldArrowRepeats) {
    struct Case {
        const char* name;
        std::function<std::unique_ptr<QWidget>(Recorder&)> make;
        std::function<QPoint(QWidget&)> arrow;
        int firstValue;  // wparam of the first notification
        int direction;   // of wparam on each repeat
    };
    const int half = common::FULL_LEVEL / 2;
    const Case cases[] = {
        {"grand master, up arrow",
         [&](Recorder& r) {
             auto w = std::make_unique<FaderStripWidget>(live::GRAND_MASTER_CONTROL,
                                                         QStringLiteral("GM"), r, artwork());
             w->model()->setValue(half);
             return w;
         },
         [](QWidget& w) {
             return centreOf(static_cast<FaderStripWidget&>(w).model()->upArrowRect());
         },
         half + 82, 1},
        {"XY pad, middle down arrow",
         [&](Recorder& r) {
             auto w = std::make_unique<XYPadWidget>(r, artwork());
             w->model()->setLevels(half, half);
             return w;
         },
         [](QWidget& w) {
             return centreOf(
                 static_cast<XYPadWidget&>(w).model()->downArrowRect(live::XYPad::Column::Middle));
         },
         half - 82, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Recorder r;
        const std::unique_ptr<QWidget> w = c.make(r);
        const QPoint arrow = c.arrow(*w);
        press(*w, arrow);
        ASSERT_EQ(r.seen.size(), 1u);
        EXPECT_EQ(r.seen[0].wparam, c.firstValue);
        EXPECT_TRUE(QTest::qWaitFor([&] { return r.seen.size() >= 3; }, WAIT_LIMIT_MS));
        release(*w, arrow);
        const size_t heard = r.seen.size();
        for (size_t i = 1; i < heard; ++i)
            EXPECT_EQ(r.seen[i].wparam - r.seen[i - 1].wparam, 82 * c.direction) << i;
        QApplication::processEvents();
        EXPECT_EQ(r.seen.size(), heard);
    }
}

}  // namespace
}  // namespace j4::ui::widgets
