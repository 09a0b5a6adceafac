/*
 * Builds one pollfd per wait item and polls on the sender's clock, returning the index of the
 * first ready item. Events and semaphores are polled through their descriptor and count only once
 * tryAcquire takes them. If another thread took one first, the loop goes back into poll.
 */
#include "links/sender/sender_wait.h"

#include <cerrno>

#include "links/sender/sender_clock.h"

namespace j4::links {

int waitFirst(SenderClock& clock, std::initializer_list<WaitFor> items, int64_t deadlineMs) {
    // An empty list would poll nothing until the deadline, and more items than MAX_WAIT_ITEMS
    // would not fit the fixed pollfd array.
    if (items.size() == 0 || items.size() > MAX_WAIT_ITEMS) {
        errno = EINVAL;
        return WAIT_ERROR;
    }
    pollfd fds[MAX_WAIT_ITEMS];
    const WaitFor* list = items.begin();
    const size_t count = items.size();
    for (size_t i = 0; i < count; ++i) {
        const int fd = list[i].object ? list[i].object->fd() : list[i].fd;
        if (fd < 0) {
            errno = EBADF;
            return WAIT_ERROR;
        }
        fds[i] = pollfd{fd, list[i].events, 0};
    }
    for (;;) {
        const int ready = clock.poll(std::span<pollfd>(fds, count), deadlineMs);
        if (ready < 0) return WAIT_ERROR;
        if (ready == 0) return WAIT_TIMED_OUT;
        for (size_t i = 0; i < count; ++i) {
            const short got = fds[i].revents;
            // POLLNVAL means the descriptor is not open, which is reported as EBADF.
            if (got & POLLNVAL) {
                errno = EBADF;
                return WAIT_ERROR;
            }
            if (list[i].object) {
                if (got & POLLERR) {
                    errno = EIO;
                    return WAIT_ERROR;
                }
                // Another waiter may have taken the object since poll(): wait again.
                if ((got & POLLIN) && list[i].object->tryAcquire()) return static_cast<int>(i);
            } else if (got & (list[i].events | POLLERR | POLLHUP)) {
                return static_cast<int>(i);
            }
        }
    }
}

}  // namespace j4::links
