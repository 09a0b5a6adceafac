#include <time.h>

#include <cerrno>

#include "links/sender/sender_clock.h"

namespace j4::links {

int64_t MonotonicClock::nowMs() const {
    timespec ts{};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return static_cast<int64_t>(ts.tv_sec) * 1000 + ts.tv_nsec / 1'000'000;
}

int MonotonicClock::poll(std::span<pollfd> fds, int64_t deadlineMs) {
    for (;;) {
        int timeout = -1;
        if (deadlineMs != NO_DEADLINE) {
            const int64_t left = deadlineMs - nowMs();
            timeout = left <= 0 ? 0 : left > 1'000'000'000 ? 1'000'000'000 : static_cast<int>(left);
        }
        const int n = ::poll(fds.data(), fds.size(), timeout);
        if (n < 0 && errno == EINTR) continue;
        // poll() may wake a little early on coarse clocks: a time-out counts only once
        // the deadline has really passed.
        if (n == 0 && nowMs() < deadlineMs) continue;
        return n;
    }
}

}  // namespace j4::links
