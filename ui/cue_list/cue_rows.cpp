/*
 * Keeps the Cue List table's geometry and selection as plain integers: rows_ counts Cues, top_ is
 * the first shown row, viewHeight_ with ROW_HEIGHT gives the page size, and widths_ holds the four
 * column widths. Changes of row count, view height or top pass through scrollTo, which clamps top_
 * to 0..maxTopRow. The input methods change selection_ and top_ and return an Outcome for the
 * widget to act on. While a name or description cell is selected and no drag runs, key hands off
 * to editorKey, which moves the editor from cell to cell. A press remembers its anchor row and
 * column so that drag and autoScroll can rebuild the selection from the anchor to the pointer.
 */
#include "ui/cue_list/cue_rows.h"

#include <algorithm>

namespace j4::ui::cue_list {

namespace {
// One wheel notch scrolls three rows.
constexpr int WHEEL_ROWS = 3;
// The drag's scroll speeds up with the distance beyond the edge: 1, 2, 4, 8, ... rows
// for every 30 pixels.
constexpr int AUTO_SCROLL_PIXELS = 30;
// Caps the shift so 1 << k stays far inside int range.
constexpr int AUTO_SCROLL_MAX_SHIFT = 16;

int index(Column column) {
    return static_cast<int>(column);
}

bool isCellColumn(Column column) {
    return column == Column::Name || column == Column::Description;
}

SelectionMode cellMode(Column column) {
    return column == Column::Name ? SelectionMode::Name : SelectionMode::Description;
}

Column modeColumn(SelectionMode mode) {
    return mode == SelectionMode::Name ? Column::Name : Column::Description;
}

// k is the number of whole 30-pixel steps; k 0 gives 1 row, 1 gives 2, then powers of two:
// distance 95 gives k 3 and 8 rows.
int autoScrollStep(int distance) {
    const int k = std::min(distance / AUTO_SCROLL_PIXELS, AUTO_SCROLL_MAX_SHIFT);
    return k <= 1 ? k + 1 : 1 << k;
}
}  // namespace

void CueRows::setRowCount(int count) {
    rows_ = std::max(0, count);
    // Relocating at the same first row clips the selection to the new count, or clears it when its
    // first row is gone.
    if (selection_.mode != SelectionMode::None) relocateSelection(selection_.first);
    scrollTo(top_);
}

void CueRows::setViewHeight(int pixels) {
    viewHeight_ = std::max(0, pixels);
    scrollTo(top_);
}

int CueRows::pageRows() const {
    // A 100-pixel view gives 100 / 18 = 5 whole rows; a zero height still gives 1.
    return std::max(1, viewHeight_ / ROW_HEIGHT);
}

int CueRows::maxTopRow() const {
    // With 20 rows and a page of 5, the top can reach 15.
    return std::max(0, rows_ - pageRows());
}

void CueRows::scrollTo(int top) {
    top_ = std::clamp(top, 0, maxTopRow());
}

int CueRows::visibleEnd() const {
    // Rounds up so a partly shown row is drawn: 100 pixels gives 6 rows.
    const int shown = (viewHeight_ + ROW_HEIGHT - 1) / ROW_HEIGHT;
    return std::min(rows_, top_ + std::max(1, shown));
}

void CueRows::ensureVisible(int row) {
    // A row above the view becomes the top; a row below is put on the last whole line: top 0, page
    // 5, row 7 scrolls to top 3.
    if (row < top_)
        scrollTo(row);
    else if (row >= top_ + pageRows())
        scrollTo(row - pageRows() + 1);
}

int CueRows::columnWidth(Column column) const {
    const int i = index(column);
    return i >= 0 && i < COLUMN_COUNT ? widths_[i] : 0;
}

bool CueRows::resizeColumn(Column column, int width) {
    const int i = index(column);
    // Index 0 is the marker column; indexes outside the table are refused as well.
    if (i <= index(Column::Marker) || i >= COLUMN_COUNT || width < MIN_COLUMN_WIDTH) return false;
    widths_[i] = width;
    return true;
}

int CueRows::columnLeft(Column column) const {
    int left = 0;
    // Sums the widths to the left; for Name with the default widths that is 25 + 100 = 125.
    for (int i = 0; i < std::clamp(index(column), 0, COLUMN_COUNT); ++i) left += widths_[i];
    return left;
}

int CueRows::contentWidth() const {
    return columnLeft(Column::Description) + widths_[index(Column::Description)];
}

std::optional<Column> CueRows::columnAt(int x) const {
    if (x < 0) return std::nullopt;
    // With the default widths x = 130 falls in Name, which covers 125 to 324.
    for (int i = 0, left = 0; i < COLUMN_COUNT; left += widths_[i], ++i)
        if (x < left + widths_[i]) return static_cast<Column>(i);
    return std::nullopt;
}

std::optional<int> CueRows::rowAt(int y) const {
    if (y < 0) return std::nullopt;
    // y counts from the view's top, so the scroll offset is added.
    const int row = top_ + y / ROW_HEIGHT;
    if (row >= rows_) return std::nullopt;
    return row;
}

CellRect CueRows::cellRect(int row, Column column) const {
    // top is relative to the view and is negative for rows scrolled above it.
    return {columnLeft(column), (row - top_) * ROW_HEIGHT, columnWidth(column), ROW_HEIGHT};
}

bool CueRows::editorOpen() const {
    return !dragging_ && selection_.count == 1 &&
           (selection_.mode == SelectionMode::Name ||
            selection_.mode == SelectionMode::Description);
}

std::optional<Column> CueRows::editorColumn() const {
    if (!editorOpen()) return std::nullopt;
    return modeColumn(selection_.mode);
}

void CueRows::clearSelection() {
    selection_ = {};
    dragging_ = false;
}

void CueRows::selectRows(int first, int count) {
    first = std::max(0, first);
    // Rows 10, first 8, count 5 clip to count 2; a first row at or past the end leaves no rows and
    // clears.
    count = std::min(count, rows_ - first);
    if (count <= 0) {
        clearSelection();
        return;
    }
    selection_ = {SelectionMode::Rows, first, count};
}

void CueRows::selectCell(int row, Column column) {
    if (row < 0 || row >= rows_) {
        clearSelection();
        return;
    }
    // Marker and Number clicks select the whole row.
    if (!isCellColumn(column)) {
        selectRows(row, 1);
        return;
    }
    selection_ = {cellMode(column), row, 1};
}

void CueRows::relocateSelection(int first) {
    if (selection_.mode == SelectionMode::Rows)
        selectRows(first, selection_.count);
    else if (selection_.mode != SelectionMode::None)
        selectCell(first, modeColumn(selection_.mode));
}

int CueRows::clampRow(int row) const {
    // With no rows this gives 0.
    return std::clamp(row, 0, std::max(0, rows_ - 1));
}

void CueRows::moveEditor(int row, Column column) {
    selectCell(clampRow(row), column);
    ensureVisible(selection_.first);
}

Outcome CueRows::editorKey(Key key, int row, Column column) {
    // Handled, store the editor's text, not discarded.
    const Outcome commit{true, true, false};
    const bool name = column == Column::Name;
    switch (key) {
        case Key::Up:
        case Key::ShiftEnter:
            moveEditor(row - 1, column);
            return commit;
        case Key::Down:
        case Key::Enter:
            moveEditor(row + 1, column);
            return commit;
        case Key::PageUp:
            // The view scrolls a page first, then the editor moves a page: top 10, page 5, editor
            // at row 12 ends with top 5 and the editor at row 7.
            scrollBy(-pageRows());
            moveEditor(row - pageRows(), column);
            return commit;
        case Key::PageDown:
            scrollBy(pageRows());
            moveEditor(row + pageRows(), column);
            return commit;
        case Key::Top:
        case Key::Bottom:
            // What was typed is kept; only Escape drops it.
            clearSelection();
            scrollTo(key == Key::Top ? 0 : maxTopRow());
            return commit;
        case Key::Tab:
            // The last cell of the table keeps the editor.
            if (name)
                moveEditor(row, Column::Description);
            else if (row + 1 < rows_)
                moveEditor(row + 1, Column::Name);
            else
                moveEditor(row, Column::Description);
            return commit;
        case Key::BackTab:
            if (!name)
                moveEditor(row, Column::Name);
            else if (row > 0)
                moveEditor(row - 1, Column::Description);
            else
                moveEditor(row, Column::Name);
            return commit;
        case Key::Escape:
            // Handled, nothing stored, the editor's text dropped.
            clearSelection();
            return {true, false, true};
    }
    // Reached only for a value outside the enumeration.
    return {};
}

Outcome CueRows::key(Key key) {
    if (const auto column = editorColumn()) return editorKey(key, selection_.first, *column);
    switch (key) {
        case Key::Up:
            // Without an editor, keys scroll the view and leave the selection alone.
            scrollBy(-1);
            return {true};
        case Key::Down:
            scrollBy(1);
            return {true};
        case Key::PageUp:
            scrollBy(-pageRows());
            return {true};
        case Key::PageDown:
            scrollBy(pageRows());
            return {true};
        case Key::Top:
        case Key::Bottom:
            clearSelection();
            scrollTo(key == Key::Top ? 0 : maxTopRow());
            return {true};
        // Tab, Enter and Escape mean nothing without an editor.
        default:
            return {};
    }
}

Outcome CueRows::press(Button button, int x, int y) {
    const std::optional<int> row = rowAt(y);
    const std::optional<Column> column = columnAt(x);
    // A click off the rows or columns is unhandled and keeps the selection.
    if (!row || !column) return {};
    // Whether to commit depends on the editor open before the click moves the selection.
    const Outcome outcome{true, editorOpen(), false};
    if (button == Button::Right) {
        // A right click inside the selection keeps it for the context menu.
        const Selection& s = selection_;
        const bool inRows = s.mode == SelectionMode::Rows && *row >= s.first && *row <= s.last();
        const bool inCell = s.mode != SelectionMode::Rows && s.mode != SelectionMode::None &&
                            *row == s.first && isCellColumn(*column) && cellMode(*column) == s.mode;
        if (!inRows && !inCell) selectCell(*row, *column);
        dragging_ = false;
        return outcome;
    }
    // dragging_ keeps editorOpen false until release, so a clicked cell's editor opens only when
    // the button comes up.
    selectCell(*row, *column);
    dragging_ = true;
    anchorRow_ = *row;
    anchorColumn_ = *column;
    return outcome;
}

int CueRows::pointerRow(int y) const {
    // Last whole visible row, never above top_: top 3, page 5, 20 rows gives 7; with 5 rows, 4.
    const int lastVisible = std::max(top_, std::min(rows_, top_ + pageRows()) - 1);
    // A pointer above the rows maps to top_ - 1 and is clamped back to top_, so the selection
    // reaches only rows already scrolled into view.
    return std::clamp(top_ + (y < 0 ? -1 : y / ROW_HEIGHT), top_, lastVisible);
}

void CueRows::drag(int y) {
    if (!dragging_ || rows_ == 0) return;
    const int row = clampRow(pointerRow(y));
    // Within the anchor's row a cell stays a cell; over other rows the drag selects rows.
    if (row == anchorRow_ && isCellColumn(anchorColumn_)) {
        selectCell(anchorRow_, anchorColumn_);
        return;
    }
    // Anchor 4, pointer at row 7 selects rows 4 to 7, a count of 4.
    selectRows(std::min(row, anchorRow_), std::abs(row - anchorRow_) + 1);
}

bool CueRows::release() {
    dragging_ = false;
    return editorOpen();
}

int CueRows::autoScroll(int y) {
    if (!dragging_) return 0;
    // With a page of 5 rows the lower edge is 108 pixels.
    const int lowerEdge = (pageRows() + 1) * ROW_HEIGHT;
    const int before = top_;
    if (y < 0)
        scrollBy(-autoScrollStep(-y));
    else if (y > lowerEdge)
        scrollBy(autoScrollStep(y - lowerEdge));
    else
        return 0;
    // Dragging after the scroll lets the selection follow to the newly shown edge row.
    drag(y);
    // The actual scroll, which is 0 at either end of the table.
    return top_ - before;
}

void CueRows::wheel(int notches) {
    scrollBy(-notches * WHEEL_ROWS);
}

void CueRows::rowsDeleted(int first, int count) {
    clearSelection();
    rows_ = std::max(0, rows_ - std::max(0, count));
    scrollTo(top_);
    // Deleting from row 0 keeps row 0 visible, since clampRow lifts -1 to 0.
    if (rows_ > 0) ensureVisible(clampRow(first - 1));
}

CellRect CueRows::keyboardMenuAnchor() const {
    // last() is the bottom selected row for both row and cell selections.
    const int row = selection_.mode == SelectionMode::None ? top_ : selection_.last();
    CellRect anchor = cellRect(row, Column::Number);
    anchor.top += ROW_HEIGHT;
    anchor.height = 0;
    return anchor;
}

}  // namespace j4::ui::cue_list
