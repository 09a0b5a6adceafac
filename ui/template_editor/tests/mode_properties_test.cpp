// The mode dialog's rules: editable columns, the question before deleting pages with
// sub-controls, conversion of the values (510), and the pages rebuilt from the rows.

#include "ui/template_editor/mode_properties.h"

#include <gtest/gtest.h>

#include "common/string_table.h"
#include "show/fader_control.h"

namespace j4::ui::template_editor {
namespace {

// Pages "A" (with a fader), "B" and "C", monitoring.
show::PagedModeControl threePages() {
    // The mode starts monitoring, that is, not active. Only page A has a sub-control, so only
    // deleting A asks.
    show::PagedModeControl mode;
    mode.setActive(false);
    std::vector<show::ModePage> pages(3);
    pages[0].tabText = "A";
    pages[0].rangeHigh = 9;
    pages[0].controls.push_back(std::make_unique<show::FaderControl>());
    pages[1].tabText = "B";
    pages[2].tabText = "C";
    mode.setPages(std::move(pages));
    return mode;
}

TEST(ModeProperties, ActiveChoosesTheEditableColumns) {
    struct Case {
        ModeColumn column;
        bool active, monitoring;
    };
    // The tab text is always editable, the mode value only while active, and the ranges only while
    // monitoring.
    for (const Case& c :
         {Case{ModeColumn::TabText, true, true}, Case{ModeColumn::ModeValue, true, false},
          Case{ModeColumn::RangeLow, false, true}, Case{ModeColumn::RangeHigh, false, true}}) {
        EXPECT_EQ(modeColumnEditable(c.column, true), c.active) << static_cast<int>(c.column);
        EXPECT_EQ(modeColumnEditable(c.column, false), c.monitoring) << static_cast<int>(c.column);
    }
}

TEST(ModeProperties, ConvertsRangesAndRefusesWhatDoesNotComeOutAsZero) {
    struct Case {
        bool active;
        const char *value, *low, *high;
        int refusal;
        uint8_t modeValue, rangeLow, rangeHigh;
    };
    const int refused = common::MSG_MODE_VALUE_INVALID;
    // Percentages are of 255, so 20% and 40% become 51 and 102. A value of 300 in any field is
    // refused, and a refusal leaves the mode still monitoring with its three pages. With the mode
    // active, the typed ranges 5 and 6 still come out as 0, while the mode value 12 is kept and -1
    // becomes 0.
    for (const Case& c :
         {Case{false, "", "-3", "10", 0, 0, 0, 0}, Case{false, "", "300", "10", refused, 0, 0, 0},
          Case{false, "", "10", "300", refused, 0, 0, 0},
          Case{false, "", "10", "-4", refused, 0, 0, 0},
          Case{false, "", "20%", "40%", 0, 0, 51, 102}, Case{true, "300", "", "", refused, 0, 0, 0},
          Case{true, "-1", "5", "6", 0, 0, 0, 0}, Case{true, "12", "5", "6", 0, 12, 0, 0}}) {
        auto mode = threePages();
        ModeForm form = modeForm(mode);
        form.active = c.active;
        form.rows[1].modeValue = c.value;
        form.rows[1].rangeLow = c.low;
        form.rows[1].rangeHigh = c.high;
        const Applied applied = applyMode(form, mode);
        EXPECT_EQ(applied.refusal, c.refusal) << c.value << " " << c.low << " " << c.high;
        if (c.refusal) {
            EXPECT_FALSE(mode.active());
            EXPECT_EQ(mode.pages().size(), 3u);
            continue;
        }
        EXPECT_TRUE(applied.changed);
        EXPECT_EQ(mode.active(), c.active);
        const show::ModePage& page = mode.pages()[1];
        EXPECT_EQ(page.modeValue, c.modeValue) << c.value << " " << c.low << " " << c.high;
        EXPECT_EQ(page.rangeLow, c.rangeLow) << c.value << " " << c.low << " " << c.high;
        EXPECT_EQ(page.rangeHigh, c.rangeHigh) << c.value << " " << c.low << " " << c.high;
    }
}

TEST(ModeProperties, RebuildsPagesInRowOrder) {
    auto mode = threePages();
    ModeForm form = modeForm(mode);
    // deletionAsks is true when a row to delete holds a page with sub-controls; a row index past
    // the end asks nothing.
    EXPECT_TRUE(deletionAsks(form, {0, 2}, mode));
    EXPECT_FALSE(deletionAsks(form, {1, 2}, mode));
    EXPECT_FALSE(deletionAsks(form, {7}, mode));

    // Delete "B", move "A" last, add an empty row (dropped) and a named one.
    form.rows = {form.rows[2], form.rows[0], ModeRow{}, ModeRow{-1, "New", "", "", ""}};
    // Renaming a moved row keeps its page, so A2 still has A's fader and its range high of 9.
    form.rows[1].tabText = "A2";
    // An offset of 900 is stored as 511.
    form.offset = "900";
    ASSERT_EQ(applyMode(form, mode).refusal, 0);
    ASSERT_EQ(mode.pages().size(), 3u);
    EXPECT_EQ(mode.pages()[0].tabText, "C");
    EXPECT_EQ(mode.pages()[1].tabText, "A2");
    EXPECT_EQ(mode.pages()[1].controls.size(), 1u) << "the page keeps its sub-controls";
    EXPECT_EQ(mode.pages()[1].rangeHigh, 9);
    EXPECT_EQ(mode.pages()[2].tabText, "New");
    EXPECT_EQ(mode.channelOffset(), 511);
    // pageShownAfter stays on the given page when it exists and otherwise falls back to the last
    // one, so 5 gives 2 here and 2 gives 0 once a single page is left.
    EXPECT_EQ(pageShownAfter(2, mode), 2);
    EXPECT_EQ(pageShownAfter(5, mode), 2);

    // Every row deleted: one empty page remains.
    form = modeForm(mode);
    form.rows.clear();
    ASSERT_EQ(applyMode(form, mode).refusal, 0);
    ASSERT_EQ(mode.pages().size(), 1u);
    EXPECT_TRUE(mode.pages()[0].controls.empty());
    EXPECT_EQ(pageShownAfter(2, mode), 0);
}

}  // namespace
}  // namespace j4::ui::template_editor
