// The main window's focus ring, focus by click and the flash keys.

#include "ui/main_window/focus_ring.h"

#include <gtest/gtest.h>

namespace j4::ui {
namespace {

constexpr FocusTarget GM{FocusTarget::GrandMaster, 0};
constexpr FocusTarget XY{FocusTarget::XYPad, 0};
constexpr FocusTarget sub(int i) {
    return {FocusTarget::Submaster, i};
}

// The ring runs grand master, XY pad, submasters 0 to 23, then wraps to the grand master; First
// and Last jump to its two ends.
TEST(FocusRing, MovesAroundTheRing) {
    struct Case {
        FocusTarget from;
        FocusMove move;
        FocusTarget to;
    };
    const Case cases[] = {
        {GM, FocusMove::Forward, XY},           {XY, FocusMove::Forward, sub(0)},
        {sub(11), FocusMove::Forward, sub(12)}, {sub(23), FocusMove::Forward, GM},
        {GM, FocusMove::Backward, sub(23)},     {sub(0), FocusMove::Backward, XY},
        {XY, FocusMove::Backward, GM},          {sub(7), FocusMove::First, GM},
        {XY, FocusMove::Last, sub(23)},
    };
    for (const Case& c : cases) EXPECT_EQ(moveFocus(c.from, c.move), c.to);
    FocusTarget t = GM;
    // 26 is the ring's length: grand master, XY pad and 24 submasters.
    for (int i = 0; i < 26; ++i) t = moveFocus(t, FocusMove::Forward);
    EXPECT_EQ(t, GM) << "26 steps go once around";
}

// Points are in content coordinates; strips are 50 wide from x 163 (212 is still submaster 0, 213
// is submaster 1), with row 12 to 23 starting at y 283.
TEST(FocusRing, AClickFocusesTheControlUnderIt) {
    struct Case {
        int x, y;
        std::optional<FocusTarget> target;
    };
    // The nullopt cases hit the gaps beside and below the controls and the selector under the
    // grand master.
    const Case cases[] = {
        {3, 283, GM},
        {62, 522, GM},
        {3, 3, XY},
        {151, 282, XY},
        {163, 3, sub(0)},
        {212, 282, sub(0)},
        {213, 282, sub(1)},
        {762, 3, sub(11)},
        {163, 283, sub(12)},
        {762, 562, sub(23)},
        {100, 450, std::nullopt},  // selector
        {155, 100, std::nullopt},
        {763, 100, std::nullopt},
        {300, 563, std::nullopt},
    };
    for (const Case& c : cases) EXPECT_EQ(focusAt(c.x, c.y), c.target) << c.x << "," << c.y;
}

// The number row ('1' to '=') flashes submasters 0 to 11, the row below ('q' to ']') flashes 12 to
// 23; letters match in either case.
TEST(FocusRing, FlashKeys) {
    struct Case {
        char key;
        std::optional<int> submaster;
    };
    const Case cases[] = {
        {'1', 0},
        {'9', 8},
        {'0', 9},
        {'-', 10},
        {'=', 11},
        {'q', 12},
        {'Q', 12},
        {'p', 21},
        {'[', 22},
        {']', 23},
        {'a', std::nullopt},
        {' ', std::nullopt},
        {'\0', std::nullopt},
        {'+', std::nullopt},
    };
    for (const Case& c : cases) EXPECT_EQ(flashKeySubmaster(c.key), c.submaster) << c.key;
}

}  // namespace
}  // namespace j4::ui
