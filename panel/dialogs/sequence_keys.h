#pragma once
// Which Sequence of the current page a function key picks in the Save and Clear
// Sequence dialogs: F1..F12 pick columns 1..12; no modifier picks row 1, Shift row 2,
// Ctrl row 3, Alt row 4. With several modifiers Shift counts before Ctrl before Alt.
//
// No toolkit, no state; any thread.

#include <optional>

namespace j4::panel::dialogs {

struct SequencePlace {
    int row = 0;     // 0..3
    int column = 0;  // 0..11
    bool operator==(const SequencePlace&) const = default;
};

struct KeyModifiers {
    bool shift = false;
    bool ctrl = false;
    bool alt = false;
};

// `functionKey` 1..12 for F1..F12; nothing for any other key.
[[nodiscard]] std::optional<SequencePlace> sequencePlaceForKey(int functionKey, KeyModifiers m);

}  // namespace j4::panel::dialogs
