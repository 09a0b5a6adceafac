#pragma once
// A timer a thread waits on like an event: a timerfd with absolute CLOCK_MONOTONIC
// deadlines, so period n falls due at the arming time + n periods however late it is
// read (no drift). Readable while periods have elapsed; take() consumes them all and
// says how many, so a waiter that was late catches up instead of losing periods.
//
// Threads: one thread arms and disarms; any thread may wait on and take from it (the
// kernel keeps the count). Disarming drops the periods not yet taken.
// Failure: valid() is false when the descriptor could not be created; arm() then fails.

#include <cstdint>

#include "platform/waitable.h"

namespace j4::platform {

class FrameTimer : public Waitable {
  public:
    FrameTimer();
    ~FrameTimer() override;
    FrameTimer(const FrameTimer&) = delete;
    FrameTimer& operator=(const FrameTimer&) = delete;

    bool valid() const { return fd_ >= 0; }
    // The first period ends periodNs from now. False for a period of 0 or less or an
    // unusable timer.
    bool arm(int64_t periodNs);
    void disarm();
    // The periods elapsed since the last take (0 when none, or when disarmed).
    uint64_t take();

    int fd() const override { return fd_; }
    bool tryAcquire() override { return take() > 0; }

  private:
    int fd_ = -1;
};

}  // namespace j4::platform
