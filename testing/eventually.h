#pragma once
// Waiting for a condition another thread or process brings about, without asserting on
// time: the guard only ends a wait that a fault would make endless.

#include <chrono>
#include <thread>

namespace j4::testing {

inline constexpr int GUARD_MS = 10'000;

// Polls `done()` (a millisecond apart, leaving the cores to the threads being waited
// for) until it holds or `guardMs` passes; returns whether it held.
template <typename F>
bool eventually(F done, int guardMs = GUARD_MS) {
    const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(guardMs);
    while (!done()) {
        if (std::chrono::steady_clock::now() > until) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

}  // namespace j4::testing
