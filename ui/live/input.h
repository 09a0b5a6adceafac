#pragma once
// Input the live controls take besides mouse points: the keys they act on (the parent
// forwards these when the control is its focus target and drops every other key) and
// the cursor a control asks for.

namespace j4::ui::live {

enum class Key {
    PageUp,    // full
    PageDown,  // zero
    Up,        // one step up
    Down,      // one step down
};

enum class Cursor {
    Arrow,
    Slider,  // over a fader's track
};

}  // namespace j4::ui::live
