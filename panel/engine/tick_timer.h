#pragma once
// What paces the panel engine: a source of 20 ms ticks the engine thread waits on like
// an event. The real one is a timerfd on absolute deadlines (tick n falls due at start +
// n x 20 ms, so the pace never drifts, and a thread that was late finds every tick that
// fell due meanwhile); tests use a manual one and fire each tick by hand.
//
// Threads: start() and stop() from the thread that owns the engine; the engine thread
// waits on the timer (fd()) and, once waitAny has acquired it, takes the ticks that
// were due with takeAcquired().

#include <atomic>
#include <cstdint>

#include "platform/event.h"
#include "platform/frame_timer.h"
#include "platform/waitable.h"

namespace j4::panel {

class TickTimer : public platform::Waitable {
  public:
    virtual bool start() = 0;
    // No tick falls due after it returns.
    virtual void stop() = 0;
    // The ticks the last successful tryAcquire() took (at least 1), then 0.
    virtual uint64_t takeAcquired() = 0;
};

class PeriodicTickTimer final : public TickTimer {
  public:
    static constexpr int64_t PERIOD_NS = 20'000'000;
    bool start() override { return timer_.arm(PERIOD_NS); }
    void stop() override { timer_.disarm(); }
    int fd() const override { return timer_.fd(); }
    bool tryAcquire() override {
        acquired_ = timer_.take();
        return acquired_ > 0;
    }
    uint64_t takeAcquired() override {
        const uint64_t n = acquired_;
        acquired_ = 0;
        return n;
    }

  private:
    platform::FrameTimer timer_;
    uint64_t acquired_ = 0;
};

class ManualTickTimer final : public TickTimer {
  public:
    bool start() override {
        running_ = true;
        return fired_.valid();
    }
    void stop() override { running_ = false; }
    // One tick falls due (nothing while stopped).
    void fire() {
        if (running_) fired_.set();
    }
    int fd() const override { return fired_.fd(); }
    bool tryAcquire() override { return fired_.tryAcquire(); }
    uint64_t takeAcquired() override { return 1; }

  private:
    platform::Event fired_{platform::Event::Reset::Auto};
    std::atomic<bool> running_{false};
};

}  // namespace j4::panel
