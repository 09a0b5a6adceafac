/*
 * Keeps each aux submaster's Cue and level and passes every change to the console, except
 * resetAll(), which only zeroes the local copies.
 */
#include "panel/engine/submaster_bank.h"

namespace j4::panel {

void SubmasterBank::setCue(int i, int32_t cue) {
    if (!valid(i)) return;
    cues_[i] = cue;
    console_.setAuxSubCue(i, cue);
}

void SubmasterBank::setLevel(int i, int32_t level) {
    if (!valid(i)) return;
    // Any positive level becomes 8192; zero and negatives become 0.
    levels_[i] = level > 0 ? static_cast<int32_t>(FULL) : 0;
    console_.setAuxSubLevel(i, levels_[i]);
}

void SubmasterBank::toggle(int i) {
    if (!valid(i)) return;
    setLevel(i, levels_[i] == 0 ? static_cast<int32_t>(FULL) : 0);
}

void SubmasterBank::resetAll() {
    cues_.fill(0);
    levels_.fill(0);
}

}  // namespace j4::panel
