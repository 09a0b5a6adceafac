/*
 * Replaces the global operator new so that each allocation adds to a process-wide atomic count
 * while global counting is on, and to a thread-local count while this thread's counting is on. The
 * counters and flags are function-local statics, so they exist before any first allocation.
 */
#include "testing/allocation_counter.h"

#include <cstdlib>
#include <new>

namespace j4::testing {

std::atomic<long>& allocationCount() {
    static std::atomic<long> count{0};
    return count;
}

std::atomic<bool>& countingAllocations() {
    static std::atomic<bool> on{false};
    return on;
}

long& threadAllocationCount() {
    thread_local long count = 0;
    return count;
}

bool& countingThreadAllocations() {
    thread_local bool on = false;
    return on;
}

}  // namespace j4::testing

void* operator new(std::size_t size) {
    if (j4::testing::countingAllocations().load(std::memory_order_relaxed))
        ++j4::testing::allocationCount();
    if (j4::testing::countingThreadAllocations()) ++j4::testing::threadAllocationCount();
    // malloc(0) may return null, so a zero size is raised to 1 to give a distinct pointer.
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}

void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}
