#pragma once
// The choice of values a saved Sequence keeps, remembered by the program for the whole
// run (all ticked at first). "Select All" and "Select None" change the six chaser values
// and leave the choice of the chaser itself alone; a save needs at least one tick.
//
// No toolkit; the window thread keeps the options.

#include "panel/engine/sequence.h"

namespace j4::panel::dialogs {

struct SaveOptions {
    SavedValues values{true, true, true, true, true, true, true};
};

void selectAllValues(SavedValues& v);
void selectNoValues(SavedValues& v);
[[nodiscard]] bool anyValueTicked(const SavedValues& v);

}  // namespace j4::panel::dialogs
