#pragma once
// The auto-repeat of an arrow held down, injected into a control. The control asks for a
// repeat with its first delay and period; whoever owns the timer (a toolkit timer in the
// widget, a hand-stepped fake in tests) calls the control's repeatTick() when it fires:
// once after firstDelayMs, then every periodMs until stopRepeat(). A control ignores a
// tick that arrives after it stopped the repeat, so a late tick does no harm.
//
// Called on the user-interface thread only.

namespace j4::ui::live {

class RepeatTimer {
  public:
    virtual ~RepeatTimer() = default;
    // Starts (or restarts) the repeat.
    virtual void startRepeat(int firstDelayMs, int periodMs) = 0;
    // Stops it; harmless when it is not running.
    virtual void stopRepeat() = 0;
};

}  // namespace j4::ui::live
