/*
 * Sets or tests the save ticks; the two setters change only the six chaser values, while
 * anyValueTicked also counts the chaser tick.
 */
#include "panel/dialogs/save_options.h"

namespace j4::panel::dialogs {

namespace {
void setValues(SavedValues& v, bool on) {
    v.level = v.speed = v.cues = v.mode = v.fade = v.once = on;
}
}  // namespace

void selectAllValues(SavedValues& v) {
    setValues(v, true);
}

void selectNoValues(SavedValues& v) {
    setValues(v, false);
}

bool anyValueTicked(const SavedValues& v) {
    return v.level || v.speed || v.cues || v.mode || v.fade || v.once || v.chaser;
}

}  // namespace j4::panel::dialogs
