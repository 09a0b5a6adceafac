/*
 * Checks the grand-master fader strip and, for the percent text, a submaster strip, through their
 * pointer, wheel, key and parent-facing calls. The GrandMaster fixture wires the hand-stepped
 * timer's tick to repeatTick and drains the recording parent at each check, so every comparison
 * covers only the values notified since the previous check. The expected numbers assume a full
 * level of 8192 and the track arithmetic traced in the tables.
 */
#include "ui/live/fader_strip.h"

#include <gtest/gtest.h>

#include "ui/live/fader_track.h"
#include "ui/live/submaster_strip.h"
#include "ui/live/tests/fakes.h"

namespace j4::ui::live {
namespace {

using testing::ManualRepeatTimer;
using testing::RecordingListener;

constexpr int GM = GRAND_MASTER_CONTROL;
constexpr common::Level MAX = common::FULL_LEVEL;

struct GrandMaster : ::testing::Test {
    GrandMaster() {
        // The strip never fires its own ticks, and advancing the fake timer reaches the strip only
        // through this hook; without it the repeat checks would hear nothing after the press.
        timer.tick = [this] { strip.repeatTick(); };
    }
    // The values the parent heard since the last call.
    std::vector<int> heard() {
        std::vector<int> values;
        for (const Notification& n : parent.take()) {
            // Every fader notification carries the control id and FADER_MOVED, and the level rides
            // in wparam, so a wrong kind fails here rather than showing up as an odd value.
            EXPECT_EQ(n.control, GM);
            EXPECT_EQ(n.lparam, FADER_MOVED);
            values.push_back(n.wparam);
        }
        return values;
    }

