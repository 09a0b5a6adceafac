#pragma once
// The main window's keyboard focus target and the keys that move it: the ring grand
// master → XY pad → submaster 1 … 24 → grand master (Tab and Right forward, Shift+Tab
// and Left backward, Home the grand master, End submaster 24), and a mouse click that
// focuses the control under it. Also the flash keys: the main keyboard's 1 … 0 - = bump
// submasters 1 … 12 and Q … P [ ] submasters 13 … 24. Plain C++, no toolkit.

#include <optional>

namespace j4::ui {

struct FocusTarget {
    enum Kind { GrandMaster = 0, XYPad = 1, Submaster = 2 };
    Kind kind = GrandMaster;
    int submaster = 0;  // 0..23 when kind is Submaster
    bool operator==(const FocusTarget&) const = default;
};

enum class FocusMove { Forward, Backward, First, Last };

FocusTarget moveFocus(FocusTarget from, FocusMove move);

// The control a click at content point (x, y) focuses, or nothing outside the grand
// master, the XY pad and the submaster area.
std::optional<FocusTarget> focusAt(int x, int y);

// The submaster 0..23 a flash key bumps: `character` is the key's unshifted character
// on the main keyboard ('1', 'q', '[', ...; letters in either case). Nothing for others.
std::optional<int> flashKeySubmaster(char character);

}  // namespace j4::ui
