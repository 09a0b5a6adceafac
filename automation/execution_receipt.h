#pragma once
// Whether the console has executed a queued command. Each command carries a ticket; the
// console stores the ticket of every command it executed (or discarded as malformed) in
// the block after executing it, and a client compares the ticket of its own command
// with that. A client waits on the stored ticket as a futex word, in short slices, so it
// also sees the console go away, and never waits past its bound.
//
// Threads: publishExecuted() from the console's automation thread only; the rest from
// any client thread. No lock is taken.

#include <chrono>
#include <cstdint>
#include <functional>

#include "automation/shared_block.h"

namespace j4::automation {

// What a client keeps of a command it queued.
struct Receipt {
    uint32_t ticket = 0;      // 0: nothing queued
    uint32_t generation = 0;  // the queue's generation when it was queued
};

enum class Execution {
    Executed,
    Pending,
    Discarded,  // the queue was discarded since (a new console started): never executed
};

// Console side: `ticket` and every earlier one are done. Wakes waiting clients.
void publishExecuted(BlockLayout& block, uint32_t ticket);

// One look, without waiting.
Execution executionOf(const BlockLayout& block, const Receipt& receipt);

enum class WaitResult {
    Executed,
    TimedOut,     // still queued or running when `timeout` passed: it may run later
    ConsoleGone,  // the console went away (or discarded the queue) before executing it
};

// Waits until the console has executed the command of `receipt`, `timeout` has passed
// (0: look once), or `consoleAlive` (asked about every 20 ms) says the console is gone.
WaitResult waitExecuted(BlockLayout& block, const Receipt& receipt,
                        std::chrono::milliseconds timeout,
                        const std::function<bool()>& consoleAlive);

}  // namespace j4::automation
