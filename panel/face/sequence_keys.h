#pragma once
// Which sequence button a function key recalls: F1..F12 are the columns of the current
// page, the modifier held chooses the row (none row 1, Shift row 2, Ctrl row 3, Alt
// row 4; Shift wins over Ctrl, Ctrl over Alt). Sequence number = row x 12 + column + 1,
// 1..48, counted within the current page.
//
// Toolkit-free; used on the window thread only.

namespace j4::panel::face {

struct SequenceKeyModifiers {
    bool shift = false;
    bool ctrl = false;
    bool alt = false;
};

// `functionKey` 1..12 for F1..F12. 0 for any other key.
int sequenceNumberForKey(int functionKey, SequenceKeyModifiers held);

}  // namespace j4::panel::face
