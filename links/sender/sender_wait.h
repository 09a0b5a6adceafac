#pragma once
// How a sender thread waits: for the first of its events (stop, frame, answer...) and
// its sockets to be ready, or a deadline on its clock. A thread never blocks in recv()
// or send(): it waits here with its stop event among the objects, because closing a
// socket from another thread does not wake a blocked call on Linux.
//
// Threads: any thread; nothing is shared but the objects waited on.
// Failure: WAIT_ERROR with errno set (EBADF for a descriptor poll() calls invalid).

#include <poll.h>

#include <cstddef>
#include <cstdint>
#include <initializer_list>

#include "platform/waitable.h"

namespace j4::links {

class SenderClock;

// One thing to wait for: an event or semaphore (taken when it fires, so an auto-reset
// event fires once), or a socket descriptor becoming readable or writable (errors and
// hang-ups count as ready: the next call on the socket reports them).
struct WaitFor {
    platform::Waitable* object = nullptr;
    int fd = -1;
    short events = 0;

    static WaitFor event(platform::Waitable& w) { return {&w, -1, POLLIN}; }
    static WaitFor readable(int fd) { return {nullptr, fd, POLLIN}; }
    static WaitFor writable(int fd) { return {nullptr, fd, POLLOUT}; }
};

inline constexpr int WAIT_TIMED_OUT = -1;
inline constexpr int WAIT_ERROR = -2;
// A sender waits for at most this many things at once.
inline constexpr size_t MAX_WAIT_ITEMS = 7;

// The index of the first ready item (the lowest index wins when several are, so the
// stop event goes first), WAIT_TIMED_OUT once `clock` reaches deadlineMs, WAIT_ERROR.
// Allocates nothing.
[[nodiscard]] int waitFirst(SenderClock& clock, std::initializer_list<WaitFor> items,
                            int64_t deadlineMs);

}  // namespace j4::links
