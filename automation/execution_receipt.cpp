#include "automation/execution_receipt.h"

#include <linux/futex.h>
#include <sys/syscall.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <climits>

namespace j4::automation {

namespace {

using Clock = std::chrono::steady_clock;

// How often a waiting client asks whether the console still runs.
constexpr std::chrono::milliseconds ALIVE_CHECK{20};

std::atomic_ref<uint32_t> at(const uint32_t& word) {
    return std::atomic_ref<uint32_t>(const_cast<uint32_t&>(word));
}

// Tickets wrap; `ticket` is done when the executed one is not before it.
bool reached(uint32_t executed, uint32_t ticket) {
    return static_cast<int32_t>(executed - ticket) >= 0;
}

}  // namespace

void publishExecuted(BlockLayout& b, uint32_t ticket) {
    at(b.executedTicket).store(ticket, std::memory_order_release);
    // Not FUTEX_PRIVATE: the waiters are in other processes.
    syscall(SYS_futex, &b.executedTicket, FUTEX_WAKE, INT_MAX, nullptr, nullptr, 0);
}

Execution executionOf(const BlockLayout& b, const Receipt& r) {
    if (r.ticket == 0) return Execution::Executed;
    // The executed ticket first: a console that discarded the queue bumped the
    // generation before it executed anything, so a ticket it published is never taken
    // for one of the commands it discarded.
    const uint32_t executed = at(b.executedTicket).load(std::memory_order_acquire);
    if (at(b.queueGeneration).load(std::memory_order_acquire) != r.generation)
        return Execution::Discarded;
    return reached(executed, r.ticket) ? Execution::Executed : Execution::Pending;
}

WaitResult waitExecuted(BlockLayout& b, const Receipt& r, std::chrono::milliseconds timeout,
                        const std::function<bool()>& consoleAlive) {
    const auto deadline = Clock::now() + std::max(timeout, std::chrono::milliseconds(0));
    auto nextAliveCheck = Clock::now();
    bool lastLook = false;
    for (;;) {
        // Loaded before the look: a ticket stored after it makes the futex return at once.
        const uint32_t seen = at(b.executedTicket).load(std::memory_order_acquire);
        switch (executionOf(b, r)) {
            case Execution::Executed:
                return WaitResult::Executed;
            case Execution::Discarded:
                return WaitResult::ConsoleGone;
            case Execution::Pending:
                break;
        }
        if (lastLook) return WaitResult::ConsoleGone;
        const auto now = Clock::now();
        if (now >= deadline) return WaitResult::TimedOut;
        if (now >= nextAliveCheck) {
            if (consoleAlive && !consoleAlive()) {
                // It may have executed the command just before it went: look once more.
                lastLook = true;
                continue;
            }
            nextAliveCheck = now + ALIVE_CHECK;
        }
        const auto slice = std::min(std::chrono::duration_cast<std::chrono::nanoseconds>(
                                        std::min(deadline, nextAliveCheck) - now),
                                    std::chrono::nanoseconds(ALIVE_CHECK));
        const timespec wait{static_cast<time_t>(slice.count() / 1'000'000'000),
                            static_cast<long>(slice.count() % 1'000'000'000)};
        syscall(SYS_futex, &b.executedTicket, FUTEX_WAIT, seen, &wait, nullptr, 0);
    }
}

}  // namespace j4::automation
