/*
 * Sums the current widths of a ColumnLayout in column order to find edges, the total and the
 * column under a point. Column shapes come from one fixed table, and the page functions turn a
 * viewport height into row counts.
 */
#include "ui/event_table/table_columns.h"

#include <algorithm>

#include "common/string_table.h"

namespace j4::ui::event_table {

namespace {

// Indexed by the Column's integer value, so the order must match the enum; only the marker column
// is not resizable.
constexpr std::array<ColumnShape, COLUMN_COUNT> SHAPES{{
    {0, 25, 25, false, Alignment::None},
    {common::STR_EVENT_COLUMN_TIME, 86, 86, true, Alignment::Right},
    {common::STR_EVENT_COLUMN_FADE, 120, 18, true, Alignment::Centre},
    {common::STR_EVENT_COLUMN_CUE_NUMBER, 80, 50, true, Alignment::Centre},
    {common::STR_EVENT_COLUMN_CUE_NAME, 200, 18, true, Alignment::Left},
    {common::STR_EVENT_COLUMN_COMMENT, 300, 18, true, Alignment::Left},
}};

}  // namespace

const ColumnShape& columnShape(Column column) {
    return SHAPES[std::clamp(static_cast<int>(column), 0, COLUMN_COUNT - 1)];
}

int maskOf(Column column) {
    switch (column) {
        case Column::Marker:
            return MASK_ROWS;
        case Column::Time:
            return MASK_TIME;
        case Column::Fade:
            return MASK_FADE;
        case Column::CueNumber:
        case Column::CueName:
            return MASK_CUE;
        case Column::Comment:
            return MASK_COMMENT;
    }
    return MASK_NONE;
}

ColumnLayout::ColumnLayout() {
    for (int i = 0; i < COLUMN_COUNT; ++i) widths_[i] = SHAPES[i].initialWidth;
}

int ColumnLayout::left(Column column) const {
    int x = 0;
    for (int i = 0; i < index(column); ++i) x += widths_[i];
    return x;
}

int ColumnLayout::totalWidth() const {
    int x = 0;
    for (const int w : widths_) x += w;
    return x;
}

int ColumnLayout::resize(Column column, int wanted) {
    const ColumnShape& shape = columnShape(column);
    int& w = widths_[index(column)];
    // A width is held within its minimum and 100 000, so Fade dragged to 5 becomes 18.
    if (shape.resizable) w = std::clamp(wanted, shape.minimumWidth, 100'000);
    return w;
}

std::optional<Column> ColumnLayout::columnAt(int x) const {
    if (x < 0) return std::nullopt;
    int right = 0;
    for (int i = 0; i < COLUMN_COUNT; ++i) {
        right += widths_[i];
        // A boundary belongs to the column on its right: with the initial widths, x = 25 is Time.
        if (x < right) return static_cast<Column>(i);
    }
    return std::nullopt;
}

int rowsOnPage(int height) {
    // Rounds up so that a partly shown row counts: 40 pixels give (40 + 17) / 18 = 3.
    return height <= 0 ? 0 : (height + ROW_HEIGHT - 1) / ROW_HEIGHT;
}

int fullRowsOnPage(int height) {
    // Rounds down but never below 1: 40 pixels give 2.
    return std::max(1, height / ROW_HEIGHT);
}

}  // namespace j4::ui::event_table
