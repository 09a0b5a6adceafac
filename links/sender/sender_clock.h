#pragma once
// The time a sender's waits run on. Discovery time-outs, retry pauses and connection
// time-outs are deadlines on this clock, and the clock does the blocking poll(), so
// the real one (MonotonicClock) waits in real time and the hand-stepped one of the
// tests (testing/manual_clock.h) returns a time-out exactly when the test moves time
// past the deadline.
//
// Threads: any number of sender threads wait on one clock at once.
// Failure: poll() returns -1 with errno, as the system's poll() does.

#include <poll.h>

#include <cstdint>
#include <limits>
#include <span>

namespace j4::links {

inline constexpr int64_t NO_DEADLINE = std::numeric_limits<int64_t>::max();

class SenderClock {
  public:
    virtual ~SenderClock() = default;
    virtual int64_t nowMs() const = 0;
    // poll() over `fds` that gives up once this clock reaches `deadlineMs` (NO_DEADLINE:
    // never): the number of ready descriptors, 0 when the deadline passed, or -1.
    // EINTR is retried inside.
    virtual int poll(std::span<pollfd> fds, int64_t deadlineMs) = 0;
};

// CLOCK_MONOTONIC in milliseconds.
class MonotonicClock : public SenderClock {
  public:
    int64_t nowMs() const override;
    int poll(std::span<pollfd> fds, int64_t deadlineMs) override;
};

}  // namespace j4::links
