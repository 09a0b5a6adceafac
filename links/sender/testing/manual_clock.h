#pragma once
// A sender clock the test moves by hand. A sender thread that waits with a deadline
// blocks (in poll(), on its real events and sockets) until something it waits for is
// ready or the test moves the time to or past its deadline; time never moves by
// itself, so a test asserts exact deadlines and never sleeps.
//
// Threads: sender threads wait; the test thread reads and moves the time. One lock
// (a leaf) guards the time and the list of waiters.

#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <mutex>
#include <vector>

#include "links/sender/sender_clock.h"

namespace j4::links::testing {

class ManualClock : public SenderClock {
  public:
    explicit ManualClock(int64_t startMs = 0) : now_(startMs) {}

    int64_t nowMs() const override;
    int poll(std::span<pollfd> fds, int64_t deadlineMs) override;

    // Moves the time on; every wait whose deadline it reaches returns as timed out.
    void advance(int64_t ms);
    // Waits until `count` threads wait with a deadline (bounded by a guard that only
    // keeps a broken build from hanging); false when the guard ran out.
    bool waitForSleepers(size_t count, int guardMs = 10'000);
    // The deadlines of the threads waiting now, earliest first.
    std::vector<int64_t> deadlines() const;
    // The deadline of the n-th wait with a deadline since the clock was made (from 1),
    // once that wait has begun; -1 when the guard ran out first.
    int64_t deadlineOfWait(size_t n, int guardMs = 10'000);
    // Waits until a thread waits for exactly this deadline.
    bool waitForSleeper(int64_t deadline, int guardMs = 10'000);
    // Waits until the n-th wait without a deadline (from 1) has begun: a sender that
    // waits only for its events (an answer, a frame) has settled in its state.
    bool waitForEndlessWait(size_t n, int guardMs = 10'000);

  private:
    struct Sleeper {
        int64_t deadline;
        int wakeFd;  // an eventfd written when the deadline is reached
    };

    mutable std::mutex lock_;
    std::condition_variable changed_;
    int64_t now_;
    std::vector<Sleeper*> sleepers_;
    std::vector<int64_t> history_;  // every deadline waited for, in order
    size_t endless_ = 0;            // waits without a deadline begun
};

}  // namespace j4::links::testing
