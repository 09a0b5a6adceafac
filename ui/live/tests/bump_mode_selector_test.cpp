/*
 * Tests BumpModeSelector at the console's 90 by 94 size with a recording parent: where its buttons
 * and labels lie, how clicks and menu commands select a mode and report only real changes, and how
 * hover follows the pointer. The cases in each test run in order on the same selector, so each
 * starts from the mode the one before it left.
 */
#include "ui/live/bump_mode_selector.h"

#include <gtest/gtest.h>

#include "ui/live/tests/fakes.h"

namespace j4::ui::live {
namespace {

using testing::RecordingListener;

struct Selector : ::testing::Test {
    RecordingListener parent;
    BumpModeSelector selector{BUMP_MODE_CONTROL, 90, 94, parent};  // the console's size
};

TEST_F(Selector, ButtonsAndLabelsArePercentagesOfTheControl) {
    struct Case {
        BumpMode mode;
        Rect button, label;
        const char* text;
    } cases[] = {
        {BumpMode::Flash, {9, 0, 36, 27}, {45, 1, 90, 13}, "Flash"},
        {BumpMode::Latch, {9, 31, 36, 58}, {45, 32, 90, 44}, "Latch"},
        {BumpMode::Solo, {9, 62, 36, 89}, {45, 63, 90, 75}, "Solo"},
    };
    // Buttons span x 9..36 and labels x 45..90; each label starts one row below its button's top
    // and is 12 rows high.
    for (const auto& c : cases) {
        EXPECT_EQ(selector.buttonRect(c.mode), c.button);
        EXPECT_EQ(selector.labelRect(c.mode), c.label);
        EXPECT_STREQ(selector.labelText(c.mode), c.text);
    }
}

TEST_F(Selector, AClickOnAButtonOrItsLabelSelectsReportingOnlyAChange) {
    struct Case {
        Point at;
        BumpMode mode;
        int pressedState;
        std::vector<Notification> heard;
    } cases[] = {
        {{20, 40}, BumpMode::Latch, BumpModeSelector::LATCH_PRESSED, {{1225, 2, 0}}},
        {{60, 70}, BumpMode::Solo, BumpModeSelector::SOLO_PRESSED, {{1225, 3, 0}}},
        {{20, 70}, BumpMode::Solo, BumpModeSelector::SOLO_PRESSED, {}},  // already selected
        {{40, 29}, BumpMode::Solo, BumpModeSelector::IDLE, {}},          // between parts
        {{89, 5}, BumpMode::Flash, BumpModeSelector::FLASH_PRESSED, {{1225, 1, 0}}},
    };
    // In order: (20, 40) is in Latch's button, (60, 70) in Solo's label, (40, 29) in the gap
    // between Flash's and Latch's buttons, and (89, 5) in Flash's label, whose right edge 90 is
    // exclusive.
    for (const auto& c : cases) {
        selector.mouseDown(c.at);
        EXPECT_EQ(selector.mode(), c.mode) << c.at.x << "," << c.at.y;
        EXPECT_EQ(selector.state(), c.pressedState);
        EXPECT_EQ(parent.take(), c.heard) << c.at.x << "," << c.at.y;
        EXPECT_EQ(selector.buttonLook(c.mode),
                  c.pressedState == BumpModeSelector::IDLE ? Look::Normal : Look::Pressed);
        // The selected mode stays lit whether or not the click pressed a part.
        EXPECT_TRUE(selector.lit(c.mode));
        selector.mouseUp(c.at);
        EXPECT_EQ(selector.state(), BumpModeSelector::IDLE);
    }
}

TEST_F(Selector, MenuCommandsSelectAsAClickAndTheCurrentItemIsChecked) {
    struct Case {
        int command;
        bool accepted;
        BumpMode mode;
        std::vector<Notification> heard;
    } cases[] = {
        {40119, true, BumpMode::Latch, {{1225, 2, 0}}},
        {40119, true, BumpMode::Latch, {}},
        {40120, true, BumpMode::Solo, {{1225, 3, 0}}},
        {40117, false, BumpMode::Solo, {}},
        {40121, false, BumpMode::Solo, {}},
        {40118, true, BumpMode::Flash, {{1225, 1, 0}}},
    };
    // 40119 comes twice: the second is accepted but reports nothing; 40117 is only the menu base
    // and 40121 lies past Solo, so both are refused and leave Solo selected.
    for (const auto& c : cases) {
        EXPECT_EQ(selector.command(c.command), c.accepted) << c.command;
        EXPECT_EQ(selector.mode(), c.mode);
        EXPECT_EQ(parent.take(), c.heard) << c.command;
        // With Flash selected, item 40117 + 1 = 40118 is checked and the other two are not.
        for (int item = 40118; item <= 40120; ++item)
            EXPECT_EQ(selector.menuItemChecked(item), item == 40117 + static_cast<int>(c.mode));
    }
}

TEST_F(Selector, HoverShowsWithoutAButtonAndLeaveClearsIt) {
    struct Case {
        Point at;
        int state;
    } cases[] = {{{20, 10}, BumpModeSelector::FLASH_HOVER},
                 {{60, 40}, BumpModeSelector::LATCH_HOVER},
                 {{20, 80}, BumpModeSelector::SOLO_HOVER},
                 {{60, 90}, BumpModeSelector::IDLE}};
    for (const auto& c : cases) {
        selector.mouseMove(c.at);
        EXPECT_EQ(selector.state(), c.state);
    }
    selector.mouseMove({20, 10});
    EXPECT_EQ(selector.buttonLook(BumpMode::Flash), Look::Hover);
    selector.mouseLeave();
    EXPECT_EQ(selector.state(), BumpModeSelector::IDLE);
    // A press on no part leaves the state idle, and moving over Flash while the button is held
    // shows no hover.
    selector.mouseDown({60, 90});
    selector.mouseMove({20, 10});
    EXPECT_EQ(selector.state(), BumpModeSelector::IDLE);
}

}  // namespace
}  // namespace j4::ui::live
