#pragma once
// SkinControl: one skin button or toggle of a panel, as input sees it: whether the
// mouse button went down on it, which key holds it, whether the pointer is over it, its
// repeat count, and the picture it shows. Its picture follows the control-state rule
// (control_state.h); a toggle's button is chosen by the caller from the toggle's value
// (buttonOf).
//
// Window thread only; no lock.

#include "panel/face/control_state.h"
#include "panel/face/shown_element.h"
#include "panel/skin/skin.h"

namespace j4::panel::face {

const skin::SkinImage& pictureOf(const skin::SkinButton& button, ControlState state);
const skin::SkinButton& buttonOf(const skin::SkinToggle& toggle, bool selected);

struct SkinControl {
    bool mouseHeld = false;
    int heldKey = 0;  // the key holding it; 0: none
    bool mouseOver = false;
    bool keyRepeating = false;  // counted as a user of the key repeat timer
    int repeatCount = 0;        // repeat ticks since the press
    ShownPicture shown;

    ControlState state(bool anyMouseButtonDown) const {
        return controlState({mouseHeld, heldKey != 0, mouseOver, anyMouseButtonDown});
    }
};

}  // namespace j4::panel::face
