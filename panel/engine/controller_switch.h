#pragma once
// A switch driven by a continuous controller (a MIDI control change 0..127): it is on
// while the value is above 64 and acts only on the rising edge, when a value crosses
// from off to on. A fader or knob sending 65, 66, 67, ... while it moves therefore taps
// or restarts once, not once per value; it must fall to 64 or below to act again.
//
// Threads: owned by the panel engine, used with the panel lock held.

namespace j4::panel {

class ControllerSwitch {
  public:
    static constexpr int ON_ABOVE = 64;

    // True when this value switches it on.
    bool risingEdge(int value) {
        const bool on = value > ON_ABOVE;
        const bool rising = on && !on_;
        on_ = on;
        return rising;
    }
    bool on() const { return on_; }

  private:
    bool on_ = false;
};

}  // namespace j4::panel
