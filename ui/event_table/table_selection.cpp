/*
 * A click selects one cell. DragSelection keeps the anchor set by start and recomputes the rows
 * and mask on each extend through dragMask. The other functions give the autoscroll step and keep
 * the top row within the list.
 */
#include "ui/event_table/table_selection.h"

#include <algorithm>

namespace j4::ui::event_table {

bool Selection::singleCell() const {
    // Only a one-bit mask is a cell; MASK_ROWS or a span of columns is not.
    return singleRow() &&
           (mask == MASK_TIME || mask == MASK_FADE || mask == MASK_CUE || mask == MASK_COMMENT);
}

bool Selection::contains(int32_t row, Column column) const {
    if (!containsRow(row)) return false;
    return column == Column::Marker || (mask & maskOf(column)) != 0;
}

Selection Selection::cell(int32_t row, Column column) {
    return {maskOf(column), row, row};
}

int dragMask(Column anchor, std::optional<Column> pointer, bool oneRow, int currentMask) {
    if (anchor == Column::Marker) return MASK_ROWS;
    // Passing over the marker column keeps the mask the drag already had.
    if (pointer == Column::Marker) return currentMask;
    // Cue number and name are one selection column; beyond the last column is Comment.
    auto place = [](std::optional<Column> c) {
        if (!c) return 3;
        switch (*c) {
            case Column::Time:
                return 0;
            case Column::Fade:
                return 1;
            case Column::CueNumber:
            case Column::CueName:
                return 2;
            default:
                return 3;
        }
    };
    const int a = place(anchor);
    const int b = place(pointer);
    // Any span touching Time selects whole rows, except Time alone on one row.
    if (a == 0 || b == 0) return a == 0 && b == 0 && oneRow ? MASK_TIME : MASK_ROWS;
    int mask = 0;
    // Sets every bit between the two places: Fade (1) to Comment (3) gives 2 | 4 | 8 = 14.
    for (int c = std::min(a, b); c <= std::max(a, b); ++c) mask |= 1 << c;
    return mask;
}

void DragSelection::start(int32_t row, Column column) {
    anchorRow_ = row;
    anchorColumn_ = column;
    selection_ = Selection::cell(row, column);
}

void DragSelection::extend(int32_t row, std::optional<Column> column) {
    selection_.first = std::min(anchorRow_, row);
    selection_.last = std::max(anchorRow_, row);
    selection_.mask = dragMask(anchorColumn_, column, anchorRow_ == row, selection_.mask);
}

int autoscrollRows(int distance) {
    const int k = std::clamp(distance / 30, 0, 16);
    // A distance of 45 gives k = 1 and 2 rows; 95 gives k = 3 and 8 rows.
    return k <= 1 ? k + 1 : 1 << k;
}

int autoscrollStep(int pointerY, int height) {
    if (pointerY < 0) return -autoscrollRows(-pointerY);
    // A viewport 40 high has 2 full rows, so the lower edge lies at 54.
    const int edge = fullRowsOnPage(height) * ROW_HEIGHT + ROW_HEIGHT;
    if (pointerY > edge) return autoscrollRows(pointerY - edge);
    return 0;
}

int32_t maxTopRow(int32_t eventCount, int fullRows) {
    return std::max<int32_t>(0, eventCount - std::max(fullRows, 1));
}

int32_t scrolledTop(int32_t top, int64_t rows, int32_t eventCount, int fullRows) {
    const int64_t moved = int64_t{top} + rows;
    // Summed in 64 bits so that a large move cannot overflow before the clamp.
    return static_cast<int32_t>(std::clamp<int64_t>(moved, 0, maxTopRow(eventCount, fullRows)));
}

int32_t topShowing(int32_t row, int32_t top, int32_t eventCount, int fullRows) {
    fullRows = std::max(fullRows, 1);
    if (row < top) return scrolledTop(row, 0, eventCount, fullRows);
    // Puts the row on the page's last full line.
    if (row >= top + fullRows) return scrolledTop(row - fullRows + 1, 0, eventCount, fullRows);
    return top;
}

int32_t topAfterDelete(int32_t row, int32_t top, int32_t eventCount, int fullRows) {
    fullRows = std::max(fullRows, 1);
    if (row >= top && row < top + fullRows) return scrolledTop(top, 0, eventCount, fullRows);
    // With 9 full rows, deleting from row 50 puts the top at 47, clamped to the list.
    return scrolledTop(row - fullRows / 3, 0, eventCount, fullRows);
}

}  // namespace j4::ui::event_table
