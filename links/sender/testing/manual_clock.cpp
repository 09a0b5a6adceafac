/*
 * Implements ManualClock, whose time moves only through advance(). A wait without a deadline is
 * counted and then blocks in a real poll() on the caller's descriptors. A wait with a deadline is
 * recorded in history_; if the time has already reached it, the wait takes one non-blocking look,
 * and otherwise it registers a stack Sleeper with its own eventfd and polls the caller's
 * descriptors plus that eventfd. advance() writes the eventfd of each sleeper whose deadline it
 * reaches and removes it, and every change notifies the condition variable the test-side waits
 * use.
 */
#include "links/sender/testing/manual_clock.h"

#include <sys/eventfd.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>

#include "links/sender/sender_wait.h"

namespace j4::links::testing {

int64_t ManualClock::nowMs() const {
    std::lock_guard lock(lock_);
    return now_;
}

int ManualClock::poll(std::span<pollfd> fds, int64_t deadlineMs) {
    if (deadlineMs == NO_DEADLINE) {
        {
            std::lock_guard lock(lock_);
            // Counted before blocking so waitForEndlessWait sees a thread that is about to sleep;
            // EINTR is retried and the infinite timeout means only a ready descriptor returns.
            ++endless_;
        }
        changed_.notify_all();
        for (;;) {
            const int n = ::poll(fds.data(), fds.size(), -1);
            if (n < 0 && errno == EINTR) continue;
            return n;
        }
    }
    // A fresh eventfd per wait lets advance() wake exactly this thread; the Sleeper lives on this
    // stack and is listed only while the poll below runs.
    Sleeper self{deadlineMs, ::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK)};
    if (self.wakeFd < 0) return -1;
    bool passed;
    {
        std::lock_guard lock(lock_);
        history_.push_back(deadlineMs);
        // With the time at 100, a deadline of 100 already counts as passed, is not registered, yet
        // still goes into history_.
        passed = now_ >= deadlineMs;
        if (!passed) sleepers_.push_back(&self);
    }
    changed_.notify_all();
    if (passed) {
        // As with the real clock: one look at what is ready, without blocking.
        ::close(self.wakeFd);
        int n;
        do {
            n = ::poll(fds.data(), fds.size(), 0);
        } while (n < 0 && errno == EINTR);
        return n;
    }
    // Room for one extra slot, so fds may hold at most MAX_WAIT_ITEMS entries.
    pollfd all[MAX_WAIT_ITEMS + 1];
    std::copy(fds.begin(), fds.end(), all);
    all[fds.size()] = pollfd{self.wakeFd, POLLIN, 0};
    int n;
    do {
        n = ::poll(all, fds.size() + 1, -1);
    } while (n < 0 && errno == EINTR);
    {
        // advance() has already taken a sleeper whose deadline it reached.
        std::lock_guard lock(lock_);
        // Removes this sleeper when a descriptor woke it before its deadline.
        std::erase(sleepers_, &self);
    }
    changed_.notify_all();
    ::close(self.wakeFd);
    if (n < 0) return -1;
    int ready = 0;
    // The wake eventfd is not counted, so a reached deadline with nothing else ready returns 0, as
    // a poll() timeout does.
    for (size_t i = 0; i < fds.size(); ++i) {
        fds[i].revents = all[i].revents;
        if (all[i].revents) ++ready;
    }
    // What is ready wins over a deadline reached at the same moment, as with poll().
    return ready;
}

void ManualClock::advance(int64_t ms) {
    {
        std::lock_guard lock(lock_);
        now_ += ms;
        for (auto it = sleepers_.begin(); it != sleepers_.end();) {
            // Equal counts as reached: a sleeper at 150 with the time at 100 wakes on advance(50).
            if ((*it)->deadline <= now_) {
                const uint64_t one = 1;
                (void)::write((*it)->wakeFd, &one, sizeof one);
                it = sleepers_.erase(it);
            } else {
                ++it;
            }
        }
    }
    changed_.notify_all();
}

bool ManualClock::waitForSleepers(size_t count, int guardMs) {
    std::unique_lock lock(lock_);
    return changed_.wait_for(lock, std::chrono::milliseconds(guardMs),
                             [&] { return sleepers_.size() >= count; });
}

std::vector<int64_t> ManualClock::deadlines() const {
    std::lock_guard lock(lock_);
    std::vector<int64_t> d;
    for (const Sleeper* s : sleepers_) d.push_back(s->deadline);
    // A sorted copy, so the answer does not depend on the order threads began waiting.
    std::sort(d.begin(), d.end());
    return d;
}

int64_t ManualClock::deadlineOfWait(size_t n, int guardMs) {
    std::unique_lock lock(lock_);
    // history_ also holds deadlines that had passed when their wait began, so n counts every wait
    // with a deadline.
    if (!changed_.wait_for(lock, std::chrono::milliseconds(guardMs),
                           [&] { return history_.size() >= n; }))
        return -1;
    return history_[n - 1];
}

bool ManualClock::waitForSleeper(int64_t deadline, int guardMs) {
    std::unique_lock lock(lock_);
    return changed_.wait_for(lock, std::chrono::milliseconds(guardMs), [&] {
        // Matches only a thread that is actually blocked; a deadline already passed never
        // registers a sleeper.
        return std::any_of(sleepers_.begin(), sleepers_.end(),
                           [&](const Sleeper* s) { return s->deadline == deadline; });
    });
}

bool ManualClock::waitForEndlessWait(size_t n, int guardMs) {
    std::unique_lock lock(lock_);
    return changed_.wait_for(lock, std::chrono::milliseconds(guardMs),
                             [&] { return endless_ >= n; });
}

}  // namespace j4::links::testing
