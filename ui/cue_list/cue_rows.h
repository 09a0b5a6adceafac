#pragma once
// The Cue List's table without the toolkit: its columns and rows, which rows show, the
// selection, and what each key, click, drag and wheel turn does to them. The widget
// paints what this says and forwards its input here; it also carries out the outcome
// (store the open editor's text, close it unstored) because the Cues live elsewhere.
//
// Rows are indexes into the Cues in ascending number order; row i is the i-th Cue. The
// selection is a mode (nothing, the name cell, the description cell, whole rows), the
// first selected row and the number of selected rows. The cell editor is open exactly
// when one name or description cell is selected and no drag is in progress (a click on
// a cell opens it when the button comes up).
//
// Every position given here is checked: rows and columns outside the table are no hit,
// counts are clipped, a negative size is taken as zero. Nothing here can fail.
//
// Thread: the user-interface thread (one table, no lock).

#include <optional>

namespace j4::ui::cue_list {

enum class Column : int { Marker, Number, Name, Description };
inline constexpr int COLUMN_COUNT = 4;
inline constexpr int ROW_HEIGHT = 18;
// Resizable columns keep at least this width, so that a divider can still be grabbed.
inline constexpr int MIN_COLUMN_WIDTH = 18;

enum class SelectionMode : int { None = 0, Name = 1, Description = 2, Rows = 3 };

struct Selection {
    SelectionMode mode = SelectionMode::None;
    int first = 0;  // the first selected row
    int count = 0;  // selected rows (0 with mode None)

    bool operator==(const Selection&) const = default;
    int last() const { return first + count - 1; }
};

struct CellRect {
    int left = 0, top = 0, width = 0, height = 0;
    bool operator==(const CellRect&) const = default;
};

// The keys the table acts on; Top and Bottom are Ctrl+Home and Ctrl+End.
enum class Key { Up, Down, PageUp, PageDown, Top, Bottom, Tab, BackTab, Enter, ShiftEnter, Escape };
enum class Button { Left, Right };

// What the widget does besides showing the new state.
struct Outcome {
    bool handled = false;  // the input meant something to the table
    bool commit = false;   // store the text of the editor that was open before the input
    bool discard = false;  // that editor closes without storing
};

class CueRows {
  public:
    // --- rows and the view ---
    // A new number of Cues: the top row and the selection are clipped to them.
    void setRowCount(int count);
    int rowCount() const { return rows_; }
    // The height of the rows' area in pixels (below the header).
    void setViewHeight(int pixels);
    // Whole rows that fit in the view; at least 1.
    int pageRows() const;
    int topRow() const { return top_; }
    // The highest top row: the last page shows the last row at the bottom.
    int maxTopRow() const;
    void scrollTo(int top);
    void scrollBy(int rows) { scrollTo(top_ + rows); }
    // One past the last row drawn (a row cut by the view's bottom edge included).
    int visibleEnd() const;
    // Scrolls the least that shows `row` whole.
    void ensureVisible(int row);

    // --- columns (x in content coordinates: the horizontal scroll is the widget's) ---
    int columnWidth(Column column) const;
    // Refused (false, nothing changes) for the marker column and below the minimum width.
    bool resizeColumn(Column column, int width);
    int columnLeft(Column column) const;
    int contentWidth() const;
    std::optional<Column> columnAt(int x) const;
    // The row at `y` of the rows' area, when such a row exists.
    std::optional<int> rowAt(int y) const;
    // A cell in the rows' area (it may lie outside the view).
    CellRect cellRect(int row, Column column) const;

    // --- selection ---
    const Selection& selection() const { return selection_; }
    bool editorOpen() const;
    // The column of the open editor (Name or Description), if one is open.
    std::optional<Column> editorColumn() const;
    void clearSelection();
    // Whole rows `first`..`first + count - 1`, clipped to the table.
    void selectRows(int first, int count);
    // A name or description cell (the editor opens on it); other columns select the row.
    void selectCell(int row, Column column);
    // The selection moved with its Cues (the rows were reloaded): same mode, new first row.
    void relocateSelection(int first);

    // --- input ---
    Outcome key(Key key);
    // A button went down at (x, y): x in content coordinates, y in the rows' area.
    Outcome press(Button button, int x, int y);
    // The pointer moved with the left button held; y is clamped to the visible rows.
    void drag(int y);
    // The button came up; true when a single cell is selected (the editor shows now).
    bool release();
    bool dragging() const { return dragging_; }
    // One step of the drag's scroll timer with the pointer at y: the rows scrolled
    // (negative: up), the selection following to the edge. 0 while the pointer is over
    // the rows or no drag is in progress.
    int autoScroll(int y);
    // Wheel notches: positive turns away from the user and scrolls towards the top.
    void wheel(int notches);

    // The selected rows were deleted (`first`, `count` in the old numbering): the row
    // before the first deleted one stays visible, the selection is cleared.
    void rowsDeleted(int first, int count);

    // --- commands ---
    // Cut, Copy and Paste act on the open editor.
    bool canUseClipboard() const { return editorOpen(); }
    bool canDelete() const { return selection_.mode != SelectionMode::None; }
    // Edit Cue and Duplicate Cue need exactly one whole row.
    bool oneRowSelected() const {
        return selection_.mode == SelectionMode::Rows && selection_.count == 1;
    }
    // Where a context menu opened from the keyboard appears: below the last selected
    // row (the top row when nothing is selected), at the number column's left edge.
    CellRect keyboardMenuAnchor() const;

  private:
    void moveEditor(int row, Column column);
    Outcome editorKey(Key key, int row, Column column);
    int clampRow(int row) const;
    int pointerRow(int y) const;

    int rows_ = 0;
    int viewHeight_ = 0;
    int top_ = 0;
    int widths_[COLUMN_COUNT] = {25, 100, 200, 400};
    Selection selection_;
    bool dragging_ = false;
    int anchorRow_ = 0;
    Column anchorColumn_ = Column::Marker;
};

}  // namespace j4::ui::cue_list
