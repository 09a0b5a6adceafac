// The face's toolkit-free rules: control states, meters, repeat amounts, the modifier
// rule, the fader buttons, label texts, unshifted keys and the key repeat users.

#include <gtest/gtest.h>

#include <QtCore/qnamespace.h>
#include <string>
#include <vector>

#include "panel/face/control_state.h"
#include "panel/face/fader_buttons.h"
#include "panel/face/label_text.h"
#include "panel/face/meter_rules.h"
#include "panel/face/modifier_rule.h"
#include "panel/face/panel_keys.h"
#include "panel/face/repeat_rules.h"

namespace j4::panel::face {
namespace {

// A held mouse or a held key gives Pressed. Hover needs the pointer over the control with no mouse
// button down anywhere; otherwise the state is Idle.
TEST(ControlStateTest, PressedBeforeHoverAndNoHoverWhileAButtonIsDown) {
    struct Case {
        ControlInput in;
        ControlState expected;
    };
    // A held key stays Pressed even while another mouse button is down, but the pointer over a
    // control with a button down gives Idle, not Hover.
    const Case cases[] = {
        {{}, ControlState::Idle},
        {{.mouseOver = true}, ControlState::Hover},
        {{.mouseOver = true, .anyMouseButtonDown = true}, ControlState::Idle},
        {{.mouseHeld = true, .anyMouseButtonDown = true}, ControlState::Pressed},
        {{.mouseHeld = true, .mouseOver = true}, ControlState::Pressed},
        {{.keyHeld = true}, ControlState::Pressed},
        {{.keyHeld = true, .mouseOver = true}, ControlState::Pressed},
        {{.keyHeld = true, .anyMouseButtonDown = true}, ControlState::Pressed},
    };
    for (const Case& c : cases) {
        // Prints the four flags as 0/1 digits, so a failing row can be told apart.
        SCOPED_TRACE(::testing::Message() << c.in.mouseHeld << c.in.keyHeld << c.in.mouseOver
                                          << c.in.anyMouseButtonDown);
        EXPECT_EQ(controlState(c.in), c.expected);
    }
}

// Rounds to the nearest multiple of 5, with halves going up (2.5 to 5, 97.5 to 100), and clamps to
// 0..100; NaN gives 0. The index is step / 5, so 0..20.
TEST(MeterRulesTest, StepsRoundToTheNearestFive) {
    struct Case {
        double percent;
        int step;
    };
    const Case cases[] = {{0, 0},    {2.49, 0},   {2.5, 5},         {7.4, 5},
                          {7.5, 10}, {97.49, 95}, {97.5, 100},      {100, 100},
                          {-3, 0},   {140, 100},  {std::nan(""), 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.percent);
        EXPECT_EQ(meterStep(c.percent), c.step);
        EXPECT_EQ(meterIndex(c.percent), c.step / 5);
    }
}

// The level is read against 8192 for full and clamped above, so 4096 is 50. The speed runs
// linearly from 2 (full) to 500 (empty): (500 - 251) / (500 - 2) = 0.5 gives 50, and 1 clamps to
// 100.
TEST(MeterRulesTest, ValuesInPercent) {
    EXPECT_DOUBLE_EQ(levelPercent(0), 0);
    EXPECT_DOUBLE_EQ(levelPercent(4096), 50);
    EXPECT_DOUBLE_EQ(levelPercent(8192), 100);
    EXPECT_DOUBLE_EQ(levelPercent(9000), 100);
    EXPECT_DOUBLE_EQ(amountPercent(0.37), 37);
    // A chaser's speed: the fastest fills the meter, the slowest empties it.
    EXPECT_DOUBLE_EQ(speedPercent(2), 100);
    EXPECT_DOUBLE_EQ(speedPercent(500), 0);
    EXPECT_DOUBLE_EQ(speedPercent(251), 50);
    EXPECT_DOUBLE_EQ(speedPercent(1), 100);
}

// Repeat counts 1 to 5 give one unit and one tick. From 6 they give 2 and 2, from 11 they give 4
// and 5, and from 16 on they stay at 6 and 10.
TEST(RepeatRulesTest, UnitsGrowWithTheRepeatCount) {
    struct Case {
        int n;
        int level;
        int speed;
    };
    const Case cases[] = {{1, 1, 1},  {5, 1, 1},  {6, 2, 2},   {10, 2, 2},
                          {11, 4, 5}, {15, 4, 5}, {16, 6, 10}, {500, 6, 10}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.n);
        EXPECT_EQ(levelRepeatUnits(c.n), c.level);
        EXPECT_EQ(speedRepeatTicks(c.n), c.speed);
    }
}

// add() reports true only for the first user, which is when the timer starts. remove() reports
// true only when the last user goes, which is when it stops. A remove with no users reports false
// and leaves the count at 0.
TEST(RepeatRulesTest, KeyRepeatUsersStartAndStopTheTimerOnce) {
    RepeatUsers users;
    EXPECT_FALSE(users.remove());  // a release without a press
    EXPECT_EQ(users.count(), 0);
    EXPECT_TRUE(users.add());
    EXPECT_FALSE(users.add());
    EXPECT_FALSE(users.remove());
    EXPECT_TRUE(users.remove());
    EXPECT_EQ(users.count(), 0);
}

// Shift wins over Ctrl, and Ctrl wins over Alt. The level rates work out to 8192 / 50 = 163.84,
// 8192 / 100 = 81.92 and 8192 / 150, with the sign taken from the direction. With no modifier the
// rate is 0.
TEST(ModifierRuleTest, ShiftBeforeCtrlBeforeAlt) {
    struct Case {
        Modifiers m;
        RateModifier expected;
    };
    const Case cases[] = {
        {{}, RateModifier::None},
        {{.alt = true}, RateModifier::Alt},
        {{.ctrl = true, .alt = true}, RateModifier::Ctrl},
        {{.shift = true, .ctrl = true, .alt = true}, RateModifier::Shift},
        {{.shift = true, .alt = true}, RateModifier::Shift},
    };
    for (const Case& c : cases) EXPECT_EQ(rateModifier(c.m), c.expected);
    EXPECT_DOUBLE_EQ(rateFor(LEVEL_RATES, RateModifier::Shift, Direction::Up), 163.84);
    EXPECT_DOUBLE_EQ(rateFor(LEVEL_RATES, RateModifier::Ctrl, Direction::Down), -81.92);
    EXPECT_DOUBLE_EQ(rateFor(LEVEL_RATES, RateModifier::Alt, Direction::Up), 8192.0 / 150);
    EXPECT_DOUBLE_EQ(rateFor(RANDOM_AMOUNT_RATES, RateModifier::Alt, Direction::Down), -0.1);
    EXPECT_DOUBLE_EQ(rateFor(LEVEL_RATES, RateModifier::None, Direction::Up), 0);
}

// A fader that records the calls the buttons make.
struct FakeFader {
    // Each call is recorded as a string, so a whole sequence of calls can be compared in one
    // expectation. std::to_string(bool) writes 1 or 0.
    std::vector<std::string> calls;
    void up(bool stop, int n) {
        calls.push_back("up " + std::to_string(stop) + " " + std::to_string(n));
    }
    void down(bool stop, int n) {
        calls.push_back("down " + std::to_string(stop) + " " + std::to_string(n));
    }
    void full() { calls.push_back("full"); }
    void off() { calls.push_back("off"); }
    // The rate is stored times 100 and truncated, so 163.84 is recorded as "rate 16384" and 8192 /
    // 150 as "rate 5461".
    void setRate(double r) { calls.push_back("rate " + std::to_string(static_cast<int>(r * 100))); }
};

// Without a modifier, Up and Down take one step with stop set and report that they repeat, while
// Full and Off act once. With any modifier, every button starts a rate instead. Full counts as up
// and Off as down, so Shift+Off is -16384.
TEST(FaderButtonsTest, PlainStepsRepeatAndModifiersStartRates) {
    struct Case {
        FaderButton b;
        Modifiers m;
        std::string call;
        bool repeats;
    };
    const Case cases[] = {
        {FaderButton::Up, {}, "up 1 1", true},
        {FaderButton::Down, {}, "down 1 1", true},
        {FaderButton::Full, {}, "full", false},
        {FaderButton::Off, {}, "off", false},
        {FaderButton::Up, {.shift = true}, "rate 16384", false},
        {FaderButton::Down, {.ctrl = true}, "rate -8192", false},
        {FaderButton::Full, {.alt = true}, "rate 5461", false},
        {FaderButton::Off, {.shift = true, .alt = true}, "rate -16384", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.call);
        FakeFader f;
        EXPECT_EQ(pressFaderButton(f, c.b, c.m), c.repeats);
        EXPECT_EQ(f.calls, std::vector<std::string>{c.call});
    }
}

// Repeats pass stop false, so a running rate is not stopped, with a size from levelRepeatUnits:
// repeat 12 steps 4 units. Full and Off record nothing.
TEST(FaderButtonsTest, RepeatsStepWithoutStoppingARate) {
    FakeFader f;
    repeatFaderButton(f, FaderButton::Up, 1);
    repeatFaderButton(f, FaderButton::Down, 12);
    repeatFaderButton(f, FaderButton::Full, 3);  // Full and Off do not repeat
    EXPECT_EQ(f.calls, (std::vector<std::string>{"up 0 1", "down 0 4"}));
}

// Percentages always carry one decimal, and numbers are printed plainly, with no grouping.
TEST(LabelTextTest, Texts) {
    EXPECT_EQ(percentText(100), "100.0%");
    EXPECT_EQ(percentText(0), "0.0%");
    EXPECT_EQ(percentText(33.333), "33.3%");
    EXPECT_EQ(numberText(0), "0");
    EXPECT_EQ(numberText(-12), "-12");
    EXPECT_EQ(numberText(1234), "1234");
}

// A shifted symbol becomes the code of its plain key, such as '>' to '.', '#' to '3' and Backtab
// to Tab. Keys that are already plain come back unchanged.
TEST(PanelKeysTest, ShiftedKeysBecomeTheirPlainKeys) {
    struct Case {
        int key;
        int expected;
    };
    const Case cases[] = {
        {Qt::Key_Greater, Qt::Key_Period}, {Qt::Key_Less, Qt::Key_Comma},
        {Qt::Key_Backtab, Qt::Key_Tab},    {Qt::Key_NumberSign, Qt::Key_3},
        {Qt::Key_Plus, Qt::Key_Equal},     {Qt::Key_BraceRight, Qt::Key_BracketRight},
        {Qt::Key_Period, Qt::Key_Period},  {Qt::Key_U, Qt::Key_U},
        {Qt::Key_F5, Qt::Key_F5}};
    for (const Case& c : cases) EXPECT_EQ(baseKey(c.key), c.expected) << c.key;
}

}  // namespace
}  // namespace j4::panel::face
