#include "platform/frame_timer.h"

#include <sys/timerfd.h>
#include <time.h>
#include <unistd.h>

#include <cerrno>

namespace j4::platform {

namespace {
constexpr int64_t NS_PER_SECOND = 1'000'000'000;

timespec toTimespec(int64_t ns) {
    return timespec{static_cast<time_t>(ns / NS_PER_SECOND), static_cast<long>(ns % NS_PER_SECOND)};
}
}  // namespace

FrameTimer::FrameTimer() : fd_(timerfd_create(CLOCK_MONOTONIC, TFD_NONBLOCK | TFD_CLOEXEC)) {}

FrameTimer::~FrameTimer() {
    if (fd_ >= 0) close(fd_);
}

bool FrameTimer::arm(int64_t periodNs) {
    if (fd_ < 0 || periodNs <= 0) return false;
    // The first deadline is absolute and every later one follows from the interval, so
    // the kernel keeps period n at start + n * period however late it is read.
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    const int64_t first = static_cast<int64_t>(now.tv_sec) * NS_PER_SECOND + now.tv_nsec + periodNs;
    itimerspec deadline{};
    deadline.it_value = toTimespec(first);
    deadline.it_interval = toTimespec(periodNs);
    return timerfd_settime(fd_, TFD_TIMER_ABSTIME, &deadline, nullptr) == 0;
}

void FrameTimer::disarm() {
    if (fd_ < 0) return;
    const itimerspec off{};
    (void)timerfd_settime(fd_, 0, &off, nullptr);
}

uint64_t FrameTimer::take() {
    if (fd_ < 0) return 0;
    uint64_t periods = 0;
    ssize_t n;
    do {
        n = read(fd_, &periods, sizeof periods);
    } while (n < 0 && errno == EINTR);
    return n == sizeof periods ? periods : 0;
}

}  // namespace j4::platform
