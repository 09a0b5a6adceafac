#pragma once
// What paces the panel engine: something that calls `tick` every 20 ms. The real one is
// a timer thread on absolute deadlines (tick n falls due at start + n x 20 ms, so the
// pace never drifts); tests use a manual one and fire each tick by hand.

#include <functional>

#include "platform/periodic_timer.h"

namespace j4::panel {

class TickTimer {
  public:
    virtual ~TickTimer() = default;
    virtual bool start(std::function<void()> tick) = 0;
    // No tick runs after it returns.
    virtual void stop() = 0;
};

class PeriodicTickTimer final : public TickTimer {
  public:
    static constexpr int64_t PERIOD_NS = 20'000'000;
    bool start(std::function<void()> tick) override {
        return timer_.start(PERIOD_NS, std::move(tick));
    }
    void stop() override { timer_.stop(); }

  private:
    platform::PeriodicTimer timer_;
};

class ManualTickTimer final : public TickTimer {
  public:
    bool start(std::function<void()> tick) override {
        tick_ = std::move(tick);
        return true;
    }
    void stop() override { tick_ = nullptr; }
    void fire() {
        if (tick_) tick_();
    }

  private:
    std::function<void()> tick_;
};

}  // namespace j4::panel
