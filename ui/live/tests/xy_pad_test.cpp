#include "ui/live/xy_pad.h"

#include <gtest/gtest.h>

#include "ui/live/tests/fakes.h"

namespace j4::ui::live {
namespace {

using testing::ManualRepeatTimer;
using testing::RecordingListener;

constexpr common::Level MAX = common::FULL_LEVEL;
using Column = XYPad::Column;
using Side = XYPad::Side;

struct Pad : ::testing::Test {
    Pad() {
        timer.tick = [this] { pad.repeatTick(); };
    }
    // Puts the knobs at x and y without telling anyone.
    void knobsAt(common::Level x, common::Level y) { pad.setLevels(x, MAX - y); }
    // The (x, y) pairs the parent heard since the last call, checking the message form.
    std::vector<std::pair<int, int>> heard() {
        std::vector<std::pair<int, int>> xy;
        for (const Notification& n : parent.take()) {
            EXPECT_EQ(n.control, XY_PAD_CONTROL);
            xy.emplace_back(n.wparam, MAX - n.lparam);
        }
        return xy;
    }

    RecordingListener parent;
    ManualRepeatTimer timer;
    XYPad pad{XY_PAD_CONTROL, MAX, parent, timer};
};

TEST_F(Pad, ColumnsArrowsTracksAndStatusLinesSitAtFixedPixels) {
    struct Case {
        Rect actual;
        Rect expected;
    } cases[] = {
        {pad.labelRect(Side::X), {4, 0, 54, 16}},
        {pad.labelRect(Side::Y), {94, 0, 144, 16}},
        {pad.upArrowRect(Column::X), {4, 16, 54, 44}},
        {pad.upArrowRect(Column::Middle), {54, 16, 94, 44}},
        {pad.downArrowRect(Column::Y), {94, 194, 144, 222}},
        {pad.downArrowRect(Column::Middle), {54, 194, 94, 222}},
        {pad.trackRect(Side::X), {4, 44, 54, 194}},
        {pad.trackRect(Side::Y), {94, 44, 144, 194}},
        {pad.bandAreaRect(), {54, 44, 94, 194}},
        {pad.statusRect(Side::X, 0), {4, 219, 74, 232}},
        {pad.statusRect(Side::Y, 0), {74, 219, 144, 232}},
        {pad.statusRect(Side::X, 3), {4, 258, 74, 271}},
        {pad.statusRect(Side::Y, 3), {74, 258, 144, 271}},
        {pad.statusRect(Side::Y, 4), {}},
    };
    for (size_t i = 0; i < std::size(cases); ++i)
        EXPECT_EQ(cases[i].actual, cases[i].expected) << "case " << i;
    EXPECT_STREQ(pad.labelText(Side::X), "X");
    EXPECT_STREQ(pad.labelText(Side::Y), "Y");

    // Knobs and the band between them, 3 rows inside each knob.
    knobsAt(MAX, 0);
    EXPECT_EQ(pad.knobRect(Side::X), (Rect{4, 44, 54, 76}));
    EXPECT_EQ(pad.knobRect(Side::Y), (Rect{94, 162, 144, 194}));
    EXPECT_EQ(pad.band(), (std::array<Point, 4>{Point{54, 47}, {94, 165}, {94, 191}, {54, 73}}));
}

TEST_F(Pad, PressTestsRunInOrderAndEveryChangeIsReported) {
    const common::Level x0 = 4096, y0 = 2048;  // knob bottoms 135 and 165
    struct Case {
        Point at;
        int state;
        std::vector<std::pair<int, int>> heard;
        bool repeats;
    } cases[] = {
        {{10, 20}, XYPad::X_UP_PRESSED, {{4178, 2048}}, true},
        {{10, 200}, XYPad::X_DOWN_PRESSED, {{4014, 2048}}, true},
        {{10, 100}, XYPad::X_KNOB_DRAGGED, {{5415, 2048}}, false},
        {{100, 20}, XYPad::Y_UP_PRESSED, {{4096, 2130}}, true},
        {{100, 200}, XYPad::Y_DOWN_PRESSED, {{4096, 1966}}, true},
        {{100, 100}, XYPad::Y_KNOB_DRAGGED, {{4096, 5415}}, false},
        {{70, 20}, XYPad::MIDDLE_UP_PRESSED, {{4178, 2130}}, true},
        {{70, 200}, XYPad::MIDDLE_DOWN_PRESSED, {{4014, 1966}}, true},
        // Anywhere in the band area, not only on the band: the band jumps to the pointer.
        {{74, 100}, XYPad::BAND_DRAGGED, {{6456, 4408}}, false},
        {{10, 5}, XYPad::IDLE, {}, false},    // label
        {{10, 240}, XYPad::IDLE, {}, false},  // status lines
    };
    for (const auto& c : cases) {
        knobsAt(x0, y0);
        timer.running = false;
        pad.mouseDown(c.at);
        EXPECT_EQ(pad.state(), c.state) << c.at.x << "," << c.at.y;
        EXPECT_EQ(heard(), c.heard) << c.at.x << "," << c.at.y;
        EXPECT_EQ(timer.running, c.repeats) << c.at.x << "," << c.at.y;
        pad.mouseUp(c.at);
        EXPECT_EQ(pad.state(), XYPad::IDLE);
        EXPECT_FALSE(timer.running);
    }
}

TEST_F(Pad, HeldArrowRepeatsAfter500MsEvery50Ms) {
    knobsAt(1000, 1000);
    pad.mouseDown({70, 20});
    EXPECT_EQ(timer.firstDelay, 500);
    EXPECT_EQ(timer.period, 50);
    parent.take();
    timer.advance(499);
    EXPECT_TRUE(heard().empty());
    timer.advance(51);
    EXPECT_EQ(heard(), (std::vector<std::pair<int, int>>{{1164, 1164}, {1246, 1246}}));
    pad.mouseUp({70, 20});
    timer.advance(500);
    pad.repeatTick();
    EXPECT_TRUE(heard().empty());
}

TEST_F(Pad, KnobDraggedPastTheTrackEndsGivesExactlyTheEnd) {
    struct Case {
        Point press;
        int moveY;
        common::Level x, y;
        int lparam;
    } cases[] = {
        {{10, 150}, -300, MAX, 2048, MAX - 2048},
        {{10, 150}, 600, 0, 2048, MAX - 2048},
        {{100, 150}, -300, 4096, MAX, 0},  // the Y layer at 0
        {{100, 150}, 600, 4096, 0, MAX},
    };
    for (const auto& c : cases) {
        knobsAt(4096, 2048);
        pad.mouseDown(c.press);
        parent.take();
        pad.mouseMove({c.press.x + 300, c.moveY});
        EXPECT_EQ(parent.take(), (std::vector<Notification>{{XY_PAD_CONTROL, c.x, c.lparam}}));
        EXPECT_EQ(pad.y(), c.y);
        pad.mouseUp({0, 0});
    }
}

TEST_F(Pad, BandDragKeepsTheSlopeOrPivotsAboutTheKnobAtTheEnd) {
    struct Case {
        const char* name;
        common::Level x, y;
        Point pointer;
        common::Level newX, newY;
    } cases[] = {
        // Slope kept: X bottom 135 -> 101, y moves by exactly as much as x did.
        {"parallel", 4096, 2048, {74, 100}, 6456, 4408},
        // Y at the top, pointer higher than the slope allows: the band turns about the Y
        // knob's centre (row 60); the X centre lands on the line through the pointer.
        {"pivot about Y", 4096, MAX, {74, 80}, 5415, MAX},
        // X at the top: the band turns about the X knob's centre instead.
        {"pivot about X", MAX, 4096, {74, 70}, MAX, 6803},
        // The pointer past the right edge: px is clamped, its divisor taken as 1.
        {"pivot at the edge", 4096, MAX, {120, 50}, MAX, MAX},
        // The pointer far below: py is clamped to the band area.
        {"below", 4096, 4096, {74, 500}, 0, 0},
    };
    for (const auto& c : cases) {
        knobsAt(c.x, c.y);
        pad.mouseDown({74, 60});  // inside the band area
        pad.mouseMove({74, 60});
        knobsAt(c.x, c.y);  // the press moved the band; start the case afresh
        parent.take();
        pad.mouseMove(c.pointer);
        EXPECT_EQ(heard(), (std::vector<std::pair<int, int>>{{c.newX, c.newY}})) << c.name;
        pad.mouseUp(c.pointer);
    }
}

TEST_F(Pad, BandHoverFollowsTheSlantedOutline) {
    knobsAt(MAX, 0);  // band from (54, 47..73) to (94, 165..191); at x 74: rows 106..132
    struct Case {
        Point at;
        int state;
    } cases[] = {
        {{74, 105}, XYPad::IDLE},           {{74, 106}, XYPad::BAND_HOVER},
        {{74, 131}, XYPad::BAND_HOVER},     {{74, 132}, XYPad::IDLE},
        {{54, 47}, XYPad::BAND_HOVER},      {{93, 180}, XYPad::BAND_HOVER},
        {{10, 20}, XYPad::X_UP_HOVER},      {{100, 20}, XYPad::Y_UP_HOVER},
        {{70, 20}, XYPad::MIDDLE_UP_HOVER}, {{10, 200}, XYPad::X_DOWN_HOVER},
        {{100, 200}, XYPad::Y_DOWN_HOVER},  {{70, 200}, XYPad::MIDDLE_DOWN_HOVER},
        {{10, 60}, XYPad::X_KNOB_HOVER},    {{100, 180}, XYPad::Y_KNOB_HOVER},
        {{10, 120}, XYPad::IDLE},  // X track below its knob
    };
    for (const auto& c : cases) {
        pad.mouseMove(c.at);
        EXPECT_EQ(pad.state(), c.state) << c.at.x << "," << c.at.y;
    }
    pad.mouseMove({74, 120});
    EXPECT_EQ(pad.bandLook(), Look::Hover);
    pad.mouseLeave();
    EXPECT_EQ(pad.state(), XYPad::IDLE);
    // Off the band but in its area a press still drags the band.
    pad.mouseDown({74, 60});
    EXPECT_EQ(pad.bandLook(), Look::Pressed);
    EXPECT_EQ(parent.take().size(), 1u);
}

TEST_F(Pad, WheelAndKeysMoveBothKnobsEachClamped) {
    struct Case {
        common::Level x, y;
        int wheel;  // 0: the key instead
        Key key;
        std::vector<std::pair<int, int>> heard;
    } cases[] = {
        {4096, 2048, 1, Key::Up, {{4342, 2294}}},
        {4096, 100, -1, Key::Up, {{3850, 0}}},
        {8100, 100, 2, Key::Up, {{MAX, 346}, {MAX, 592}}},
        {4096, 2048, 0, Key::PageUp, {{MAX, MAX}}},
        {4096, 2048, 0, Key::PageDown, {{0, 0}}},
        {4096, 8150, 0, Key::Up, {{4178, MAX}}},
        {50, 2048, 0, Key::Down, {{0, 1966}}},
    };
    for (const auto& c : cases) {
        knobsAt(c.x, c.y);
        if (c.wheel != 0)
            pad.wheel(c.wheel);
        else
            EXPECT_TRUE(pad.key(c.key));
        EXPECT_EQ(heard(), c.heard) << c.x << "," << c.y << " " << c.wheel;
    }
}

TEST_F(Pad, LevelsComeInSilentlyAndStatusLinesRoundWithoutHidingALevel) {
    pad.setLevels(1000, 3000);
    EXPECT_EQ(pad.x(), 1000);
    EXPECT_EQ(pad.y(), MAX - 3000);
    EXPECT_EQ(pad.yLevel(), 3000);
    pad.setLevels(-4, 90000);
    EXPECT_EQ(pad.x(), 0);
    EXPECT_EQ(pad.y(), 0);
    EXPECT_TRUE(parent.take().empty());

    // level × 100 ÷ max + 0.5 truncated, and 1 for a level that rounds to 0.
    struct Case {
        common::CueNumber cue;
        common::Level level;
        const char* text;
    } cases[] = {{0, 0, "0 - 0%"},       {7, 1, "7 - 1%"},        {7, 40, "7 - 1%"},
                 {7, 41, "7 - 1%"},      {7, 4055, "7 - 49%"},    {7, 4056, "7 - 50%"},
                 {12, 8151, "12 - 99%"}, {12, 8152, "12 - 100%"}, {3, 123, "3 - 2%"}};
    for (const auto& c : cases) {
        ASSERT_TRUE(pad.setStatus(2, c.cue, c.level, c.cue, c.level));
        EXPECT_EQ(pad.statusText(Side::X, 2), c.text);
        EXPECT_EQ(pad.statusText(Side::Y, 2), c.text);
    }
    ASSERT_TRUE(pad.setStatus(1, 5, 0, 6, MAX));
    EXPECT_EQ(pad.statusText(Side::X, 1), "5 - 0%");
    EXPECT_EQ(pad.statusText(Side::Y, 1), "6 - 100%");
    EXPECT_EQ(pad.statusText(Side::X, 0), "0 - 0%");
    EXPECT_FALSE(pad.setStatus(4, 1, 1, 1, 1));
    EXPECT_FALSE(pad.setStatus(-1, 1, 1, 1, 1));
    EXPECT_EQ(pad.statusText(Side::X, 4), "");

    EXPECT_EQ(pad.currentList(), 0);
    EXPECT_TRUE(pad.setCurrentList(3));
    EXPECT_FALSE(pad.setCurrentList(4));
    EXPECT_EQ(pad.currentList(), 3);
}

}  // namespace
}  // namespace j4::ui::live
