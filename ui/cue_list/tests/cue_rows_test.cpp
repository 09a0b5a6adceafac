// The Cue List's table rules without the toolkit: where the cells are, how keys move
// the view and the cell editor, what clicks and drags select, how the drag scrolls and
// where the view lands after a delete.

#include "ui/cue_list/cue_rows.h"

#include <gtest/gtest.h>

#include <string>

namespace j4::ui::cue_list {
namespace {

using enum Column;
// Selection modes, named apart from the columns of the same names.
constexpr SelectionMode NameCell = SelectionMode::Name;
constexpr SelectionMode DescriptionCell = SelectionMode::Description;
constexpr SelectionMode Rows = SelectionMode::Rows;

// 100 Cues in a view of exactly 10 rows (180 pixels).
CueRows table(int rows = 100, int top = 0) {
    CueRows t;
    t.setViewHeight(10 * ROW_HEIGHT);
    t.setRowCount(rows);
    // Scrolls last: scrollTo clamps to maxTopRow, which needs the view height and row count
    // already set.
    t.scrollTo(top);
    return t;
}

// Points inside a cell: x in the column, y in the row (rows' area of the view at top 0).
int xIn(Column c) {
    // Uses a fresh table's column edges, so these points hold only while the default widths stand;
    // 3 pixels in keeps the point off the edge.
    return CueRows{}.columnLeft(c) + 3;
}
int yIn(int viewRow) {
    // 5 pixels down keeps the point inside the row: yIn(3) is 59, which lies in row 23 when the
    // top row is 20.
    return viewRow * ROW_HEIGHT + 5;
}

TEST(CueRowsGeometry, ColumnsRowsAndCells) {
    CueRows t = table(100, 20);
    struct Case {
        int x;
        std::optional<Column> column;
    };
    // Default edges: Marker 0 to 24, Number 25 to 124, Name 125 to 324, Description 325 to 724;
    // left of 0 or from 725 on is no column.
    for (const Case& c : {Case{-1, std::nullopt}, Case{0, Marker}, Case{24, Marker},
                          Case{25, Number}, Case{124, Number}, Case{125, Name}, Case{324, Name},
                          Case{325, Description}, Case{724, Description}, Case{725, std::nullopt}})
        EXPECT_EQ(t.columnAt(c.x), c.column) << "x " << c.x;

    struct RowCase {
        int y;
        std::optional<int> row;
    };
    // With top row 20, y counts from the first visible row at 18 pixels a row, and rows below the
    // view still resolve: 1439 is 79 rows down, row 99, while 1440 would be row 100, past the last
    // Cue.
    for (const RowCase& c :
         {RowCase{-1, std::nullopt}, RowCase{0, 20}, RowCase{17, 20}, RowCase{18, 21},
          RowCase{179, 29}, RowCase{1439, 99}, RowCase{1440, std::nullopt}})
        EXPECT_EQ(t.rowAt(c.y), c.row) << "y " << c.y;

    // Cell y is relative to the top row: row 22 is two rows down (36), and row 19, above the view,
    // gets a negative y.
    EXPECT_EQ(t.cellRect(22, Description), (CellRect{325, 36, 400, ROW_HEIGHT}));
    EXPECT_EQ(t.cellRect(19, Name), (CellRect{125, -18, 200, ROW_HEIGHT}));
    EXPECT_EQ(t.contentWidth(), 725);
}

TEST(CueRowsGeometry, ColumnWidthsRefuseTheMarkerAndTinyWidths) {
    CueRows t;
    // Each refused resize leaves the widths as they were, which the unchanged content width shows.
    EXPECT_FALSE(t.resizeColumn(Marker, 40));
    EXPECT_FALSE(t.resizeColumn(Name, MIN_COLUMN_WIDTH - 1));
    EXPECT_FALSE(t.resizeColumn(static_cast<Column>(7), 50));
    EXPECT_EQ(t.contentWidth(), 725);
    EXPECT_TRUE(t.resizeColumn(Name, 50));
    // Shrinking Name to 50 pulls Description's left edge from 325 to 175, so x 200 now falls in
    // Description.
    EXPECT_EQ(t.columnLeft(Description), 175);
    EXPECT_EQ(t.columnAt(200), Description);
}

TEST(CueRowsGeometry, PagesAndTheLastPage) {
    struct Case {
        int rows, viewPixels, pageRows, maxTop, visibleEndAtMax;
    };
    for (const Case& c : {
             // pageRows counts whole rows (189 / 18 is 10), maxTopRow is rows minus pageRows but
             // not below 0, and visibleEnd is the top plus pageRows capped at the row count.
             Case{100, 180, 10, 90, 100},
             Case{100, 189, 10, 90, 100},  // a cut row at the bottom is drawn, not counted
             Case{5, 180, 10, 0, 5}, Case{0, 180, 10, 0, 0},
             Case{100, 0, 1, 99, 100},  // a view too small for a row still shows one
         }) {
        CueRows t;
        t.setViewHeight(c.viewPixels);
        t.setRowCount(c.rows);
        EXPECT_EQ(t.pageRows(), c.pageRows) << c.rows << " in " << c.viewPixels;
        EXPECT_EQ(t.maxTopRow(), c.maxTop) << c.rows << " in " << c.viewPixels;
        // Out-of-range scrolls clamp to 0 and maxTopRow rather than fail.
        t.scrollTo(1000000);
        EXPECT_EQ(t.topRow(), c.maxTop);
        EXPECT_EQ(t.visibleEnd(), c.visibleEndAtMax);
        t.scrollTo(-5);
        EXPECT_EQ(t.topRow(), 0);
    }
}

// Without a cell editor the keys move the view only.
TEST(CueRowsKeys, WithoutAnEditorTheKeysScroll) {
    struct Case {
        int top;
        Key key;
        int newTop;
        bool handled;
    };
    // Up and Down move one row, PageUp and PageDown a page of 10, each clamped to 0 and 90; Tab,
    // Enter and Escape are left unhandled for the caller.
    for (const Case& c :
         {Case{20, Key::Up, 19, true}, Case{0, Key::Up, 0, true}, Case{20, Key::Down, 21, true},
          Case{90, Key::Down, 90, true}, Case{20, Key::PageUp, 10, true},
          Case{5, Key::PageUp, 0, true}, Case{20, Key::PageDown, 30, true},
          Case{85, Key::PageDown, 90, true}, Case{20, Key::Top, 0, true},
          Case{20, Key::Bottom, 90, true}, Case{20, Key::Tab, 20, false},
          Case{20, Key::Enter, 20, false}, Case{20, Key::Escape, 20, false}}) {
        CueRows t = table(100, c.top);
        t.selectRows(25, 3);
        const Outcome o = t.key(c.key);
        EXPECT_EQ(t.topRow(), c.newTop) << static_cast<int>(c.key) << " from " << c.top;
        EXPECT_EQ(o.handled, c.handled);
        EXPECT_FALSE(o.commit);
        // Top and Bottom drop the row selection, while every other key keeps it.
        const bool cleared = c.key == Key::Top || c.key == Key::Bottom;
        EXPECT_EQ(t.selection(), cleared ? Selection{} : (Selection{Rows, 25, 3}));
    }
}

// With the editor open every key but Escape stores the text and moves the editor.
TEST(CueRowsKeys, TheEditorMovesAndStaysVisible) {
    struct Case {
        int top, row;
        Column column;
        Key key;
        Selection after;
        int newTop;
    };
    // Enter acts as Down and ShiftEnter as Up; Tab goes from Name to Description on the same row,
    // then from Description to Name on the next, staying put at the last row's Description, and
    // BackTab runs the other way.
    for (const Case& c : {
             // Moves scroll just enough to keep the editor row on screen: from row 29, the last
             // visible at top 20, Down to row 30 moves the top to 21, and Up from row 20 moves it
             // to 19; Top and Bottom close the editor instead.
             Case{20, 25, Name, Key::Down, {NameCell, 26, 1}, 20},
             Case{20, 29, Name, Key::Down, {NameCell, 30, 1}, 21},  // kept visible
             Case{20, 25, Description, Key::Up, {DescriptionCell, 24, 1}, 20},
             Case{20, 20, Description, Key::Up, {DescriptionCell, 19, 1}, 19},
             Case{0, 0, Name, Key::Up, {NameCell, 0, 1}, 0},        // the first row keeps it
             Case{90, 99, Name, Key::Down, {NameCell, 99, 1}, 90},  // so does the last
             Case{20, 25, Name, Key::Enter, {NameCell, 26, 1}, 20},
             Case{20, 25, Description, Key::ShiftEnter, {DescriptionCell, 24, 1}, 20},
             Case{20, 25, Name, Key::Tab, {DescriptionCell, 25, 1}, 20},
             Case{20, 25, Description, Key::Tab, {NameCell, 26, 1}, 20},
             Case{20, 29, Description, Key::Tab, {NameCell, 30, 1}, 21},
             Case{90, 99, Description, Key::Tab, {DescriptionCell, 99, 1}, 90},
             Case{20, 25, Description, Key::BackTab, {NameCell, 25, 1}, 20},
             Case{20, 25, Name, Key::BackTab, {DescriptionCell, 24, 1}, 20},
             Case{0, 0, Name, Key::BackTab, {NameCell, 0, 1}, 0},
             Case{20, 25, Name, Key::PageDown, {NameCell, 35, 1}, 30},
             Case{90, 95, Name, Key::PageDown, {NameCell, 99, 1}, 90},  // clamped to the last row
             Case{20, 25, Name, Key::PageUp, {NameCell, 15, 1}, 10},
             Case{0, 3, Description, Key::PageUp, {DescriptionCell, 0, 1}, 0},
             Case{20, 25, Name, Key::Top, {}, 0},
             Case{20, 25, Name, Key::Bottom, {}, 90},
         }) {
        CueRows t = table(100, c.top);
        t.selectCell(c.row, c.column);
        // selectCell opens the editor at once, whereas a click waits for the button release.
        ASSERT_TRUE(t.editorOpen());
        const Outcome o = t.key(c.key);
        const std::string what =
            "row " + std::to_string(c.row) + " key " + std::to_string(static_cast<int>(c.key));
        // Every key here stores the editor text first (commit), whatever it then does to the
        // selection.
        EXPECT_TRUE(o.handled && o.commit && !o.discard) << what;
        EXPECT_EQ(t.selection(), c.after) << what;
        EXPECT_EQ(t.topRow(), c.newTop) << what;
    }
}

TEST(CueRowsKeys, EscapeDropsTheTextAndTheSelection) {
    CueRows t = table(100, 20);
    t.selectCell(22, Description);
    const Outcome o = t.key(Key::Escape);
    EXPECT_TRUE(o.discard);
    EXPECT_FALSE(o.commit);
    EXPECT_EQ(t.selection(), Selection{});
    EXPECT_FALSE(t.editorOpen());
}

TEST(CueRowsMouse, ClicksSelectRowsOrCells) {
    struct Case {
        Column column;
        Selection selection;
        bool editorOnRelease;
    };
    // Marker and Number select the whole row, Name and Description only the cell; yIn(3) at top 20
    // is row 23.
    for (const Case& c :
         {Case{Marker, {Rows, 23, 1}, false}, Case{Number, {Rows, 23, 1}, false},
          Case{Name, {NameCell, 23, 1}, true}, Case{Description, {DescriptionCell, 23, 1}, true}}) {
        CueRows t = table(100, 20);
        const Outcome o = t.press(Button::Left, xIn(c.column), yIn(3));
        EXPECT_TRUE(o.handled);
        EXPECT_FALSE(o.commit);
        EXPECT_EQ(t.selection(), c.selection);
        EXPECT_FALSE(t.editorOpen()) << "the editor waits for the button to come up";
        // release() reports whether it opened the editor, which only a single-cell selection does.
        EXPECT_EQ(t.release(), c.editorOnRelease);
        EXPECT_EQ(t.editorOpen(), c.editorOnRelease);
    }
}

TEST(CueRowsMouse, AClickStoresTheOpenEditorAndOutsideClicksDoNothing) {
    // With 12 rows, view row 12 is just past the last Cue.
    CueRows t = table(12, 0);
    t.selectCell(2, Name);
    // Below the last Cue and right of the last column: nothing, the editor stays.
    EXPECT_FALSE(t.press(Button::Left, xIn(Name), yIn(12)).handled);
    // 800 lies right of the 725-pixel content.
    EXPECT_FALSE(t.press(Button::Left, 800, yIn(1)).handled);
    EXPECT_EQ(t.selection(), (Selection{NameCell, 2, 1}));
    // A click while the editor is open stores its text (commit) before selecting.
    const Outcome o = t.press(Button::Left, xIn(Number), yIn(5));
    EXPECT_TRUE(o.commit);
    EXPECT_EQ(t.selection(), (Selection{Rows, 5, 1}));
}

TEST(CueRowsMouse, DraggingSelectsRows) {
    struct Case {
        Column anchor;
        int toViewRow;
        Selection selection;
    };
    // The anchor row is 23. Dragging to another row turns any anchor, even a cell, into a row
    // range; the pointer's row is clamped to the visible rows 20 to 29, so view row 40 gives 23 to
    // 29 (7 rows) and view row -3 gives 20 to 23 (4 rows).
    for (const Case& c : {
             Case{Number, 6, {Rows, 23, 4}}, Case{Marker, 1, {Rows, 21, 3}},
             Case{Name, 3, {NameCell, 23, 1}},  // still on the anchor's row
             Case{Description, 5, {Rows, 23, 3}},
             Case{Name, 40, {Rows, 23, 7}},  // clamped to the last visible row
             Case{Name, -3, {Rows, 20, 4}},  // and to the first
         }) {
        CueRows t = table(100, 20);
        (void)t.press(Button::Left, xIn(c.anchor), yIn(3));
        t.drag(yIn(c.toViewRow) - (c.toViewRow < 0 ? ROW_HEIGHT : 0));
        EXPECT_EQ(t.selection(), c.selection)
            << static_cast<int>(c.anchor) << " to " << c.toViewRow;
        // Only a drag that stayed on one Name cell opens the editor on release.
        EXPECT_EQ(t.release(), c.selection.mode == NameCell);
    }
}

TEST(CueRowsMouse, RightClickKeepsASelectionItHits) {
    CueRows t = table(100, 20);
    t.selectRows(22, 4);
    // View row 4 is row 24, inside the selected rows 22 to 25, so the right-click keeps the range
    // and opens no editor.
    EXPECT_TRUE(t.press(Button::Right, xIn(Description), yIn(4)).handled);
    EXPECT_EQ(t.selection(), (Selection{Rows, 22, 4}));
    EXPECT_FALSE(t.release());
    (void)t.press(Button::Right, xIn(Description), yIn(8));
    EXPECT_EQ(t.selection(), (Selection{DescriptionCell, 28, 1}));
    EXPECT_TRUE(t.release()) << "a single cell opens its editor before the menu shows";
    (void)t.press(Button::Right, xIn(Number), yIn(1));
    EXPECT_EQ(t.selection(), (Selection{Rows, 21, 1}));
}

TEST(CueRowsMouse, TheDragScrollsFasterFurtherOut) {
    struct Case {
        int y;  // relative to the rows' area of a 10-row view
        int scrolled;
    };
    // Pressed on row 54 with top 50. Inside the view nothing scrolls; above it the step doubles
    // every 30 pixels out: 1 to 29 gives 1 row, 30 to 59 gives 2, 60 gives 4, 90 gives 8. Below,
    // nothing scrolls up to 198, while 199 gives 1 and 258 gives 4.
    for (const Case& c : {Case{90, 0}, Case{-1, -1}, Case{-29, -1}, Case{-30, -2}, Case{-59, -2},
                          Case{-60, -4}, Case{-90, -8}, Case{11 * ROW_HEIGHT, 0},
                          Case{11 * ROW_HEIGHT + 1, 1}, Case{11 * ROW_HEIGHT + 60, 4}}) {
        CueRows t = table(100, 50);
        (void)t.press(Button::Left, xIn(Number), yIn(4));
        EXPECT_EQ(t.autoScroll(c.y), c.scrolled) << "y " << c.y;
        EXPECT_EQ(t.topRow(), 50 + c.scrolled);
        // The selection follows the pointer to the edge it crossed.
        if (c.scrolled < 0) {
            // Scrolling up, the range runs from the new top down to the anchor 54: a step of -2
            // gives top 48 and 7 rows.
            EXPECT_EQ(t.selection(), (Selection{Rows, t.topRow(), 54 - t.topRow() + 1}));
        }
        if (c.scrolled > 0) {
            // Scrolling down, the range ends at the last visible row, the top plus 9.
            EXPECT_EQ(t.selection().last(), t.topRow() + 9);
        }
    }
    CueRows t = table(100, 50);
    // autoScroll needs a press in progress; without one it returns 0.
    EXPECT_EQ(t.autoScroll(-100), 0) << "no drag, no scroll";
    (void)t.press(Button::Left, xIn(Number), yIn(4));
    // The step is clamped to the rows left, so from top 50 at most 50 rows up.
    EXPECT_EQ(t.autoScroll(-100000), -50) << "stops at the top, however far out";
}

TEST(CueRowsMouse, TheWheelScrollsThreeRowsANotch) {
    CueRows t = table(100, 50);
    // A positive notch scrolls 3 rows up and a negative one 3 rows down: 50 to 47, then -2 notches
    // to 53, and -100 clamps at maxTopRow 90.
    t.wheel(1);
    EXPECT_EQ(t.topRow(), 47);
    t.wheel(-2);
    EXPECT_EQ(t.topRow(), 53);
    t.wheel(-100);
    EXPECT_EQ(t.topRow(), 90);
}

// After a delete the row before the first deleted one is in view.
TEST(CueRowsDelete, TheRowBeforeTheDeletedOnesStaysVisible) {
    struct Case {
        int rows, top, first, count;
        int newTop;
    };
    // The view moves only as far as needed to show the row before the first deleted one: deleting
    // 10 to 24 from top 20 brings row 9 to the top, and with 95 rows left the top clamps to 85,
    // which still shows row 94.
    for (const Case& c : {
             Case{100, 20, 25, 3, 20},  // on the page: the view stays
             Case{100, 20, 10, 15, 9},  // the first deleted row was above the page
             Case{100, 20, 0, 30, 0},
             Case{100, 90, 95, 5, 85},  // the list got shorter: the last page
             Case{100, 90, 0, 100, 0},  // all gone
         }) {
        CueRows t = table(c.rows, c.top);
        t.selectRows(c.first, c.count);
        t.rowsDeleted(c.first, c.count);
        EXPECT_EQ(t.rowCount(), c.rows - c.count);
        EXPECT_EQ(t.topRow(), c.newTop) << c.first << "+" << c.count;
        // A delete clears the selection in every case.
        EXPECT_EQ(t.selection(), Selection{});
    }
}

TEST(CueRowsSelection, ReloadsClipTheSelection) {
    CueRows t = table(100, 90);
    t.selectRows(95, 5);
    // Shrinking to 97 rows keeps the part of the range that still exists (95 and 96) and clamps
    // the top to 97 minus 10.
    t.setRowCount(97);
    EXPECT_EQ(t.selection(), (Selection{Rows, 95, 2}));
    EXPECT_EQ(t.topRow(), 87);
    // relocateSelection moves the first row and keeps the count.
    t.relocateSelection(40);
    EXPECT_EQ(t.selection(), (Selection{Rows, 40, 2}));
    t.selectCell(96, Name);
    // A cell selection whose row is gone is dropped rather than clipped.
    t.setRowCount(50);
    EXPECT_EQ(t.selection(), Selection{}) << "its Cue is gone";
    t.selectCell(10, Description);
    t.relocateSelection(12);
    EXPECT_EQ(t.selection(), (Selection{DescriptionCell, 12, 1}));
    t.setRowCount(0);
    EXPECT_EQ(t.selection(), Selection{});
    // With no rows, a click anywhere in the rows' area hits nothing.
    EXPECT_FALSE(t.press(Button::Left, xIn(Name), yIn(0)).handled);
}

TEST(CueRowsCommands, WhatIsEnabled) {
    struct Case {
        Selection selection;
        bool clipboard, remove, oneRow;
    };
    // Clipboard commands need a cell selection, delete needs any selection, and oneRowSelected
    // needs exactly one row in row mode.
    for (const Case& c :
         {Case{{}, false, false, false}, Case{{NameCell, 3, 1}, true, true, false},
          Case{{DescriptionCell, 3, 1}, true, true, false}, Case{{Rows, 3, 1}, false, true, true},
          Case{{Rows, 3, 2}, false, true, false}}) {
        CueRows t = table();
        if (c.selection.mode == Rows) t.selectRows(c.selection.first, c.selection.count);
        if (c.selection.mode == NameCell) t.selectCell(3, Name);
        if (c.selection.mode == DescriptionCell) t.selectCell(3, Description);
        EXPECT_EQ(t.canUseClipboard(), c.clipboard);
        EXPECT_EQ(t.canDelete(), c.remove);
        EXPECT_EQ(t.oneRowSelected(), c.oneRow);
    }
}

TEST(CueRowsCommands, TheKeyboardMenuOpensBelowTheLastSelectedRow) {
    CueRows t = table(100, 20);
    // With no selection the anchor sits under view row 0, spans the Number column (x 25, width
    // 100) and has no height.
    EXPECT_EQ(t.keyboardMenuAnchor(), (CellRect{25, ROW_HEIGHT, 100, 0}));
    t.selectRows(22, 3);
    // Rows 22 to 24 end at row 24, view row 4, whose bottom edge is 5 rows down.
    EXPECT_EQ(t.keyboardMenuAnchor(), (CellRect{25, 5 * ROW_HEIGHT, 100, 0}));
}

}  // namespace
}  // namespace j4::ui::cue_list
