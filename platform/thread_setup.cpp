/*
 * Names threads and moves them into SCHED_FIFO real-time classes, keeping the engine and output
 * threads on one shared processor. setThreadPriority maps each priority to a fixed FIFO priority
 * at or below 20. For every class except Steering it then pins the thread to frameProcessor(),
 * which picks a processor once per process and caches it. Both nameThread and setThreadPriority
 * need a joinable thread and act through its native pthread handle.
 */
#include "platform/thread_setup.h"

#include <pthread.h>
#include <sched.h>

#include <cstring>

namespace j4::platform {

namespace {
// Of SCHED_FIFO's 1..99.
constexpr int ENGINE_REALTIME_PRIORITY = 20;
// With the base of 20, Output gets 19 and Steering 15, so the engine preempts both.
constexpr int OUTPUT_REALTIME_PRIORITY = ENGINE_REALTIME_PRIORITY - 1;
constexpr int STEERING_REALTIME_PRIORITY = ENGINE_REALTIME_PRIORITY - 5;

// Normal never reaches this switch because setThreadPriority returns early for it, so the default
// case serves Steering.
int realtimePriority(ThreadPriority priority) {
    switch (priority) {
        case ThreadPriority::TimeCritical:
            return ENGINE_REALTIME_PRIORITY;
        case ThreadPriority::Output:
            return OUTPUT_REALTIME_PRIORITY;
        default:
            return STEERING_REALTIME_PRIORITY;
    }
}
constexpr size_t MAX_NAME = 15;
}  // namespace

void nameThread(std::thread& thread, const char* name) {
    if (!thread.joinable() || name == nullptr) return;
    // The zeroed 16-byte buffer keeps a terminator even when strncpy copies all 15 characters of a
    // longer name.
    char cut[MAX_NAME + 1] = {};
    std::strncpy(cut, name, MAX_NAME);
    (void)pthread_setname_np(thread.native_handle(), cut);
}

bool setThreadPriority(std::thread& thread, ThreadPriority priority) {
    if (!thread.joinable()) return false;
    if (priority == ThreadPriority::Normal) return true;
    sched_param param{};
    param.sched_priority = realtimePriority(priority);
    // When the policy change is refused, the result is false and pinning is skipped.
    if (pthread_setschedparam(thread.native_handle(), SCHED_FIFO, &param) != 0) return false;
    if (priority == ThreadPriority::Steering) return true;
    // Refused affinity (a restricted container) leaves the thread where it may run.
    if (const int cpu = frameProcessor(); cpu >= 0) {
        cpu_set_t one;
        CPU_ZERO(&one);
        CPU_SET(cpu, &one);
        (void)pthread_setaffinity_np(thread.native_handle(), sizeof one, &one);
    }
    return true;
}

int frameProcessor() {
    // The function-local static runs its initialiser once, on the first call, and every later call
    // returns the cached choice. Scanning down from CPU_SETSIZE - 1 makes the first hit the
    // highest allowed processor; fewer than two allowed processors, or a failed query, give -1.
    static const int chosen = [] {
        cpu_set_t allowed;
        CPU_ZERO(&allowed);
        if (sched_getaffinity(0, sizeof allowed, &allowed) != 0 || CPU_COUNT(&allowed) < 2)
            return -1;
        for (int cpu = CPU_SETSIZE - 1; cpu >= 0; --cpu)
            if (CPU_ISSET(cpu, &allowed)) return cpu;
        return -1;
    }();
    return chosen;
}

}  // namespace j4::platform
