/*
 * Chooses the skin picture a button shows for a control state, and which of a toggle's two buttons
 * applies for its value.
 */
#include "panel/face/skin_control.h"

namespace j4::panel::face {

const skin::SkinImage& pictureOf(const skin::SkinButton& button, ControlState state) {
    switch (state) {
        case ControlState::Pressed:
            return button.pressed;
        case ControlState::Hover:
            return button.hover;
        case ControlState::Idle:
            break;
    }
    // Idle, and any value outside the listed cases, gets the idle picture.
    return button.idle;
}

const skin::SkinButton& buttonOf(const skin::SkinToggle& toggle, bool selected) {
    return selected ? toggle.selected : toggle.unselected;
}

}  // namespace j4::panel::face
