#pragma once
// A console worker thread: it waits for its triggers (the frame semaphore and the
// software clock's frame timer, the input event, the automation event) or its own stop
// event, runs its handler once per trigger taken and returns on the stop event. The
// engine, DMX input and automation threads are three of these.
//
// Threads: the owner (the console's main thread) calls start, stop and reads the
// state; the thread runs the handler. No lock: the flags are atomics.
// Failure: a wait that fails (the trigger's or the stop event's descriptor is
// unusable) would fail again at once, so the thread does not retry it: that would
// spin a core, on the engine thread at real-time priority. It ends instead and
// records why; the owner polls failed() and reports it, then joins with stop().

#include <array>
#include <atomic>
#include <functional>
#include <initializer_list>
#include <thread>

#include "platform/event.h"
#include "platform/thread_setup.h"
#include "platform/waitable.h"

namespace j4::platform {

class SignalledThread {
  public:
    SignalledThread() = default;
    ~SignalledThread();
    SignalledThread(const SignalledThread&) = delete;
    SignalledThread& operator=(const SignalledThread&) = delete;

    static constexpr size_t MAX_TRIGGERS = 3;

    // Starts the thread. The triggers and the handler must outlive it; when several
    // triggers are signalled, the first in the list is taken first. False when the stop
    // event is unusable, a trigger is missing, there are none or too many, the thread
    // already runs, or it cannot be created. `name` names the thread (15 characters).
    bool start(std::initializer_list<Waitable*> triggers, std::function<void()> handler,
               const char* name, ThreadPriority priority = ThreadPriority::Normal);
    bool start(Waitable& trigger, std::function<void()> handler, const char* name,
               ThreadPriority priority = ThreadPriority::Normal) {
        return start({&trigger}, std::move(handler), name, priority);
    }
    // Sets the stop event and waits for the thread without time-out; a handler that is
    // running finishes first. Nothing happens when the thread never started.
    void stop();
    // True from start() until stop(), also after the thread ended by itself.
    bool running() const { return thread_.joinable(); }
    // The thread ended because its wait failed; the handler runs no more. Cleared by
    // the next start().
    bool failed() const { return failed_.load(); }
    // The errno of that failure (EBADF when the wait named none).
    int failure() const { return failure_.load(); }
    // Whether the time-critical priority was granted (real-time scheduling needs a
    // privilege; without it the thread runs at normal priority).
    bool raisedPriority() const { return raised_.load(); }

  private:
    void run();

    platform::Event stop_{platform::Event::Reset::Auto};
    // The stop event, then the triggers.
    std::array<Waitable*, 1 + MAX_TRIGGERS> waitList_{};
    size_t waitCount_ = 0;
    std::function<void()> handler_;
    std::thread thread_;
    std::atomic<bool> raised_{false};
    std::atomic<bool> failed_{false};
    std::atomic<int> failure_{0};
};

}  // namespace j4::platform
