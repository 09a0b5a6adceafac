#pragma once
// Test doubles of the live controls' surroundings: a parent that records notifications
// and a repeat timer stepped by hand.

#include <functional>
#include <utility>
#include <vector>

#include "ui/live/notification.h"
#include "ui/live/repeat_timer.h"

namespace j4::ui::live::testing {

class RecordingListener : public ControlListener {
  public:
    void notify(const Notification& n) override { seen.push_back(n); }
    // The notifications since the last call.
    std::vector<Notification> take() { return std::exchange(seen, {}); }

    std::vector<Notification> seen;
};

// Fires `tick` firstDelay ms after a start, then every period ms, as time is advanced.
class ManualRepeatTimer : public RepeatTimer {
  public:
    void startRepeat(int firstDelayMs, int periodMs) override {
        running = true;
        firstDelay = firstDelayMs;
        period = periodMs;
        nextDue_ = now_ + firstDelayMs;
    }
    void stopRepeat() override { running = false; }

    void advance(int ms) {
        const long target = now_ + ms;
        while (running && period > 0 && nextDue_ <= target) {
            now_ = nextDue_;
            nextDue_ += period;
            tick();
        }
        now_ = target;
    }

    std::function<void()> tick = [] {};
    bool running = false;
    int firstDelay = 0;
    int period = 0;

  private:
    long now_ = 0;
    long nextDue_ = 0;
};

}  // namespace j4::ui::live::testing