    RecordingListener parent;
    ManualRepeatTimer timer;
    // Declared after parent and timer, so both are already built when the strip is constructed
    // from them; members initialise in declaration order.
    FaderStrip strip{GM, "GM", 60, MAX, parent, timer};
};

TEST(FaderTrack, StepIsOnePercentTruncatedAndAtLeastOne) {
    struct Case {
        common::Level max;
        int step;
    } cases[] = {{8192, 82}, {10000, 101}, {1000, 10}, {100, 1}, {50, 1}, {1, 1}, {0, 1}};
    // Each expected step equals max ÷ 99 truncated, raised to 1 when that is 0: 8192 gives 82,
    // 10000 gives 101, and 50 gives 0 and so 1. The same 82 is the unit behind every arrow, key
    // and wheel number below.
    for (const auto& c : cases) EXPECT_EQ(stepFor(c.max), c.step) << c.max;
}

TEST(FaderStrip, PartsAreCentredPicturesAtFixedRows) {
    RecordingListener parent;
    ManualRepeatTimer timer;
    struct Case {
        int width;
        int left;  // of a 64-wide picture centred in the strip
    } cases[] = {{60, -2}, {50, -7}, {64, 0}};
    // The arrows, track and knob are 64 wide and centred, so left = (width - 64) ÷ 2: a width of
    // 60 gives -2 and 50 gives -7, reaching past the strip's edges. The label and the percent text
    // span the full width.
    for (const auto& c : cases) {
        FaderStrip strip{GM, "GM", c.width, MAX, parent, timer};
        const int r = c.left + 64;
        // Rows stack from the top: label 0..16, up arrow 16..44, track 44..194, down arrow
        // 194..222 and percent text 222..238, in a strip 240 high.
        EXPECT_EQ(strip.bounds(), (Rect{0, 0, c.width, 240}));
        EXPECT_EQ(strip.labelRect(), (Rect{0, 0, c.width, 16}));
        EXPECT_EQ(strip.upArrowRect(), (Rect{c.left, 16, r, 44}));
        EXPECT_EQ(strip.trackRect(), (Rect{c.left, 44, r, 194}));
        EXPECT_EQ(strip.downArrowRect(), (Rect{c.left, 194, r, 222}));
        EXPECT_EQ(strip.percentRect(), (Rect{0, 222, c.width, 238}));
    }
    FaderStrip strip{GM, "GM", 60, MAX, parent, timer};
    // The knob's bottom edge: track bottom - 118 × value ÷ max.
    struct Knob {
        common::Level value;
        int bottom;
    } knobs[] = {{0, 194}, {MAX, 76}, {4096, 135}, {100, 193}, {8191, 77}};
    // Traced with max 8192: a value of 4096 gives 118 × 4096 ÷ 8192 = 59 rows, so the bottom is at
    // 135. A value of 100 gives 1.44, truncated to 1, so the bottom is at 193. 8191 falls just
    // short of 118 rows and sits one row below full, at 77.
    for (const auto& k : knobs) {
        strip.setValue(k.value);
        // The knob is 32 rows tall and uses the same centred 64-wide span as the arrows.
        EXPECT_EQ(strip.knobRect(), (Rect{-2, k.bottom - 32, 62, k.bottom})) << k.value;
    }
}

TEST_F(GrandMaster, ArrowsStepAtOnceThenRepeatAfter250MsEvery50Ms) {
    struct Case {
        Point arrow;
        common::Level start;
        int pressedState;
        std::vector<int> atPress, at249, at250, at300;
    } cases[] = {
        {{30, 20}, 4096, FaderStrip::UP_ARROW_PRESSED, {4178}, {}, {4260}, {4342}},
        {{30, 200}, 4096, FaderStrip::DOWN_ARROW_PRESSED, {4014}, {}, {3932}, {3850}},
        // At the ends the value stays clamped, and each step is still reported.
        {{30, 20}, 8150, FaderStrip::UP_ARROW_PRESSED, {MAX}, {}, {MAX}, {MAX}},
        {{30, 200}, 100, FaderStrip::DOWN_ARROW_PRESSED, {18}, {}, {0}, {0}},
    };
    // The press applies one 82-step at once, the first tick comes at 250 ms and later ones every
    // 50 ms. Going down from 100 gives 18 at the press, then 0, then 0 again, and each of these is
    // still notified.
    for (const auto& c : cases) {
        strip.setValue(c.start);
        strip.mouseDown(c.arrow);
        EXPECT_EQ(strip.state(), c.pressedState);
        EXPECT_EQ(heard(), c.atPress);
        EXPECT_EQ(timer.firstDelay, 250);
        EXPECT_EQ(timer.period, 50);
        // 249 ms stops one short of the first due time, so nothing may fire yet; the single extra
        // millisecond then lands exactly on it.
        timer.advance(249);
        EXPECT_EQ(heard(), c.at249);
        timer.advance(1);
        EXPECT_EQ(heard(), c.at250);
        timer.advance(50);
        EXPECT_EQ(heard(), c.at300);
        // Moving off the arrow does not stop the repeat; letting go does.
        strip.mouseMove({30, 100});
        strip.mouseUp({30, 100});
        EXPECT_FALSE(timer.running);
        EXPECT_EQ(strip.state(), FaderStrip::IDLE);
        // Drops anything heard during the move and release, so the late tick below is checked on
        // its own.
        parent.take();
        timer.advance(500);
        // The timer is stopped, so only this direct call reaches the strip; with the state back at
        // IDLE it must change nothing.
        strip.repeatTick();  // a late tick after the release
        EXPECT_EQ(heard(), std::vector<int>{});
    }
}

TEST_F(GrandMaster, TrackPressJumpsAndDragFollowsThePointerClamped) {
    // value = (194 - y - 16) × max ÷ 118, clamped; the drag keeps the pointer captured.
    struct Case {
        int pressY;
        common::Level atPress;
        int moveY;
        common::Level atMove;
    } cases[] = {
        {100, 5415, 60, MAX},    // 78 rows up; the knob's top at the track's top
        {178, 0, 177, 69},       // the bottom of the travel; one row up
        {150, 1943, -500, MAX},  // far above the strip
        {60, MAX, 900, 0},       // far below
        {120, 4026, 119, 4096},  // a press on the knob (rows 103..135) also jumps
    };
    // Traced with max 8192: a press at row 100 gives 194 - 100 - 16 = 78 rows, and 78 × 8192 ÷ 118
    // = 5415.05, truncated to 5415. Row 177 gives one row, 69.4, so 69. The 16 puts the pointer on
    // the centre of the 32-row knob.
    for (const auto& c : cases) {
        strip.setValue(4096);
        strip.mouseDown({30, c.pressY});
        EXPECT_EQ(strip.state(), FaderStrip::KNOB_DRAGGED);
        EXPECT_EQ(strip.knobLook(), Look::Pressed);
        // x = -200 is far outside the strip, yet the drag still follows the row: the capture, not
        // the hit test, routes these moves.
        strip.mouseMove({-200, c.moveY});
        EXPECT_EQ(heard(), (std::vector<int>{c.atPress, c.atMove})) << c.pressY;
        EXPECT_EQ(strip.value(), c.atMove);
        strip.mouseUp({-200, c.moveY});
        // With the button up the same row no longer drags, so nothing is heard.
        strip.mouseMove({30, c.moveY});  // no button: hover only
        EXPECT_EQ(heard(), std::vector<int>{});
    }
}

TEST_F(GrandMaster, HoverShowsOnlyWithoutAButtonAndLeaveClearsIt) {
    strip.setValue(4096);  // knob rows 103..135
    struct Case {
        Point at;
        int state;
        Cursor cursor;
    } cases[] = {
        {{30, 20}, FaderStrip::UP_ARROW_HOVER, Cursor::Arrow},
        {{30, 200}, FaderStrip::DOWN_ARROW_HOVER, Cursor::Arrow},
        {{30, 110}, FaderStrip::KNOB_HOVER, Cursor::Slider},
        {{30, 60}, FaderStrip::IDLE, Cursor::Slider},  // track above the knob
        {{30, 5}, FaderStrip::IDLE, Cursor::Arrow},    // label
        {{30, 230}, FaderStrip::IDLE, Cursor::Arrow},  // percent text
    };
    // The cursor depends on the part, not on hover: the track shows the slider cursor even above
    // the knob, where no hover state is set.
    for (const auto& c : cases) {
        strip.mouseMove(c.at);
        EXPECT_EQ(strip.state(), c.state) << c.at.y;
        EXPECT_EQ(strip.cursorAt(c.at), c.cursor) << c.at.y;
    }
    strip.mouseMove({30, 20});
    EXPECT_EQ(strip.upArrowLook(), Look::Hover);
    strip.mouseLeave();
    EXPECT_EQ(strip.state(), FaderStrip::IDLE);
    // Pressed outside any part, the pointer passing over an arrow shows nothing.
    strip.mouseDown({30, 5});
    strip.mouseMove({30, 20});
    EXPECT_EQ(strip.state(), FaderStrip::IDLE);
    strip.mouseUp({30, 20});
    EXPECT_EQ(heard(), std::vector<int>{});
}

TEST_F(GrandMaster, WheelMovesThreeStepsPerMessageAndKeysJumpOrStep) {
    struct Case {
        common::Level start;
        int wheel;  // 0: use the key instead
        Key key;
        std::vector<int> heard;
    } cases[] = {
        {4096, 1, Key::Up, {4342}},
        {4096, -2, Key::Up, {3850, 3604}},
        {8000, 3, Key::Up, {MAX}},  // stops at the end of the range
        {100, -1, Key::Up, {0}},
        {4096, 0, Key::PageUp, {MAX}},
        {4096, 0, Key::PageDown, {0}},
        {4096, 0, Key::Up, {4178}},
        {50, 0, Key::Down, {0}},
        {MAX, 0, Key::PageUp, {MAX}},  // reported even when nothing moved
    };
    // Each wheel message moves three steps (246) and is notified on its own: -2 from 4096 gives
    // 3850, then 3604. From 8000, three messages yield a single MAX, because the first one already
    // reaches the end.
    for (const auto& c : cases) {
        strip.setValue(c.start);
        if (c.wheel != 0)
            strip.wheel(c.wheel);
        else
            EXPECT_TRUE(strip.key(c.key));
        EXPECT_EQ(heard(), c.heard) << c.start << " " << c.wheel;
    }
}

TEST_F(GrandMaster, ParentPushesValueAndFocusWithoutNotificationRedrawingOnlyOnChange) {
    int redraws = 0;
    strip.setRedrawHandler([&] { ++redraws; });
    struct Case {
        common::Level set;
        common::Level stored;
        int redraws;
    } cases[] = {{4096, 4096, 1}, {4096, 4096, 1}, {9000, MAX, 2}, {-5, 0, 3}, {0, 0, 3}};
    // 4096 differs from the strip's starting level and counts one redraw, while repeating it
    // counts none. 9000 clamps to MAX and -5 clamps to 0, each a change; the second 0 is not a
    // change.
    for (const auto& c : cases) {
        strip.setValue(c.set);
        EXPECT_EQ(strip.value(), c.stored);
        EXPECT_EQ(redraws, c.redraws) << c.set;
    }
    // Setting focus twice redraws once. Neither the value nor the focus pushed by the parent is
    // echoed back as a notification.
    strip.setFocused(true);
    strip.setFocused(true);
    EXPECT_TRUE(strip.focused());
    EXPECT_EQ(redraws, 4);
    EXPECT_EQ(heard(), std::vector<int>{});
}

TEST(FaderStrip, PercentTextNeverShowsZeroForALevelAboveZero) {
    RecordingListener parent;
    ManualRepeatTimer timer;
    FaderStrip gm{GM, "GM", 60, MAX, parent, timer};
    SubmasterStrip sub{0, 50, MAX, parent, timer};
    struct Case {
        common::Level value;
        const char* text;
    } cases[] = {{0, "0%"},   {1, "1%"},     {81, "1%"},    {82, "1%"},     {163, "1%"},
                 {164, "2%"}, {4096, "50%"}, {8191, "99%"}, {8192, "100%"}, {20000, "100%"}};
    // Percent is level × 100 ÷ 8192 truncated, lifted to 1% for any level above zero: 163 gives
    // 1.99, so 1%, and 164 gives exactly 2%. 20000 is clamped to MAX first, so 100%. Both strip
    // kinds must agree.
    for (const auto& c : cases) {
        gm.setValue(c.value);
        sub.setValue(c.value);
        EXPECT_EQ(gm.percentText(), c.text) << c.value;
        EXPECT_EQ(sub.percentText(), c.text) << c.value;
    }
}

}  // namespace
}  // namespace j4::ui::live
