/*
 * Keeps one flag byte per visible row, plus an anchor and a current row, and applies the mouse and
 * key rules to them. key() turns a key into a target row through moveTarget and hands it to
 * moveTo, which either moves only the current row (Ctrl alone) or passes on to click(); rightClick
 * and Space also end in click(). Row insertions and removals resize the flags and shift the anchor
 * and current row.
 */
#include "ui/framework/tree_selection.h"

#include <algorithm>
#include <limits>

namespace j4::ui {

void TreeSelection::reset(int rowCount) {
    // A negative count gives zero rows.
    selected_.assign(static_cast<size_t>(std::max(rowCount, 0)), 0);
    anchor_ = NONE;
    current_ = NONE;
}

bool TreeSelection::click(int row, SelectModifiers modifiers) {
    if (!exists(row)) return false;
    // Shift ranges only when the anchor is a row; otherwise the click falls to the Ctrl or plain
    // case. A Shift range leaves the anchor in place, and Ctrl with Shift adds to the selection
    // rather than replacing it.
    if (modifiers.shift && exists(anchor_)) {
        selectRange(anchor_, row, !modifiers.ctrl);
    } else if (modifiers.ctrl) {
        selected_[row] = selected_[row] ? 0 : 1;
        anchor_ = row;
    } else {
        selectRange(row, row, true);
        anchor_ = row;
    }
    current_ = row;
    return true;
}

bool TreeSelection::rightClick(int row) {
    // isSelected is false for a row that does not exist, so such a row goes to click(), which
    // refuses it.
    if (!isSelected(row)) return click(row, {});
    current_ = row;
    return true;
}

bool TreeSelection::moveTo(int row, SelectModifiers modifiers) {
    if (!exists(row)) return false;
    if (modifiers.ctrl && !modifiers.shift) {
        current_ = row;
        return true;
    }
    return click(row, modifiers);
}

bool TreeSelection::key(SelectKey key, SelectModifiers modifiers, int pageRows) {
    if (rowCount() == 0) return false;
    switch (key) {
        case SelectKey::SelectAll:
            std::fill(selected_.begin(), selected_.end(), 1);
            return true;
        case SelectKey::Space:
            // With no current row, current_ is NONE and click() returns false.
            return click(current_, modifiers);
        default:
            break;
    }
    return moveTo(moveTarget(key, pageRows), modifiers);
}

int TreeSelection::moveTarget(SelectKey key, int pageRows) const {
    const int last = rowCount() - 1;
    if (key == SelectKey::Home) return 0;
    if (key == SelectKey::End) return last;
    if (!exists(current_)) return 0;  // the first move lands on the first row
    // A page is one row less than the rows shown, but at least one: 3 shown moves 2, and 1 or 0
    // shown moves 1.
    const int page = std::max(pageRows - 1, 1);
    int step = 0;
    switch (key) {
        case SelectKey::Up:
            step = -1;
            break;
        case SelectKey::Down:
            step = 1;
            break;
        case SelectKey::PageUp:
            step = -page;
            break;
        case SelectKey::PageDown:
            step = page;
            break;
        default:
            break;
    }
    // In 64 bits: a page size near the int limit must not wrap around.
    const long long target = static_cast<long long>(current_) + step;
    // With 6 rows, current row 5 and PageUp with 4 rows shown: 5 - 3 = 2. The clamp keeps any
    // result a valid row, since key() has already checked that there is at least one.
    return static_cast<int>(std::clamp<long long>(target, 0, last));
}

void TreeSelection::selectRange(int from, int to, bool replace) {
    if (replace) std::fill(selected_.begin(), selected_.end(), 0);
    const auto [low, high] = std::minmax(from, to);
    // Callers pass existing rows, so low..high stays inside the vector.
    std::fill(selected_.begin() + low, selected_.begin() + high + 1, 1);
}

bool TreeSelection::setSelected(int row, bool selected) {
    if (!exists(row)) return false;
    selected_[row] = selected ? 1 : 0;
    return true;
}

bool TreeSelection::setCurrent(int row) {
    if (row != NONE && !exists(row)) return false;
    current_ = row;
    return true;
}

bool TreeSelection::setAnchor(int row) {
    if (row != NONE && !exists(row)) return false;
    anchor_ = row;
    return true;
}

void TreeSelection::clearSelection() {
    std::fill(selected_.begin(), selected_.end(), 0);
}

bool TreeSelection::rowsInserted(int first, int count) {
    // The last bound keeps rowCount() + count within int.
    if (first < 0 || first > rowCount() || count < 0 ||
        count > std::numeric_limits<int>::max() - rowCount())
        return false;
    selected_.insert(selected_.begin() + first, static_cast<size_t>(count), 0);
    for (int* row : {&anchor_, &current_})
        if (*row >= first) *row += count;
    return true;
}

bool TreeSelection::rowsRemoved(int first, int count) {
    if (first < 0 || count < 0 || count > rowCount() - first) return false;
    if (count == 0) return true;
    selected_.erase(selected_.begin() + first, selected_.begin() + first + count);
    const int end = first + count;
    for (int* row : {&anchor_, &current_}) {
        if (*row >= end)
            *row -= count;
        else if (*row >= first)
            *row = first > 0 ? first - 1 : (rowCount() > 0 ? 0 : NONE);
    }
    return true;
}

std::vector<int> TreeSelection::selectedRows() const {
    std::vector<int> rows;
    for (int row = 0; row < rowCount(); ++row)
        if (selected_[row]) rows.push_back(row);
    return rows;
}

}  // namespace j4::ui
