// The trees' selection rules as scripts of clicks, keys and row changes, each checked
// against the selection it leaves (one character a row, '#' selected), the anchor and
// the current row.

#include "ui/framework/tree_selection.h"

#include <gtest/gtest.h>

#include <climits>
#include <random>
#include <string>
#include <vector>

namespace j4::ui {
namespace {

constexpr SelectModifiers PLAIN{};
constexpr SelectModifiers CTRL{.ctrl = true};
constexpr SelectModifiers SHIFT{.shift = true};
constexpr SelectModifiers CTRL_SHIFT{.ctrl = true, .shift = true};

// One scripted call: `kind` picks the TreeSelection method, `a` and `b` carry its two integer
// arguments, and `applies` is the boolean the call must return, true unless refused() cleared it.
struct Step {
    enum Kind { Click, RightClick, MoveTo, Key, Inserted, Removed } kind;
    int a = 0;  // row, page size or first row
    int b = 0;  // key or count
    SelectModifiers modifiers{};
    bool applies = true;  // what the call returns
};

Step click(int row, SelectModifiers m = PLAIN) {
    return {Step::Click, row, 0, m};
}
Step rightClick(int row) {
    return {Step::RightClick, row};
}
Step moveTo(int row, SelectModifiers m = PLAIN) {
    return {Step::MoveTo, row, 0, m};
}
// A key step keeps the page size in `a` and the key's enum value in `b`, the reverse of key()'s
// argument order, and apply() swaps them back. The default page of 3 rows makes PageDown move 2
// rows.
Step press(SelectKey key, SelectModifiers m = PLAIN, int pageRows = 3) {
    return {Step::Key, pageRows, static_cast<int>(key), m};
}
Step inserted(int first, int count) {
    return {Step::Inserted, first, count};
}
Step removed(int first, int count) {
    return {Step::Removed, first, count};
}
// Marks a step whose call must return false, so it must also leave the state as it was.
Step refused(Step s) {
    s.applies = false;
    return s;
}

// Dispatches on the step kind; the final return false is reached only for a kind outside the enum.
bool apply(TreeSelection& s, const Step& step) {
    switch (step.kind) {
        case Step::Click:
            return s.click(step.a, step.modifiers);
        case Step::RightClick:
            return s.rightClick(step.a);
        case Step::MoveTo:
            return s.moveTo(step.a, step.modifiers);
        case Step::Key:
            return s.key(static_cast<SelectKey>(step.b), step.modifiers, step.a);
        case Step::Inserted:
            return s.rowsInserted(step.a, step.b);
        case Step::Removed:
            return s.rowsRemoved(step.a, step.b);
    }
    return false;
}

// One character per row, '#' selected and '.' not, then the anchor after "a" and the current row
// after "c", with "-" for NONE. Example: 5 rows with row 2 clicked gives "..#.. a2 c2"; with no
// rows the text starts with the space.
std::string state(const TreeSelection& s) {
    std::string text;
    for (int row = 0; row < s.rowCount(); ++row) text += s.isSelected(row) ? '#' : '.';
    auto index = [](int row) { return row == TreeSelection::NONE ? "-" : std::to_string(row); };
    return text + " a" + index(s.anchor()) + " c" + index(s.current());
}

struct Case {
    const char* what;
    int rows;
    std::vector<Step> steps;
    const char* expected;
};

// Each case starts from `rows` rows with nothing selected, no anchor and no current row. Every
// step's return value is checked, then the final state once.
void run(const std::vector<Case>& cases) {
    for (const Case& c : cases) {
        TreeSelection s(c.rows);
        for (size_t i = 0; i < c.steps.size(); ++i)
            EXPECT_EQ(apply(s, c.steps[i]), c.steps[i].applies) << c.what << ", step " << i;
        EXPECT_EQ(state(s), c.expected) << c.what;
    }
}

// In "ctrl-click moves the anchor", the Ctrl-click on 4 makes 4 the anchor, so the Shift-click on
// 2 replaces the selection with 2..4 and leaves row 1 unselected.
TEST(TreeSelection, Clicks) {
    run({
        {"plain click", 5, {click(2)}, "..#.. a2 c2"},
        {"plain click replaces", 5, {click(1), click(3)}, "...#. a3 c3"},
        {"ctrl toggles on and off", 5, {click(1), click(3, CTRL), click(1, CTRL)}, "...#. a1 c1"},
        {"ctrl-click moves the anchor",
         5,
         {click(1), click(4, CTRL), click(2, SHIFT)},
         "..### a4 c2"},
        {"shift range upwards", 5, {click(3), click(1, SHIFT)}, ".###. a3 c1"},
        {"shift replaces a ctrl selection",
         6,
         {click(0), click(5, CTRL), click(3, SHIFT)},
         "...### a5 c3"},
        {"ctrl+shift adds the range",
         6,
         {click(0), click(3, CTRL), click(5, CTRL_SHIFT)},
         "#..### a3 c5"},
        {"shift without an anchor", 5, {click(2, SHIFT)}, "..#.. a2 c2"},
        {"ctrl+shift without an anchor", 5, {click(2, CTRL_SHIFT)}, "..#.. a2 c2"},
        {"clicks on no row",
         5,
         {click(1), refused(click(5)), refused(click(-1, SHIFT))},
         ".#... a1 c1"},
        {"right click on a selected row keeps the selection",
         5,
         {click(1), click(3, CTRL), rightClick(1)},
         ".#.#. a3 c1"},
        {"right click elsewhere selects only its row",
         5,
         {click(1), click(3, CTRL), rightClick(4)},
         "....# a4 c4"},
        {"no rows", 0, {refused(click(0)), refused(rightClick(0))}, " a- c-"},
    });
}

// Pages move pageRows - 1 rows but at least one, so pages of 1 and 0 each move one row, 0 to 1 to
// 2. An INT_MAX page is clamped to the last row, then the first, without overflowing.
TEST(TreeSelection, Keys) {
    using enum SelectKey;
    run({
        {"first move lands on the first row", 6, {press(Down)}, "#..... a0 c0"},
        {"end from nothing", 6, {press(End)}, ".....# a5 c5"},
        {"up and down select one row",
         6,
         {click(2), press(Down), press(Down), press(Up)},
         "...#.. a3 c3"},
        {"stops at the top", 6, {click(0), press(Up), press(PageUp)}, "#..... a0 c0"},
        {"stops at the bottom", 6, {click(5), press(Down), press(PageDown)}, ".....# a5 c5"},
        {"a page is one row less than shown", 6, {click(0), press(PageDown)}, "..#... a2 c2"},
        {"page up", 6, {click(5), press(PageUp, PLAIN, 4)}, "..#... a2 c2"},
        {"a page of one row or none still moves",
         6,
         {click(0), press(PageDown, PLAIN, 1), press(PageDown, PLAIN, 0)},
         "..#... a2 c2"},
        {"a huge page does not wrap",
         6,
         {click(3), press(PageDown, PLAIN, INT_MAX), press(PageUp, PLAIN, INT_MAX)},
         "#..... a0 c0"},
        {"home and end", 6, {click(3), press(Home), press(End, SHIFT)}, "###### a0 c5"},
        {"shift extends from the anchor",
         6,
         {click(1), press(Down, SHIFT), press(Down, SHIFT), press(Up, SHIFT)},
         ".##... a1 c2"},
        {"shift crosses the anchor",
         6,
         {click(3), press(Down, SHIFT), press(PageUp, SHIFT, 4)},
         ".###.. a3 c1"},
        {"ctrl moves the current row alone",
         6,
         {click(1), press(Down, CTRL), press(Down, CTRL)},
         ".#.... a1 c3"},
        {"ctrl+space toggles the current row",
         6,
         {click(1), press(Down, CTRL), press(Down, CTRL), press(Space, CTRL)},
         ".#.#.. a3 c3"},
        {"ctrl+space twice", 6, {click(1), press(Space, CTRL)}, "...... a1 c1"},
        {"shift after ctrl+space ranges from the new anchor",
         6,
         {click(1), press(Down, CTRL), press(Down, CTRL), press(Space, CTRL), press(Down, SHIFT)},
         "...##. a3 c4"},
        {"ctrl+shift adds a range by keys",
         6,
         {click(0), press(Down, CTRL), press(Down, CTRL), press(Space, CTRL),
          press(End, CTRL_SHIFT)},
         "#.#### a2 c5"},
        {"space selects the current row",
         6,
         {click(1), press(Down, CTRL), press(Space)},
         "..#... a2 c2"},
        {"space without a current row", 6, {refused(press(Space, CTRL))}, "...... a- c-"},
        {"select all keeps anchor and current",
         6,
         {click(2), press(Down, CTRL), press(SelectAll)},
         "###### a2 c3"},
        {"a move to a row (Left to the parent) selects it",
         6,
         {click(3), moveTo(1)},
         ".#.... a1 c1"},
        {"a move with shift or ctrl",
         6,
         {click(3), moveTo(5, SHIFT), moveTo(0, CTRL)},
         "...### a3 c0"},
        {"a move to no row",
         6,
         {click(3), refused(moveTo(6)), refused(moveTo(-1, CTRL))},
         "...#.. a3 c3"},
        {"keys on no rows", 0, {refused(press(Down)), refused(press(SelectAll))}, " a- c-"},
    });
}

// An insertion at or before the anchor or current row shifts it by the count. A removal that takes
// them moves them to the row before the removed block: removing rows 2 and 3 leaves both on row 1.
// The refused reports include inserting INT_MAX rows, which would overflow the row count.
TEST(TreeSelection, RowsComeAndGo) {
    run({
        {"rows before shift everything",
         6,
         {click(1), click(3, CTRL), inserted(0, 2)},
         "...#.#.. a5 c5"},
        {"rows at the anchor push it", 4, {click(1), inserted(1, 1)}, "..#.. a2 c2"},
        {"rows after change nothing", 4, {click(1), inserted(4, 2)}, ".#.... a1 c1"},
        {"a shift-click after an insertion uses the moved anchor",
         6,
         {click(2), inserted(0, 1), click(5, SHIFT)},
         "...###. a3 c5"},
        {"removed rows leave the selection",
         6,
         {click(0), click(2, CTRL), click(4, CTRL), removed(1, 2)},
         "#.#. a2 c2"},
        {"a collapsed parent takes a hidden current row",
         6,
         {click(2), click(3, SHIFT), removed(2, 2)},
         ".... a1 c1"},
        {"removed from the top", 6, {click(0), removed(0, 2)}, ".... a0 c0"},
        {"everything removed", 6, {click(2), removed(0, 6)}, " a- c-"},
        {"nothing removed", 3, {click(2), removed(3, 0)}, "..# a2 c2"},
        {"reports that cannot be are refused",
         6,
         {click(2), refused(removed(5, 2)), refused(removed(-1, 1)), refused(removed(0, -1)),
          refused(removed(7, 0)), refused(inserted(7, 1)), refused(inserted(-1, 1)),
          refused(inserted(0, -1)), refused(inserted(0, INT_MAX))},
         "..#... a2 c2"},
    });
}

// Whatever happens, the anchor and the current row are none or an existing row, and
// selecting programmatically keeps to the rows: random gestures, row changes and
// out-of-range indexes, checked after every call.
TEST(TreeSelection, IndexesStayInRangeUnderAnyInput) {
    // A fixed seed replays the same 20000 calls on every run, so a failing iteration index can be
    // reproduced.
    std::mt19937 random(20240611);
    auto pick = [&](int low, int high) { return std::uniform_int_distribution(low, high)(random); };
    TreeSelection s(8);
    for (int i = 0; i < 20000; ++i) {
        const int n = s.rowCount();
        const SelectModifiers m{.ctrl = pick(0, 1) == 1, .shift = pick(0, 1) == 1};
        // One branch per mutating call. Rows are drawn from two below 0 to one past the end and
        // counts from -1, so refused calls mix with valid ones. Return values are ignored; only
        // the state afterwards is checked.
        switch (pick(0, 8)) {
            case 0:
                (void)s.click(pick(-2, n + 1), m);
                break;
            case 1:
                (void)s.key(static_cast<SelectKey>(pick(0, 7)), m, pick(-1, 12));
                break;
            case 2:
                (void)s.rowsInserted(pick(-1, n + 1), pick(-1, 4));
                break;
            case 3:
                (void)s.rowsRemoved(pick(-1, n + 1), pick(-1, 4));
                break;
            case 4:
                (void)s.setSelected(pick(-2, n + 1), m.ctrl);
                break;
            case 5:
                (void)s.setCurrent(pick(-2, n + 1));
                break;
            case 6:
                (void)s.setAnchor(pick(-2, n + 1));
                break;
            case 7:
                (void)s.rightClick(pick(-2, n + 1));
                break;
            case 8:
                (void)s.moveTo(pick(-2, n + 1), m);
                break;
        }
        // Insertions can grow the rows without bound, so above 40 rows the first 30 are removed,
        // which also moves the anchor and current row through removals.
        if (s.rowCount() > 40) (void)s.rowsRemoved(0, 30);
        for (const int row : {s.anchor(), s.current()})
            ASSERT_TRUE(row == TreeSelection::NONE || (row >= 0 && row < s.rowCount())) << i;
        // ASSERT stops at the first bad iteration and prints its index.
        for (const int row : s.selectedRows()) ASSERT_LT(row, s.rowCount()) << i;
    }
}

}  // namespace
}  // namespace j4::ui
