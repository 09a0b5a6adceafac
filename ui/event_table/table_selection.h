#pragma once
// The event table's selection: a range of rows and a mask of the selected cells in them
// (table_columns.h), made by a click, extended by dragging the pointer from the anchor
// cell, and followed by autoscroll while the pointer is held beyond the rows.
//
// Plain C++, no toolkit; the table's thread.

#include <cstdint>
#include <optional>

#include "ui/event_table/table_columns.h"

namespace j4::ui::event_table {

struct Selection {
    int mask = MASK_NONE;
    int32_t first = 0;  // first <= last
    int32_t last = 0;

    [[nodiscard]] bool empty() const { return mask == MASK_NONE; }
    [[nodiscard]] bool singleRow() const { return !empty() && first == last; }
    // One row and exactly one of Time, Fade, Cue, Comment: the cell editor's case.
    [[nodiscard]] bool singleCell() const;
    [[nodiscard]] bool containsRow(int32_t row) const {
        return !empty() && row >= first && row <= last;
    }
    // Whether the cell is selected (a marker cell whenever its row is).
    [[nodiscard]] bool contains(int32_t row, Column column) const;
    [[nodiscard]] int32_t rowCount() const { return empty() ? 0 : last - first + 1; }
    void clear() { *this = Selection{}; }

    // The cell as a click selects it (the marker column selects the whole row).
    [[nodiscard]] static Selection cell(int32_t row, Column column);

    bool operator==(const Selection&) const = default;
};

// The mask of a drag from the anchor column to the pointer's column (nothing = beyond
// the last column, counted as Comment). `currentMask` is kept when the pointer is over
// the marker column.
[[nodiscard]] int dragMask(Column anchor, std::optional<Column> pointer, bool oneRow,
                           int currentMask);

// A left-button drag: the anchor cell stays, the pointer's cell moves.
class DragSelection {
  public:
    void start(int32_t row, Column column);
    // The pointer is over `row` (already clamped to the list) and `column`.
    void extend(int32_t row, std::optional<Column> column);
    [[nodiscard]] const Selection& selection() const { return selection_; }
    [[nodiscard]] int32_t anchorRow() const { return anchorRow_; }
    [[nodiscard]] Column anchorColumn() const { return anchorColumn_; }

  private:
    int32_t anchorRow_ = 0;
    Column anchorColumn_ = Column::Marker;
    Selection selection_;
};

// Rows to scroll when the held pointer is `distance` pixels beyond the rows' edge:
// k = distance div 30; k + 1 rows for k = 0 or 1, else 2^k rows (1, 2, 4, 8, ...),
// at most 2^16 so that a pointer far away cannot overflow anything.
[[nodiscard]] int autoscrollRows(int distance);
// The signed autoscroll step for a pointer at `pointerY` in a viewport `height` high:
// negative above the first row, positive more than one row below the last full row,
// 0 in between.
[[nodiscard]] int autoscrollStep(int pointerY, int height);

// The highest top row that still fills the page.
[[nodiscard]] int32_t maxTopRow(int32_t eventCount, int fullRows);
// `top` moved by `rows` and kept within 0..maxTopRow: scrolling stops at the list's
// ends.
[[nodiscard]] int32_t scrolledTop(int32_t top, int64_t rows, int32_t eventCount, int fullRows);
// The top row that shows `row` (unchanged when it is already fully visible).
[[nodiscard]] int32_t topShowing(int32_t row, int32_t top, int32_t eventCount, int fullRows);
// After deleting rows from `row` on: when `row` is not on the page, it appears a third
// of a page below the top, without running past the end of the list.
[[nodiscard]] int32_t topAfterDelete(int32_t row, int32_t top, int32_t eventCount, int fullRows);

}  // namespace j4::ui::event_table
