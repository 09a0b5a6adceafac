#pragma once
// The event table's columns and rows: which columns there are, their header texts,
// initial and minimum widths, where each lies, which cell a point is in and which
// selection mask a click on a column makes. Every row is ROW_HEIGHT pixels high.
//
// The marker column keeps its width; a divider dragged below a column's minimum stops
// at the minimum, so no column can vanish under the header.
//
// Plain C++, no toolkit; any thread (one layout per table, used by its thread).

#include <array>
#include <cstdint>
#include <optional>

namespace j4::ui::event_table {

inline constexpr int ROW_HEIGHT = 18;

enum class Column : int { Marker, Time, Fade, CueNumber, CueName, Comment };
inline constexpr int COLUMN_COUNT = 6;

// Selection masks: which cells of the selected rows are selected.
inline constexpr int MASK_NONE = 0;
inline constexpr int MASK_TIME = 1;
inline constexpr int MASK_FADE = 2;
inline constexpr int MASK_CUE = 4;  // Cue number and Cue name together
inline constexpr int MASK_COMMENT = 8;
inline constexpr int MASK_ROWS = 15;  // whole rows

enum class Alignment { None, Left, Centre, Right };

struct ColumnShape {
    int headerTextId;  // string-table id; 0 for the marker column's empty header
    int initialWidth;
    int minimumWidth;
    bool resizable;
    Alignment values;
};

[[nodiscard]] const ColumnShape& columnShape(Column column);
// The mask a click on the column selects: marker 15, Time 1, Fade 2, Cue number or
// name 4, Comment 8.
[[nodiscard]] int maskOf(Column column);

class ColumnLayout {
  public:
    ColumnLayout();

    [[nodiscard]] int width(Column column) const { return widths_[index(column)]; }
    [[nodiscard]] int left(Column column) const;
    [[nodiscard]] int right(Column column) const { return left(column) + width(column); }
    [[nodiscard]] int totalWidth() const;
    // The width the column takes when its divider is dragged to `wanted`: never below
    // the column's minimum; the marker column keeps its own.
    int resize(Column column, int wanted);
    // The column at table x (0 = the marker column's left edge); nothing left of it or
    // beyond the last column.
    [[nodiscard]] std::optional<Column> columnAt(int x) const;

  private:
    static int index(Column c) { return static_cast<int>(c); }
    std::array<int, COLUMN_COUNT> widths_{};
};

// Rows wholly or partly visible in a viewport `height` pixels high.
[[nodiscard]] int rowsOnPage(int height);
// Rows wholly visible (at least 1): what Page Up and Page Down move by.
[[nodiscard]] int fullRowsOnPage(int height);

}  // namespace j4::ui::event_table
