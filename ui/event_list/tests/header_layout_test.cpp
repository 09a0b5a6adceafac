// The header's hit tests and the tab rule: which tab or check box a click lands on, the
// selected tab's raised frame, and what a click on a tab does in each run state.
#include "ui/event_list/header_layout.h"

#include <gtest/gtest.h>

namespace j4::ui::event_list {
namespace {

TEST(HeaderLayout, ClicksLandOnTabsAndCheckBoxes) {
    struct Case {
        int x, y;
        HeaderHit hit;
    };
    const HeaderHit nothing{};
    const Case cases[] = {
        {0, 0, {HeaderHit::Tab, 0}},
        {104, 46, {HeaderHit::Tab, 0}},
        {105, 0, {HeaderHit::Tab, 1}},
        {419, 10, {HeaderHit::Tab, 3}},
        {420, 10, nothing},  // between the tabs and the transport strip
        {600, 10, nothing},
        {-1, 10, nothing},
        {50, 47, nothing},  // below the header
        {50, -1, nothing},
        // Tab 2's check box: x 221..236, y 25..40.
        {221, 25, {HeaderHit::CheckBox, 2}},
        {236, 40, {HeaderHit::CheckBox, 2}},
        {220, 30, {HeaderHit::Tab, 2}},
        {237, 30, {HeaderHit::Tab, 2}},
        {225, 24, {HeaderHit::Tab, 2}},
        {11, 30, {HeaderHit::CheckBox, 0}},
    };
    for (const Case& c : cases) EXPECT_EQ(hitHeader(c.x, c.y), c.hit) << c.x << "," << c.y;
}

TEST(HeaderLayout, TheSelectedTabIsRaisedAndWider) {
    for (int tab = 0; tab < TAB_COUNT; ++tab) {
        const Box plain = tabFrame(tab, false), raised = tabFrame(tab, true);
        EXPECT_EQ(plain.left, TAB_WIDTH * tab);
        EXPECT_EQ(plain.width(), TAB_WIDTH);
        EXPECT_EQ(raised.width(), TAB_WIDTH + 4);
        EXPECT_EQ(raised.height(), plain.height() + 2);
        EXPECT_EQ(raised.top, plain.top - 2);
        EXPECT_EQ(raised.bottom, HEADER_HEIGHT);
        // The parts lie inside the plain frame.
        const TabParts parts = tabParts(tab);
        EXPECT_TRUE(plain.contains(parts.checkBox.left, parts.checkBox.top));
        EXPECT_TRUE(plain.contains(parts.statePicture.right - 1, parts.statePicture.bottom - 1));
        EXPECT_EQ(parts.statePicture.width(), 16);
        EXPECT_EQ(parts.checkBox.width(), 16);
    }
}

TEST(HeaderLayout, ClickingATab) {
    using common::ClockState;
    struct Case {
        int clicked, selected;
        ClockState state;
        TabSelection result;
    };
    const Case cases[] = {
        {2, 2, ClockState::Recording, {false, false}},  // already selected: nothing at all
        {2, 2, ClockState::Stopped, {false, false}},
        {1, 0, ClockState::Recording, {true, true}},  // recording stops first
        {1, 0, ClockState::Playing, {true, false}},   // playing goes on
        {3, 0, ClockState::Stopped, {true, false}},
        {4, 0, ClockState::Stopped, {false, false}},
        {-1, 0, ClockState::Recording, {false, false}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(selectTab(c.clicked, c.selected, c.state), c.result)
            << c.clicked << " over " << c.selected;
}

}  // namespace
}  // namespace j4::ui::event_list
