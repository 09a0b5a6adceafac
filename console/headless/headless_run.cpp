/*
 * Runs the headless loop on one thread. poll waits on a signalfd for SIGINT or SIGTERM and on the
 * app's wake-up descriptor. After every wake-up or timeout the app serves its main-thread work,
 * and the status line prints on its own schedule. blockExitSignals has to run first, or the
 * signals are handled in the usual way instead of queuing for the signalfd.
 */
#include "console/headless/headless_run.h"

#include <poll.h>
#include <signal.h>
#include <sys/signalfd.h>
#include <time.h>
#include <unistd.h>
#include <algorithm>

#include "console/headless/status_line.h"

namespace j4::console {

namespace {

sigset_t exitSignals() {
    sigset_t set;
    sigemptyset(&set);
    sigaddset(&set, SIGINT);
    sigaddset(&set, SIGTERM);
    return set;
}

int64_t nowMs() {
    timespec ts{};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    // Monotonic milliseconds, so a wall-clock change cannot shift the status schedule: 5 s and
    // 250,000,000 ns give 5250.
    return int64_t{ts.tv_sec} * 1000 + ts.tv_nsec / 1'000'000;
}

}  // namespace

bool blockExitSignals() {
    const sigset_t set = exitSignals();
    return pthread_sigmask(SIG_BLOCK, &set, nullptr) == 0;
}

int runHeadless(ConsoleApp& app, const HeadlessOptions& options) {
    const sigset_t set = exitSignals();
    const int sfd = signalfd(-1, &set, SFD_CLOEXEC);
    if (sfd < 0) return -1;

    const int interval = options.inPlace ? options.refreshMs : 1000;
    // The main loop also looks for a lost interface now and then, so it never sleeps
    // longer than this even without a status line.
    const int serviceMs = options.status ? interval : 250;
    int64_t nextStatus = nowMs();
    int signal = 0;
    while (signal == 0) {
        pollfd fds[2] = {{sfd, POLLIN, 0}, {app.mainWakeUp().fd(), POLLIN, 0}};
        // Sleeps until the next status line is due, but never longer than serviceMs and never less
        // than zero. With serviceMs 100 and the line due in 40 ms it waits 40; once overdue it
        // waits 0.
        const int wait = static_cast<int>(
            std::max<int64_t>(0, std::min<int64_t>(serviceMs, nextStatus - nowMs())));
        // Without a status line nextStatus never advances, so `wait` would fall to 0 and spin: the
        // fixed serviceMs is used instead.
        const int n = ::poll(fds, 2, options.status ? wait : serviceMs);
        if (n > 0 && (fds[0].revents & POLLIN)) {
            signalfd_siginfo info{};
            // Only a full siginfo record counts; a short read leaves signal at 0 and the loop goes
            // on.
            if (::read(sfd, &info, sizeof info) == static_cast<ssize_t>(sizeof info))
                signal = static_cast<int>(info.ssi_signo);
        }
        if (n > 0 && (fds[1].revents & POLLIN)) app.mainWakeUp().tryAcquire();
        // Runs on every pass, woken or timed out, so the service work happens at least every
        // serviceMs.
        app.serviceMainThread();
        if (options.status && nowMs() >= nextStatus) {
            const std::string line = statusLineText(readConsoleStatus(app.engine()));
            // In place, '\r' rewrites the same terminal line, and ESC [K erases what a longer
            // previous line left behind.
            if (options.inPlace)
                *options.status << '\r' << line << "\033[K" << std::flush;
            else
                *options.status << line << std::endl;
            // Measured after printing, so slow output pushes the next line later instead of
            // letting lines pile up.
            nextStatus = nowMs() + interval;
        }
    }
    // Ends the in-place line so that later output starts on a fresh line.
    if (options.status && options.inPlace) *options.status << '\n' << std::flush;
    ::close(sfd);
    return signal;
}

}  // namespace j4::console
