#pragma once
// The state number every live control keeps for the pointer: which part shows its hover
// picture, which one is pressed or dragged, and whether a press captured the pointer
// (until the button comes up, as the toolkit's implicit grab does). It also holds the
// control's redraw handler, called after anything a painter shows has changed.
//
// Hover follows the pointer only while no button is held; leaving the control clears it
// then too. State 0 is idle in every control.
//
// Threads: the user-interface thread only.

#include <functional>
#include <utility>

namespace j4::ui::live {

class PointerState {
  public:
    int state() const { return state_; }
    bool captured() const { return captured_; }

    // A press: the pointer is captured and `pressed` shown (0 for a press on no part).
    void press(int pressed) {
        captured_ = true;
        set(pressed);
    }
    // The button came up: capture ends, back to idle.
    void release() {
        captured_ = false;
        set(0);
    }
    // The part under the pointer, when no button is held.
    void hover(int hovered) {
        if (!captured_) set(hovered);
    }
    void leave() { hover(0); }

    void setRedrawHandler(std::function<void()> handler) { redraw_ = std::move(handler); }
    void redraw() const {
        if (redraw_) redraw_();
    }

  private:
    void set(int state) {
        if (state == state_) return;
        state_ = state;
        redraw();
    }

    std::function<void()> redraw_;
    int state_ = 0;
    bool captured_ = false;
};

}  // namespace j4::ui::live
