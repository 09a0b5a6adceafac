#pragma once
// Counts calls of the global operator new while a scope is active, to check that a
// frame path allocates nothing. The replacement operator new lives in its own file, so
// the compiler never sees it inlined next to a matching delete.
//
// CountAllocations counts the allocations of every thread (a frame path that runs on
// another thread, e.g. the console's engine thread); CountThisThreadsAllocations only
// those of the thread that made it (the path runs on the test's thread while worker
// threads of the code under test go on allocating as they may).

#include <atomic>

namespace j4::testing {

std::atomic<long>& allocationCount();
std::atomic<bool>& countingAllocations();
long& threadAllocationCount();
bool& countingThreadAllocations();

class CountAllocations {
  public:
    CountAllocations() {
        allocationCount() = 0;
        countingAllocations() = true;
    }
    ~CountAllocations() { countingAllocations() = false; }
    long count() const { return allocationCount().load(); }
};

class CountThisThreadsAllocations {
  public:
    CountThisThreadsAllocations() {
        threadAllocationCount() = 0;
        countingThreadAllocations() = true;
    }
    ~CountThisThreadsAllocations() { countingThreadAllocations() = false; }
    long count() const { return threadAllocationCount(); }
};

}  // namespace j4::testing
