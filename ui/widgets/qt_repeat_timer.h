#pragma once
// The live controls' auto-repeat over a toolkit timer: after startRepeat the tick runs
// once after the first delay, then every period until stopRepeat. The widget that owns
// a control passes the control's repeatTick as the tick.
//
// Threads: the user-interface thread only (the thread of its event loop); the tick runs
// there too. No locks. Negative delays are taken as 0.

#include <functional>

#include <QTimer>

#include "ui/live/repeat_timer.h"

namespace j4::ui::widgets {

class QtRepeatTimer final : public live::RepeatTimer {
  public:
    explicit QtRepeatTimer(std::function<void()> tick);
    QtRepeatTimer(const QtRepeatTimer&) = delete;
    QtRepeatTimer& operator=(const QtRepeatTimer&) = delete;

    void startRepeat(int firstDelayMs, int periodMs) override;
    void stopRepeat() override;

    bool active() const { return timer_.isActive(); }

  private:
    void fire();

    std::function<void()> tick_;
    QTimer timer_;
    int periodMs_ = 0;
};

}  // namespace j4::ui::widgets
