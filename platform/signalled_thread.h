#pragma once
// A console worker thread: it waits for its trigger (the frame semaphore, the input
// event or the automation event) or its own stop event, runs its handler once per
// trigger and returns on the stop event. The engine, DMX input and automation threads
// are three of these.
//
// Threads: the owner (the console's main thread) calls start, stop and reads the
// state; the thread runs the handler. No lock: the flags are atomics.
// Failure: a wait that fails (the trigger's or the stop event's descriptor is
// unusable) would fail again at once, so the thread does not retry it: that would
// spin a core, on the engine thread at real-time priority. It ends instead and
// records why; the owner polls failed() and reports it, then joins with stop().

#include <atomic>
#include <functional>
#include <thread>

#include "platform/event.h"
#include "platform/waitable.h"

namespace j4::platform {

enum class ThreadPriority { Normal, TimeCritical };

class SignalledThread {
  public:
    SignalledThread() = default;
    ~SignalledThread();
    SignalledThread(const SignalledThread&) = delete;
    SignalledThread& operator=(const SignalledThread&) = delete;

    // Starts the thread. `trigger` and `handler` must outlive it. False when the stop
    // event is unusable, the thread already runs, or it cannot be created.
    bool start(platform::Waitable& trigger, std::function<void()> handler,
               ThreadPriority priority = ThreadPriority::Normal);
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
    void run(platform::Waitable& trigger);

    platform::Event stop_{platform::Event::Reset::Auto};
    std::function<void()> handler_;
    std::thread thread_;
    std::atomic<bool> raised_{false};
    std::atomic<bool> failed_{false};
    std::atomic<int> failure_{0};
};

}  // namespace j4::platform
