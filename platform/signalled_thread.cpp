/*
 * Runs a worker thread that waits on its stop event plus up to MAX_TRIGGERS triggers, calling the
 * handler once per trigger taken. start fills the wait list, clears the failure state and launches
 * run. stop sets the event and joins. run ends either on the stop event or on a failed wait, and
 * keeps the errno for the owner to read.
 */
#include "platform/signalled_thread.h"

#include <cerrno>
#include <system_error>

namespace j4::platform {

SignalledThread::~SignalledThread() {
    stop();
}

bool SignalledThread::start(std::initializer_list<Waitable*> triggers,
                            std::function<void()> handler, const char* name,
                            ThreadPriority priority) {
    if (thread_.joinable() || !stop_.valid() || !handler) return false;
    if (triggers.size() == 0 || triggers.size() > MAX_TRIGGERS) return false;
    // The stop event takes slot 0, so in run an index of 0 means stop, and trigger k of the list
    // is index k.
    waitList_[0] = &stop_;
    waitCount_ = 1;
    for (Waitable* trigger : triggers) {
        if (trigger == nullptr) return false;
        waitList_[waitCount_++] = trigger;
    }
    // Reset before the thread starts, so a set left over from earlier cannot end the new thread at
    // once.
    stop_.reset();
    failed_ = false;
    failure_ = 0;
    handler_ = std::move(handler);
    try {
        thread_ = std::thread([this] { run(); });
    } catch (const std::system_error&) {
        return false;
    }
    nameThread(thread_, name);
    // With Normal priority setThreadPriority is not called and raised_ stays false.
    raised_ = priority != ThreadPriority::Normal && setThreadPriority(thread_, priority);
    return true;
}

void SignalledThread::stop() {
    if (!thread_.joinable()) return;
    stop_.set();
    thread_.join();
    stop_.reset();
}

void SignalledThread::run() {
    const std::span<Waitable* const> waitList(waitList_.data(), waitCount_);
    for (;;) {
        // The stop event comes first: once it is set no further trigger is handled.
        errno = 0;
        // A negative result means the wait itself failed.
        const int which = platform::waitAny(waitList, platform::WAIT_FOREVER);
        if (which == 0) return;
        if (which > 0) {
            handler_();
            continue;
        }
        // An unusable descriptor reports no errno of its own.
        failure_ = errno != 0 ? errno : EBADF;
        failed_ = true;
        return;
    }
}

}  // namespace j4::platform
