// The event table's columns, selection masks, drags and autoscroll.

#include <gtest/gtest.h>

#include "ui/event_table/table_columns.h"
#include "ui/event_table/table_selection.h"

namespace j4::ui::event_table {
namespace {

TEST(TableColumns, WidthsMinimumsAndHits) {
    ColumnLayout layout;
    EXPECT_EQ(layout.totalWidth(), 25 + 86 + 120 + 80 + 200 + 300);
    EXPECT_EQ(layout.left(Column::Fade), 111);
    // The marker column keeps 25; others stop at their minimum.
    EXPECT_EQ(layout.resize(Column::Marker, 60), 25);
    EXPECT_EQ(layout.resize(Column::Time, 10), 86);
    EXPECT_EQ(layout.resize(Column::CueNumber, 20), 50);
    EXPECT_EQ(layout.resize(Column::Fade, 5), 18);
    EXPECT_EQ(layout.resize(Column::Comment, 400), 400);
    struct Case {
        int x;
        std::optional<Column> column;
    };
    for (const Case c :
         {Case{-1, std::nullopt}, Case{0, Column::Marker}, Case{24, Column::Marker},
          Case{25, Column::Time}, Case{110, Column::Time}, Case{111, Column::Fade},
          Case{129, Column::CueNumber}, Case{179, Column::CueName}, Case{379, Column::Comment},
          Case{778, Column::Comment}, Case{779, std::nullopt}})
        EXPECT_EQ(layout.columnAt(c.x), c.column) << c.x;
    EXPECT_EQ(rowsOnPage(0), 0);
    EXPECT_EQ(rowsOnPage(37), 3);
    EXPECT_EQ(fullRowsOnPage(37), 2);
    EXPECT_EQ(fullRowsOnPage(5), 1);
}

TEST(TableSelection, ClickMasks) {
    struct Case {
        Column column;
        int mask;
    };
    for (const Case c :
         {Case{Column::Marker, 15}, Case{Column::Time, 1}, Case{Column::Fade, 2},
          Case{Column::CueNumber, 4}, Case{Column::CueName, 4}, Case{Column::Comment, 8}}) {
        const Selection s = Selection::cell(3, c.column);
        EXPECT_EQ(s.mask, c.mask);
        EXPECT_EQ(s.singleCell(), c.mask != 15);
        EXPECT_TRUE(s.contains(3, Column::Marker));
        EXPECT_FALSE(s.contains(4, c.column));
    }
    Selection s{MASK_FADE | MASK_CUE, 2, 4};
    EXPECT_TRUE(s.contains(3, Column::CueName));
    EXPECT_FALSE(s.contains(3, Column::Comment));
    EXPECT_FALSE(s.singleCell());
    s.clear();
    EXPECT_TRUE(s.empty());
}

// Every cell of the drag table, for one row and for several.
TEST(TableSelection, DragMasks) {
    const std::optional<Column> time = Column::Time, fade = Column::Fade, cue = Column::CueName,
                                comment = Column::Comment, beyond = std::nullopt;
    struct Case {
        Column anchor;
        std::optional<Column> pointer;
        int oneRow;
        int severalRows;
    };
    const Case cases[] = {
        {Column::Time, time, 1, 15},       {Column::Time, fade, 15, 15},
        {Column::Time, cue, 15, 15},       {Column::Time, beyond, 15, 15},
        {Column::Fade, time, 15, 15},      {Column::Fade, fade, 2, 2},
        {Column::Fade, cue, 6, 6},         {Column::Fade, comment, 14, 14},
        {Column::CueNumber, time, 15, 15}, {Column::CueNumber, fade, 6, 6},
        {Column::CueNumber, cue, 4, 4},    {Column::CueNumber, beyond, 12, 12},
        {Column::Comment, time, 15, 15},   {Column::Comment, fade, 14, 14},
        {Column::Comment, cue, 12, 12},    {Column::Comment, comment, 8, 8},
        {Column::Marker, fade, 15, 15},    {Column::Marker, beyond, 15, 15},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(dragMask(c.anchor, c.pointer, true, 0), c.oneRow) << int(c.anchor);
        EXPECT_EQ(dragMask(c.anchor, c.pointer, false, 0), c.severalRows) << int(c.anchor);
    }
    // Over the marker column the mask stays as it was.
    EXPECT_EQ(dragMask(Column::Fade, Column::Marker, false, 6), 6);

    // From a Fade cell to a Comment cell over three rows: mask 14 on the three rows.
    DragSelection drag;
    drag.start(5, Column::Fade);
    drag.extend(6, Column::CueNumber);
    drag.extend(7, Column::Comment);
    EXPECT_EQ(drag.selection(), (Selection{14, 5, 7}));
    drag.extend(3, Column::Fade);  // back above the anchor
    EXPECT_EQ(drag.selection(), (Selection{2, 3, 5}));
}

TEST(TableSelection, AutoscrollSteps) {
    struct Case {
        int distance;
        int rows;
    };
    for (const Case c : {Case{0, 1}, Case{29, 1}, Case{30, 2}, Case{59, 2}, Case{60, 4},
                         Case{90, 8}, Case{120, 16}, Case{1'000'000, 1 << 16}})
        EXPECT_EQ(autoscrollRows(c.distance), c.rows) << c.distance;
    // A 180-pixel view holds 10 full rows; scrolling down starts a row below them.
    EXPECT_EQ(autoscrollStep(-1, 180), -1);
    EXPECT_EQ(autoscrollStep(-65, 180), -4);
    EXPECT_EQ(autoscrollStep(0, 180), 0);
    EXPECT_EQ(autoscrollStep(198, 180), 0);
    EXPECT_EQ(autoscrollStep(199, 180), 1);
    EXPECT_EQ(autoscrollStep(260, 180), 4);
    // Scrolling stops at the list's ends, whatever the step.
    EXPECT_EQ(scrolledTop(5, -(1 << 16), 100, 10), 0);
    EXPECT_EQ(scrolledTop(5, 1 << 16, 100, 10), 90);
    EXPECT_EQ(scrolledTop(0, 3, 4, 10), 0);
    EXPECT_EQ(scrolledTop(80, int64_t{1} << 40, 100'000, 10), 99'990);
}

TEST(TableSelection, KeepingRowsInView) {
    EXPECT_EQ(topShowing(15, 10, 100, 10), 10);
    EXPECT_EQ(topShowing(20, 10, 100, 10), 11);
    EXPECT_EQ(topShowing(3, 10, 100, 10), 3);
    EXPECT_EQ(topShowing(99, 0, 100, 10), 90);
    // After a delete, a first row off the page appears a third of a page down.
    EXPECT_EQ(topAfterDelete(50, 0, 100, 30), 40);
    EXPECT_EQ(topAfterDelete(5, 0, 100, 30), 0);
    EXPECT_EQ(topAfterDelete(95, 0, 100, 30), 70);
    EXPECT_EQ(topAfterDelete(2, 0, 10, 30), 0);
}

}  // namespace
}  // namespace j4::ui::event_table
