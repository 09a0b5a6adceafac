#include "platform/thread_setup.h"

#include <pthread.h>
#include <sched.h>

#include <cstring>

namespace j4::platform {

namespace {
// Of SCHED_FIFO's 1..99.
constexpr int ENGINE_REALTIME_PRIORITY = 20;
constexpr int OUTPUT_REALTIME_PRIORITY = ENGINE_REALTIME_PRIORITY - 1;
constexpr size_t MAX_NAME = 15;
}  // namespace

void nameThread(std::thread& thread, const char* name) {
    if (!thread.joinable() || name == nullptr) return;
    char cut[MAX_NAME + 1] = {};
    std::strncpy(cut, name, MAX_NAME);
    (void)pthread_setname_np(thread.native_handle(), cut);
}

bool setThreadPriority(std::thread& thread, ThreadPriority priority) {
    if (!thread.joinable()) return false;
    if (priority == ThreadPriority::Normal) return true;
    sched_param param{};
    param.sched_priority = priority == ThreadPriority::TimeCritical ? ENGINE_REALTIME_PRIORITY
                                                                    : OUTPUT_REALTIME_PRIORITY;
    return pthread_setschedparam(thread.native_handle(), SCHED_FIFO, &param) == 0;
}

}  // namespace j4::platform
