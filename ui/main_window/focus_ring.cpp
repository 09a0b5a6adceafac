/*
 * Maps keyboard moves, mouse points and flash-key characters to the main window's focus targets.
 * Targets sit on one ring of positions, converted by positionOf and targetAt, so each move is
 * modular arithmetic on a position. Clicks are matched against fixed content rectangles that
 * follow where the window places its controls.
 */
#include "ui/main_window/focus_ring.h"

#include <cctype>
#include <string_view>

#include "common/layers.h"

namespace j4::ui {

namespace {
// The ring's positions: 0 the grand master, 1 the XY pad, 2 + i submaster i.
constexpr int RING = 2 + common::SUBMASTER_COUNT;

// The enum values 0 and 1 serve directly as the positions of the two single controls, so they must
// stay in step with targetAt.
int positionOf(FocusTarget t) {
    return t.kind == FocusTarget::Submaster ? 2 + t.submaster : static_cast<int>(t.kind);
}
FocusTarget targetAt(int position) {
    if (position == 0) return {FocusTarget::GrandMaster, 0};
    if (position == 1) return {FocusTarget::XYPad, 0};
    return {FocusTarget::Submaster, position - 2};
}

// Content rectangles (left, top, right, bottom), right and bottom excluded.
struct Area {
    int left, top, right, bottom;
    bool contains(int x, int y) const { return x >= left && x < right && y >= top && y < bottom; }
};
constexpr Area XY_PAD{3, 3, 152, 283};
constexpr Area GRAND_MASTER{3, 283, 63, 523};
constexpr Area SUBMASTERS{163, 3, 763, 563};
constexpr int STRIP_WIDTH = 50;
constexpr int LOWER_ROW_TOP = 283;

constexpr std::string_view FLASH_KEYS = "1234567890-=qwertyuiop[]";
}  // namespace

FocusTarget moveFocus(FocusTarget from, FocusMove move) {
    switch (move) {
        case FocusMove::Forward:
            return targetAt((positionOf(from) + 1) % RING);
        case FocusMove::Backward:
            // Adding RING - 1 instead of subtracting 1 keeps the operand non-negative, so Backward
            // from the grand master (position 0) wraps to the last submaster.
            return targetAt((positionOf(from) + RING - 1) % RING);
        case FocusMove::First:
            return targetAt(0);
        case FocusMove::Last:
            return targetAt(RING - 1);
    }
    return from;
}

std::optional<FocusTarget> focusAt(int x, int y) {
    if (GRAND_MASTER.contains(x, y)) return FocusTarget{FocusTarget::GrandMaster, 0};
    if (XY_PAD.contains(x, y)) return FocusTarget{FocusTarget::XYPad, 0};
    if (SUBMASTERS.contains(x, y)) {
        const int column = (x - SUBMASTERS.left) / STRIP_WIDTH;
        // Strips are 50 wide from x = 163. A click at (220, 300) gives column (220 - 163) / 50 = 1
        // in the lower row, so submaster index 13.
        return FocusTarget{FocusTarget::Submaster, column + (y >= LOWER_ROW_TOP ? 12 : 0)};
    }
    return std::nullopt;
}

std::optional<int> flashKeySubmaster(char character) {
    // Lowering makes 'Q' and 'q' both find index 12. The unsigned cast keeps tolower defined for
    // negative chars.
    const char c = static_cast<char>(std::tolower(static_cast<unsigned char>(character)));
    const size_t at = FLASH_KEYS.find(c);
    if (at == std::string_view::npos || c == '\0') return std::nullopt;
    return static_cast<int>(at);
}

}  // namespace j4::ui
