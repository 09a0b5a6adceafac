#pragma once
// Which sequence button a function key recalls: F1..F12 are the columns of the current
// page, the modifier held chooses the row (none row 1, Shift row 2, Ctrl row 3, Alt
// row 4; Shift wins over Ctrl, Ctrl over Alt, as everywhere on the panel). Sequence
// number = row x 12 + column + 1, 1..48, counted within the current page.
//
// Toolkit-free; used on the window thread only.

#include "panel/face/modifier_rule.h"

namespace j4::panel::face {

// `functionKey` 1..12 for F1..F12. 0 for any other key.
int sequenceNumberForKey(int functionKey, Modifiers held);

}  // namespace j4::panel::face
