#pragma once
// The multiple-selection rules of the console's trees (the Cue Editor's Devices, the
// Add/Remove Devices dialog, the Device Manager), over the tree's visible rows in the
// order they are shown, row 0 at the top. Plain C++ without the toolkit:
// `MultiSelectTree` turns clicks and keys into these calls and shows the result.
//
// Mouse (click):
//   plain        selects only the row; it becomes the anchor and the current row
//   Ctrl         toggles the row; it becomes the anchor and the current row
//   Shift        selects the anchor..row range instead of the selection
//   Ctrl+Shift   adds the anchor..row range to the selection
//   (with no anchor yet, Shift is left out: the click acts as plain or Ctrl)
//   right button on a selected row: keeps the selection (a context menu then acts on
//   all of it) and makes the row current; on another row: as a plain click
// Keys (key) move the current row: Up/Down one row, Page Up/Down a page less one row
// (so that the row left stays in view), Home/End to the first/last row. A plain move
// selects only the new row and makes it the anchor; Shift selects anchor..row instead of
// the selection; Ctrl+Shift adds that range; Ctrl moves the current row alone. Space
// acts on the current row as a click with the same modifiers does (Ctrl+Space toggles
// it); SelectAll (Ctrl+A) selects every row and leaves anchor and current where they are.
// A key the tree itself moves with (Left to the parent, a typed name) is a move to a
// row (moveTo) under the same rules.
//
// Rows come and go (items added or deleted, a parent expanded or collapsed): the owner
// reports it with rowsInserted/rowsRemoved and the selection, anchor and current row
// follow their rows. Removed rows leave the selection. A removed current row or anchor
// moves to the row before the removed ones (the collapsed parent, the item above a
// deleted one), or to the new first row, or to none when no rows are left.
//
// Every row index is checked: a click or key on a row that does not exist changes
// nothing and says so; a report of rows that cannot be (a range outside the rows) is
// refused and the state is kept, so the owner can rebuild it with reset().
//
// Thread: the user-interface thread; one owner, no locks.

#include <vector>

namespace j4::ui {

struct SelectModifiers {
    bool ctrl = false;
    bool shift = false;
};

enum class SelectKey { Up, Down, PageUp, PageDown, Home, End, Space, SelectAll };

class TreeSelection {
  public:
    static constexpr int NONE = -1;

    explicit TreeSelection(int rowCount = 0) { reset(rowCount); }

    // `rowCount` rows (none when negative), none selected, no anchor or current row.
    void reset(int rowCount);

    // False, with nothing changed, when `row` does not exist.
    bool click(int row, SelectModifiers modifiers);
    bool rightClick(int row);
    bool moveTo(int row, SelectModifiers modifiers);
    // False, with nothing changed, when the key has nothing to act on (no rows; Space
    // without a current row). `pageRows` is how many rows the view shows.
    bool key(SelectKey key, SelectModifiers modifiers, int pageRows);

    // Changes one row without moving the anchor or the current row (the owner's own
    // selecting). False when `row` does not exist.
    bool setSelected(int row, bool selected);
    // False when `row` does not exist; NONE clears the current row (or anchor).
    bool setCurrent(int row);
    bool setAnchor(int row);
    void clearSelection();

    // `count` rows appear before row `first` (first == rowCount() appends).
    [[nodiscard]] bool rowsInserted(int first, int count);
    // Rows first..first+count-1 disappear; they must all exist.
    [[nodiscard]] bool rowsRemoved(int first, int count);

    int rowCount() const { return static_cast<int>(selected_.size()); }
    bool isSelected(int row) const { return exists(row) && selected_[row] != 0; }
    // Ascending.
    std::vector<int> selectedRows() const;
    int current() const { return current_; }
    int anchor() const { return anchor_; }

  private:
    bool exists(int row) const { return row >= 0 && row < rowCount(); }
    void selectRange(int from, int to, bool replace);
    int moveTarget(SelectKey key, int pageRows) const;

    std::vector<char> selected_;
    int anchor_ = NONE;
    int current_ = NONE;
};

}  // namespace j4::ui
