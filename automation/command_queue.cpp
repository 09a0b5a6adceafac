/*
 * Implements a bounded ring of command slots inside the shared block. Clients call post(), which
 * takes the block's robust post mutex against a monotonic deadline, fills the slot at the write
 * index with a fresh ticket, advances the write index and bumps the wake futex word. The console's
 * single consumer calls take() without the mutex: it copies the slot, advances the read index,
 * then validates the copy. clear() takes the same mutex, empties the ring by moving the read index
 * to the write index, and bumps the queue generation that receipts are compared against.
 */
#include "automation/command_queue.h"

#include <linux/futex.h>
#include <sys/syscall.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <climits>
#include <cstring>
#include <thread>

namespace j4::automation {

namespace {

using Clock = std::chrono::steady_clock;

// Wraps a plain int32 field of the shared block so the indexes are read and written atomically
// without changing the block's layout.
std::atomic_ref<int32_t> at(int32_t& v) {
    return std::atomic_ref<int32_t>(v);
}

bool isSlotIndex(int32_t i) {
    return i >= 0 && i < SLOT_COUNT;
}
// One slot always stays unused, so "full" (nextIndex(w) == r) is distinct from "empty" (r == w);
// if SLOT_COUNT were 4, w = 3 wraps to 0 and at most 3 commands fit.
int32_t nextIndex(int32_t i) {
    return i + 1 == SLOT_COUNT ? 0 : i + 1;
}

// The longest single timed wait, so a wall-clock jump can distort one attempt by at most 50 ms
// before the monotonic deadline is checked again.
constexpr std::chrono::nanoseconds LOCK_SLICE = std::chrono::milliseconds(50);

}  // namespace

const char* resultText(int code) {
    switch (code) {
        case J4AUTO_OK:
            return "done";
        case J4AUTO_FAILED:
            return "the automation block is unavailable (or the queue is empty)";
        case J4AUTO_IN_USE:
            return "another console is running";
        case J4AUTO_NOT_CONNECTED:
            return "no console is running, nothing queued";
        case J4AUTO_OUT_OF_RANGE:
            return "argument out of range, nothing queued";
        case J4AUTO_DROPPED:
            return "the console did not take commands in time, dropped";
        case J4AUTO_INVALID_COMMAND:
            return "an invalid command was discarded";
        case J4AUTO_NOT_EXECUTED:
            return "the console did not execute the command in time (it stays queued and may "
                   "still run)";
        case J4AUTO_CONSOLE_GONE:
            return "the console went away before executing the command";
    }
    return "unknown result";
}

const char* postResultText(PostResult result) {
    return resultText(toResultCode(result));
}

// Posted and Executed both count as success; a value outside the switch falls through to
// J4AUTO_FAILED.
int toResultCode(PostResult result) {
    switch (result) {
        case PostResult::Posted:
        case PostResult::Executed:
            return J4AUTO_OK;
        case PostResult::OutOfRange:
            return J4AUTO_OUT_OF_RANGE;
        case PostResult::NotConnected:
            return J4AUTO_NOT_CONNECTED;
        case PostResult::Dropped:
            return J4AUTO_DROPPED;
        case PostResult::Failed:
            return J4AUTO_FAILED;
        case PostResult::NotExecuted:
            return J4AUTO_NOT_EXECUTED;
        case PostResult::ConsoleGone:
            return J4AUTO_CONSOLE_GONE;
    }
    return J4AUTO_FAILED;
}

CommandQueue::Lock CommandQueue::lock(Clock::time_point deadline) {
    // pthread_mutex_timedlock measures on the wall clock, which may jump; waiting in
    // short slices against the monotonic deadline keeps the bound whatever it does.
    for (;;) {
        // A deadline already passed gives a zero slice, so one attempt still happens; with 120 ms
        // left the slices are 50, 50 and then about 20 ms.
        const auto left = std::clamp(
            std::chrono::duration_cast<std::chrono::nanoseconds>(deadline - Clock::now()),
            std::chrono::nanoseconds(0), LOCK_SLICE);
        timespec until{};
        clock_gettime(CLOCK_REALTIME, &until);
        // Carries whole seconds out of the nanosecond sum: tv_nsec 980,000,000 plus 50,000,000
        // gives 1,030,000,000, so tv_sec gains 1 and tv_nsec becomes 30,000,000.
        const long long ns = until.tv_nsec + left.count();
        until.tv_sec += static_cast<time_t>(ns / 1'000'000'000);
        until.tv_nsec = static_cast<long>(ns % 1'000'000'000);
        const int rc = pthread_mutex_timedlock(&block_.postLock, &until);
        if (rc == 0) return Lock::Locked;
        if (rc == EOWNERDEAD) {
            // A client died while posting. It moves the write index only after its slot
            // is complete, so the queue is whole; indexes are checked by every user.
            pthread_mutex_consistent(&block_.postLock);
            return Lock::Locked;
        }
        // Any error other than a timeout ends the attempt at once.
        if (rc != ETIMEDOUT) return Lock::Failed;
        // A slice ran out but the deadline has not, so another slice is tried.
        if (Clock::now() >= deadline) return Lock::TimedOut;
    }
}

uint32_t CommandQueue::generation(std::memory_order order) const {
    return std::atomic_ref<uint32_t>(block_.queueGeneration).load(order);
}

void CommandQueue::unlock() {
    pthread_mutex_unlock(&block_.postLock);
}

// The word is incremented before the wake, so a waiter that compares it with the value it last saw
// notices the post even if it was not yet asleep.
void CommandQueue::wakeConsole() {
    std::atomic_ref<uint32_t>(block_.wakeSequence).fetch_add(1, std::memory_order_release);
    // Not FUTEX_PRIVATE: the waiter is in another process.
    syscall(SYS_futex, &block_.wakeSequence, FUTEX_WAKE, INT_MAX, nullptr, nullptr, 0);
}

PostResult CommandQueue::post(int32_t code, int32_t argument1, int32_t argument2,
                              std::string_view path, std::chrono::milliseconds timeout,
                              const std::function<bool()>& consoleAlive, Receipt* receipt) {
    // Arguments are checked before the lock is taken, so a rejected command never touches the
    // queue.
    if (checkCommand(code, argument1, argument2, path) != CommandCheck::Valid)
        return PostResult::OutOfRange;
    // Commands other than Load carry no path, so their slot gets an empty string.
    if (code != static_cast<int32_t>(CommandCode::Load)) path = {};

    // A negative timeout is treated as zero: one lock attempt and one look at the ring.
    const auto deadline = Clock::now() + std::max(timeout, std::chrono::milliseconds(0));
    // Starts at now, so the first time the ring is found full the console's liveness is asked at
    // once.
    auto nextAliveCheck = Clock::now();
    for (;;) {
        const Lock l = lock(deadline);
        if (l == Lock::TimedOut) return PostResult::Dropped;
        if (l == Lock::Failed) return PostResult::Failed;

        int32_t w = at(block_.writeIndex).load(std::memory_order_relaxed);
        // Acquire pairs with take()'s release store, so the slot the console just freed has been
        // copied out before it is overwritten here.
        const int32_t r = at(block_.readIndex).load(std::memory_order_acquire);
        if (!isSlotIndex(w) || !isSlotIndex(r)) {
            // Damaged indexes: the console repairs them when it takes; never write
            // through them.
            unlock();
            return PostResult::Failed;
        }
        if (nextIndex(w) != r) {
            // Never 0, which stands for "nothing queued".
            std::atomic_ref<uint32_t> last(block_.lastTicket);
            // Tickets count up by one and wrap: a last ticket of 0xFFFFFFFF gives 0, which is then
            // replaced by 1.
            uint32_t ticket = last.load(std::memory_order_relaxed) + 1;
            if (ticket == 0) ticket = 1;
            last.store(ticket, std::memory_order_relaxed);
            CommandSlot& slot = block_.commandSlots[w];
            slot.ticket = ticket;
            slot.code = code;
            slot.argument1 = argument1;
            slot.argument2 = argument2;
            if (!path.empty()) std::memcpy(slot.path, path.data(), path.size());
            // The terminator is written even for an empty path, so a slot never keeps an earlier
            // command's path.
            slot.path[path.size()] = '\0';
            // The release store publishes the slot's fields before the console's acquire load can
            // see the new write index.
            at(block_.writeIndex).store(nextIndex(w), std::memory_order_release);
            if (receipt != nullptr)
                *receipt = {ticket, generation(std::memory_order_relaxed)};  // under the lock
            unlock();
            // The console is woken after unlocking, so its waiter does not find the lock still
            // held.
            wakeConsole();
            return PostResult::Posted;
        }
        // Full: let other clients and the console's clear() in while we wait.
        unlock();
        const auto now = Clock::now();
        if (now >= deadline) return PostResult::Dropped;
        if (now >= nextAliveCheck) {
            // An empty consoleAlive is skipped; a non-empty one is asked at most once every 20 ms.
            if (consoleAlive && !consoleAlive()) return PostResult::NotConnected;
            nextAliveCheck = now + std::chrono::milliseconds(20);
        }
        // The lock is not held during the sleep.
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
}

TakeResult CommandQueue::take(J4AutoCommand& out, uint32_t* ticket) {
    // Relaxed is enough for the read index because only this single consumer stores it; the write
    // index is acquired to pair with post()'s release.
    const int32_t r = at(block_.readIndex).load(std::memory_order_relaxed);
    const int32_t w = at(block_.writeIndex).load(std::memory_order_acquire);
    if (!isSlotIndex(r) || !isSlotIndex(w)) {
        // Somebody scribbled over the indexes: start again from an empty queue rather
        // than read outside the slots.
        clear(std::chrono::milliseconds(100));
        return TakeResult::Empty;
    }
    if (r == w) return TakeResult::Empty;

    const CommandSlot& slot = block_.commandSlots[r];
    // The ticket is reported even for an invalid command, so the console can still publish it as
    // done.
    if (ticket != nullptr) *ticket = slot.ticket;
    J4AutoCommand taken;
    taken.code = slot.code;
    taken.argument1 = slot.argument1;
    taken.argument2 = slot.argument2;
    std::memcpy(taken.path, slot.path, sizeof taken.path);
    // The read index moves only after the copy, so a client cannot reuse the slot while it is
    // being read.
    at(block_.readIndex).store(nextIndex(r), std::memory_order_release);

    // Check the copy, not the shared slot, which a client could change meanwhile.
    bool valid;
    if (taken.code == static_cast<int32_t>(CommandCode::Load)) {
        // The path field is checked first, so checkCommand only sees a path that passed the field
        // check.
        valid = isValidPathField(taken.path, sizeof taken.path) &&
                checkCommand(taken.code, taken.argument1, taken.argument2, taken.path) ==
                    CommandCheck::Valid;
    } else {
        valid =
            checkCommand(taken.code, taken.argument1, taken.argument2, {}) == CommandCheck::Valid;
        // Stale bytes in a non-Load slot's path never reach the console.
        taken.path[0] = '\0';
    }
    // An invalid command keeps its code and arguments for logging but never its path.
    if (!valid) taken.path[0] = '\0';
    out = taken;
    return valid ? TakeResult::Taken : TakeResult::Invalid;
}

bool CommandQueue::clear(std::chrono::milliseconds timeout) {
    // On a timeout or lock failure nothing is changed and false is returned.
    if (lock(Clock::now() + timeout) != Lock::Locked) return false;
    int32_t w = at(block_.writeIndex).load(std::memory_order_relaxed);
    // A damaged write index is reset to 0 so that the read index can be set to a valid slot.
    if (!isSlotIndex(w)) {
        w = 0;
        at(block_.writeIndex).store(0, std::memory_order_relaxed);
    }
    // Setting read equal to write drops every queued command.
    at(block_.readIndex).store(w, std::memory_order_release);
    // Before anything of this generation is executed (see executionOf()).
    std::atomic_ref<uint32_t>(block_.queueGeneration).fetch_add(1, std::memory_order_release);
    unlock();
    return true;
}

// The two indexes are loaded separately, not as one snapshot, so the answer may already be stale
// when the caller uses it.
bool CommandQueue::empty() const {
    return std::atomic_ref<int32_t>(const_cast<int32_t&>(block_.readIndex)).load() ==
           std::atomic_ref<int32_t>(const_cast<int32_t&>(block_.writeIndex)).load();
}

}  // namespace j4::automation
