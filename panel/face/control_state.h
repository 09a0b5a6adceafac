#pragma once
// The visual state of a skin button, the one rule every control of the panel follows:
// Pressed while the mouse button or the control's key is held on it, else Hover while
// the mouse is over it (never while a mouse button is held anywhere: a drag or a press
// elsewhere must not light up what the pointer passes), else Idle. A toggle first picks
// its Selected or Unselected button by its value; the state then picks the picture.
//
// Plain values, no toolkit, no lock; any thread.

namespace j4::panel::face {

enum class ControlState { Idle, Pressed, Hover };

struct ControlInput {
    bool mouseHeld = false;  // the mouse button went down on this control
    bool keyHeld = false;    // the control's key is down
    bool mouseOver = false;  // the pointer is over the control
    bool anyMouseButtonDown = false;
};

constexpr ControlState controlState(const ControlInput& in) {
    if (in.mouseHeld || in.keyHeld) return ControlState::Pressed;
    if (in.mouseOver && !in.anyMouseButtonDown) return ControlState::Hover;
    return ControlState::Idle;
}

}  // namespace j4::panel::face
