// The General, Grandmaster, Random, Pages and crossfader panels: every control reached
// by the mouse and by its key lands on the right engine operation.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "panel/face/tests/window_fixture.h"

namespace j4::panel::face {
namespace {

using testing::centerOf;
using testing::WindowFixture;
using Access = PanelEngine::Access;

// One row of a table: what is done before (on the engine), the input, what must hold.
struct Case {
    // Passed to SCOPED_TRACE, so a failed expectation names the row it came from.
    std::string name;
    // Optional; runs with the engine locked, before the window's first refresh. Null keeps the
    // fixture's starting state.
    std::function<void(Access&)> before;
    std::function<void(WindowFixture&)> input;
    // Runs after posted events have been delivered, with the engine locked again.
    std::function<void(WindowFixture&, Access&)> check;
};

// Each case builds its own WindowFixture, so no engine, window or recorded call carries over from
// one row to the next.
void run(const std::vector<Case>& cases) {
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WindowFixture f;
        // The lock lives only inside this block, so it is released before refreshTick and the
        // input run.
        if (c.before) {
            auto access = f.engine.lock();
            c.before(access);
        }
        // The fixture starts no timers, so the refresh handler is called by hand here to show the
        // state that before set.
        f.window.refreshTick();
        c.input(f);
        // Delivers what the window posted to itself (dialogs, posted keys, the close request), so
        // those calls are recorded before check reads them.
        WindowFixture::runPosted();
        auto access = f.engine.lock();
        c.check(f, access);
    }
}

// A click on a control of the skin, chosen when the fixture exists.
template <class Pick>
std::function<void(WindowFixture&)> clickOn(Pick pick, Qt::KeyboardModifiers m = {}) {
    // pick gets the skin of the case's own fixture, which does not exist yet when the table is
    // built; the click lands on the centre of the control's idle picture.
    return [pick, m](WindowFixture& f) { f.click(centerOf(pick(f.skin)), m); };
}
std::function<void(WindowFixture&)> typeKey(int key, Qt::KeyboardModifiers m = {}) {
    // Sends a press and then a release of the same key with the same modifiers.
    return [key, m](WindowFixture& f) { f.type(key, m); };
}
std::function<void(WindowFixture&, Access&)> calls(std::vector<std::string> expected) {
    // Compares the full list, so an extra or repeated service call fails too.
    return [expected](WindowFixture& f, Access&) { EXPECT_EQ(f.services.calls, expected); };
}

constexpr double STEP = PERCENT_STEP;
using S = const skin::Skin&;

TEST(GrandmasterPanelTest, ButtonsAndKeys) {
    // Each helper returns a check closure holding the expected value.
    auto level = [](double v) {
        return [v](WindowFixture&, Access& a) { EXPECT_DOUBLE_EQ(a.grandmaster().level(), v); };
    };
    auto rate = [](double v) {
        return [v](WindowFixture&, Access& a) { EXPECT_DOUBLE_EQ(a.grandmaster().rate(), v); };
    };
    // Half of the full 8192; rows with no before start from full, as the Down row's 8192 - STEP
    // shows.
    auto atHalf = [](Access& a) { a.grandmaster().set(4096); };
    run({
        {"Up", atHalf, clickOn([](S s) { return s.grandmaster.up; }), level(4096 + STEP)},
        {"Down", nullptr, clickOn([](S s) { return s.grandmaster.down; }), level(8192 - STEP)},
        {"Full", atHalf, clickOn([](S s) { return s.grandmaster.full; }), level(8192)},
        {"Off", nullptr, clickOn([](S s) { return s.grandmaster.off; }), level(0)},
        {"Shift+Up", atHalf, clickOn([](S s) { return s.grandmaster.up; }, Qt::ShiftModifier),
         rate(163.84)},
        {"Ctrl+Off", nullptr, clickOn([](S s) { return s.grandmaster.off; }, Qt::ControlModifier),
         rate(-81.92)},
        {"key .", atHalf, typeKey(Qt::Key_Period), level(4096 + STEP)},
        {"key ,", nullptr, typeKey(Qt::Key_Comma), level(8192 - STEP)},
        // Shift+'.' arrives as '>': still the Up key, now with a rate.
        {"key Shift+.", atHalf, typeKey(Qt::Key_Greater, Qt::ShiftModifier), rate(163.84)},
        {"key Alt+Insert", atHalf, typeKey(Qt::Key_Insert, Qt::AltModifier), rate(8192.0 / 150)},
        {"key Insert", atHalf, typeKey(Qt::Key_Insert), level(8192)},
        {"key Delete", nullptr, typeKey(Qt::Key_Delete), level(0)},
        {"a plain Up stops a rate where it is",
         [](Access& a) {
             // A nonzero rate set next to a known level, so the check can tell that a plain Up
             // ends the rate without stepping the level.
             a.grandmaster().set(4096);
             a.grandmaster().setRate(100);
         },
         typeKey(Qt::Key_Period),
         [](WindowFixture&, Access& a) {
             EXPECT_DOUBLE_EQ(a.grandmaster().rate(), 0);
             EXPECT_DOUBLE_EQ(a.grandmaster().level(), 4096);
         }},
    });
}

TEST(RandomPanelTest, ButtonsTogglesAndKeys) {
    auto amount = [](double v) {
        // EXPECT_NEAR because steps of 0.01 are not exact in binary floating point.
        return [v](WindowFixture&, Access& a) { EXPECT_NEAR(a.randomRecall().amount(), v, 1e-12); };
    };
    auto rate = [](double v) {
        return [v](WindowFixture&, Access& a) { EXPECT_NEAR(a.randomRecall().rate(), v, 1e-12); };
    };
    auto row = [](int r) {
        // Row -1 is the None state; the toggles and the keys H and L give 0-based rows.
        return [r](WindowFixture&, Access& a) { EXPECT_EQ(a.randomRecall().row(), r); };
    };
    // Leaves the amount at 0.5, as the Down row's 0.49 after one step shows.
    auto half = [](Access& a) { a.randomRecall().amountUp(50); };
    // Gives Step and None a row to act on.
    auto onRow2 = [](Access& a) { a.randomRecall().setRow(2); };
    run({
        {"Up", nullptr, clickOn([](S s) { return s.random.up; }), amount(0.01)},
        {"Down", half, clickOn([](S s) { return s.random.down; }), amount(0.49)},
        {"Full", nullptr, clickOn([](S s) { return s.random.full; }), amount(1)},
        {"Off", half, clickOn([](S s) { return s.random.off; }), amount(0)},
        {"Step", onRow2, clickOn([](S s) { return s.random.step; }),
         [](WindowFixture&, Access& a) { EXPECT_EQ(a.randomRecall().countdown(), 0); }},
        {"None", onRow2, clickOn([](S s) { return s.random.none; }), row(-1)},
        {"Row 3", nullptr, clickOn([](S s) { return s.random.row[2]; }), row(2)},
        // A click with a modifier is a plain step: rates come from the keyboard only.
        {"Shift+click Up", nullptr, clickOn([](S s) { return s.random.up; }, Qt::ShiftModifier),
         amount(0.01)},
        {"key U", nullptr, typeKey(Qt::Key_U), amount(0.01)},
        {"key Y", half, typeKey(Qt::Key_Y), amount(0.49)},
        {"key Shift+U", nullptr, typeKey(Qt::Key_U, Qt::ShiftModifier), rate(1.0 / 30)},
        {"key Ctrl+U", nullptr, typeKey(Qt::Key_U, Qt::ControlModifier), rate(1.0 / 15)},
        {"key Alt+Y", nullptr, typeKey(Qt::Key_Y, Qt::AltModifier), rate(-0.1)},
        {"key O", nullptr, typeKey(Qt::Key_O), amount(1)},
        {"key I", half, typeKey(Qt::Key_I), amount(0)},
        {"key P", onRow2, typeKey(Qt::Key_P),
         [](WindowFixture&, Access& a) { EXPECT_EQ(a.randomRecall().countdown(), 0); }},
        {"key N", onRow2, typeKey(Qt::Key_N), row(-1)},
        {"key H", nullptr, typeKey(Qt::Key_H), row(0)},
        {"key L", nullptr, typeKey(Qt::Key_L), row(3)},
    });
}

TEST(PagesPanelTest, TogglesAndTab) {
    auto page = [](int p) {
        // Pages are 0-based: the fifth toggle, page[4], is page 4.
        return [p](WindowFixture&, Access& a) { EXPECT_EQ(a.sequences().currentPage(), p); };
    };
    // Returns a before closure that sets the current page.
    auto onPage = [](int p) { return [p](Access& a) { a.sequences().setCurrentPage(p); }; };
    run({
        {"page 5", nullptr, clickOn([](S s) { return s.pages.page[4]; }), page(4)},
        {"page 24", nullptr, clickOn([](S s) { return s.pages.page[23]; }), page(23)},
        {"PagesLeft", onPage(3), clickOn([](S s) { return s.general.pagesLeft; }), page(2)},
        {"PagesLeft at 0", nullptr, clickOn([](S s) { return s.general.pagesLeft; }), page(0)},
        {"PagesRight", onPage(3), clickOn([](S s) { return s.general.pagesRight; }), page(4)},
        {"PagesRight at 23", onPage(23), clickOn([](S s) { return s.general.pagesRight; }),
         page(23)},
        {"Tab", nullptr, typeKey(Qt::Key_Tab), page(1)},
        {"Shift+Tab", onPage(3), typeKey(Qt::Key_Backtab, Qt::ShiftModifier), page(2)},
    });
}

TEST(GeneralPanelTest, ButtonsAndKeys) {
    // Checks both the engine's level and that the port got exactly one AuxLevel call carrying that
    // submaster and level.
    auto submaster = [](int i, int32_t level) {
        return [i, level](WindowFixture& f, Access& a) {
            EXPECT_EQ(a.submasters().level(i), level);
            EXPECT_EQ(f.port.of("AuxLevel"),
                      (std::vector<panel::testing::Call>{{"AuxLevel", i, level}}));
        };
    };
    // Starts a submaster at 8192 so a click can be seen to switch it off.
    auto full = [](int i) { return [i](Access& a) { a.submasters().setLevel(i, 8192); }; };
    // Asserts that no service call and no port call happened, the window is not minimized, and the
    // active chaser is still 0.
    auto nothing = [](WindowFixture& f, Access& a) {
        EXPECT_TRUE(f.services.calls.empty());
        EXPECT_TRUE(f.port.calls.empty());
        EXPECT_FALSE(f.window.isMinimized());
        EXPECT_EQ(a.activeChaserIndex(), 0);
    };
    // Does nothing to the engine; it only makes the row's before non-null.
    auto clearPort = [](Access&) {};
    run({
        {"Save Sequence", nullptr, clickOn([](S s) { return s.general.saveSequence; }),
         calls({"saveSequence"})},
        {"Clear Sequence", nullptr, clickOn([](S s) { return s.general.clearSequence; }),
         calls({"clearSequence"})},
        {"Help", nullptr, clickOn([](S s) { return s.general.help; }), calls({"about"})},
        {"Assign", nullptr, clickOn([](S s) { return s.general.assign; }), calls({"assignCues"})},
        {"Close asks first", nullptr, clickOn([](S s) { return s.general.close; }),
         calls({"confirmClose"})},
        {"Config at the pointer", nullptr, clickOn([](S s) { return s.general.config; }),
         [](WindowFixture& f, Access&) {
             // Exactly one call, and the menu is placed at the global position of the clicked
             // point, the centre of the config control.
             EXPECT_EQ(f.services.calls, std::vector<std::string>{"configMenu"});
             EXPECT_EQ(f.services.menuAt, f.window.mapToGlobal(centerOf(f.skin.general.config)));
         }},
        {"Minimize", nullptr, clickOn([](S s) { return s.general.minimize; }),
         [](WindowFixture& f, Access&) {
             EXPECT_TRUE(f.window.windowState().testFlag(Qt::WindowMinimized));
         }},
        {"Add Link does nothing", clearPort, clickOn([](S s) { return s.general.addLink; }),
         nothing},
        {"Submaster 2 on", nullptr, clickOn([](S s) { return s.general.submaster[1]; }),
         submaster(1, 8192)},
        {"Submaster 4 off", full(3), clickOn([](S s) { return s.general.submaster[3]; }),
         [](WindowFixture&, Access& a) { EXPECT_EQ(a.submasters().level(3), 0); }},
        {"key V", nullptr, typeKey(Qt::Key_V), calls({"saveSequence"})},
        {"key Z", nullptr, typeKey(Qt::Key_Z), calls({"clearSequence"})},
        {"key /", nullptr, typeKey(Qt::Key_Slash), calls({"about"})},
        {"key 7", nullptr, typeKey(Qt::Key_7), submaster(0, 8192)},
        {"key 0", nullptr, typeKey(Qt::Key_0), submaster(3, 8192)},
    });
}

// Two taps 500 ms apart set the speed of the active chaser only.
TEST(GeneralPanelTest, TapTimesTheActiveChaser) {
    WindowFixture f;
    // Digit key 2 makes chaser index 1 active, as the check on chaser(1) shows.
    f.type(Qt::Key_2);
    f.type(Qt::Key_Space);
    // The engine reads its time from nowMs, so this moves its clock forward by 500 ms between the
    // two taps.
    f.nowMs += 500;
    f.click(centerOf(f.skin.general.tap));
    auto a = f.engine.lock();
    // 500 ms divided into 20 ms ticks gives 25; chaser 0 keeps its starting speed.
    EXPECT_DOUBLE_EQ(a.chaser(1).speed(), 25);  // 500 ms in 20 ms ticks
    EXPECT_DOUBLE_EQ(a.chaser(0).speed(), SPEED_SLOWEST);
}

TEST(CrossfaderPanelTest, ButtonsAndKeysOfTheActiveChasersCrossfader) {
    // Also checks that the other crossfader stays at 0, so the input moved only one of them.
    auto position = [](int q, double v) {
        return [q, v](WindowFixture&, Access& a) {
            EXPECT_DOUBLE_EQ(a.crossfader(q).position(), v);
            EXPECT_DOUBLE_EQ(a.crossfader(1 - q).position(), 0);
        };
    };
    auto rate = [](int q, double v) {
        return [q, v](WindowFixture&, Access& a) { EXPECT_DOUBLE_EQ(a.crossfader(q).rate(), v); };
    };
    // Fifty steps up without a rate leave the position at 4096, as the Left row's 4096 - STEP
    // shows.
    auto atHalf = [](int q) { return [q](Access& a) { a.crossfader(q).up(false, 50); }; };
    auto cx = [](int q) {
        return [q](S s) -> const skin::CrossfaderSet& {
            // The first crossfader holds the active chaser (0) at the start.
            return q == 0 ? s.crossfaders[0].active : s.crossfaders[1].inactive;
        };
    };
    run({
        {"Right", nullptr, clickOn([&](S s) { return cx(0)(s).right; }), position(0, STEP)},
        {"Left", atHalf(0), clickOn([&](S s) { return cx(0)(s).left; }), position(0, 4096 - STEP)},
        {"Full", nullptr, clickOn([&](S s) { return cx(0)(s).full; }), position(0, 8192)},
        {"Off", atHalf(0), clickOn([&](S s) { return cx(0)(s).off; }), position(0, 0)},
        {"Shift+Full", nullptr, clickOn([&](S s) { return cx(0)(s).full; }, Qt::ShiftModifier),
         rate(0, 163.84)},
        {"crossfader 2 Right", nullptr, clickOn([&](S s) { return cx(1)(s).right; }),
         position(1, STEP)},
        {"Disabled", nullptr, clickOn([&](S s) { return cx(0)(s).disabled; }),
         [](WindowFixture&, Access& a) {
             // Clicking Disabled of crossfader 0 leaves it active and crossfader 1 inactive.
             EXPECT_TRUE(a.crossfader(0).active());
             EXPECT_FALSE(a.crossfader(1).active());
         }},
        {"Lock External does nothing", atHalf(0),
         clickOn([&](S s) { return cx(0)(s).lockExternal; }),
         [](WindowFixture& f, Access& a) {
             // Neither the position nor the active state changes, and nothing is sent to the port.
             EXPECT_DOUBLE_EQ(a.crossfader(0).position(), 4096);
             EXPECT_FALSE(a.crossfader(0).active());
             EXPECT_TRUE(f.port.calls.empty());
         }},
        {"key Right", nullptr, typeKey(Qt::Key_Right), position(0, STEP)},
        {"key Left", atHalf(0), typeKey(Qt::Key_Left), position(0, 4096 - STEP)},
        {"key End", nullptr, typeKey(Qt::Key_End), position(0, 8192)},
        {"key Home", atHalf(0), typeKey(Qt::Key_Home), position(0, 0)},
        {"key Ctrl+Left", nullptr, typeKey(Qt::Key_Left, Qt::ControlModifier), rate(0, -81.92)},
        // Chaser 3 active: the keys move the second crossfader.
        {"key Right with chaser 3", nullptr,
         [](WindowFixture& f) {
             f.type(Qt::Key_3);
             f.type(Qt::Key_Right);
         },
         position(1, STEP)},
    });
}

}  // namespace
}  // namespace j4::panel::face
