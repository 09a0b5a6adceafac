// Beat plug-ins for the tests, one source in three variants: TEST_PLUGIN_GOOD works and
// lets the test queue events and flood the semaphore; TEST_PLUGIN_MISSING_ENTRY lacks
// QuelvoPIGetEventData; TEST_PLUGIN_REFUSES fails to initialise.

#include <cstring>
#include <deque>
#include <mutex>
#include <thread>

#include "panel/plugins/quelvo_plugin.h"

#define EXPORT extern "C" __attribute__((visibility("default")))

namespace {
std::mutex mutex;
QuelvoPIBeatSemaphore semaphore{};
std::deque<std::pair<int32_t, uint8_t>> events;
uint32_t lastFlags = 0;
int cleanups = 0;
}  // namespace

EXPORT int32_t QuelvoPIInitialize(int32_t, QuelvoPIBeatSemaphore* s, uint32_t* flags) {
#ifdef TEST_PLUGIN_REFUSES
    (void)s;
    (void)flags;
    return 5;
#else
    std::lock_guard hold(mutex);
    semaphore = *s;
    lastFlags = *flags;
    events.clear();
    return 0;
#endif
}

EXPORT int32_t QuelvoPICleanup(void) {
    std::lock_guard hold(mutex);
    semaphore = {};
    ++cleanups;
    return 0;
}

#ifndef TEST_PLUGIN_MISSING_ENTRY
EXPORT int32_t QuelvoPIGetEventData(uint8_t* buffer) {
    std::lock_guard hold(mutex);
    if (events.empty()) return 1;
    std::memcpy(buffer, &events.front().first, 4);
    buffer[4] = events.front().second;
    events.pop_front();
    return 0;
}
#endif

// Queues one event and signals it.
EXPORT void TestPluginSend(int32_t type, uint8_t mask) {
    QuelvoPIBeatSemaphore s;
    {
        std::lock_guard hold(mutex);
        events.emplace_back(type, mask);
        s = semaphore;
    }
    if (s.release) s.release(s.context);
}

// Releases the semaphore `count` times from a thread of the plug-in's own, without
// queuing anything: a plug-in running far ahead of the panel.
EXPORT void TestPluginFlood(int count) {
    QuelvoPIBeatSemaphore s;
    {
        std::lock_guard hold(mutex);
        s = semaphore;
    }
    std::thread([s, count] {
        for (int i = 0; i < count && s.release; ++i) s.release(s.context);
    }).join();
}

EXPORT uint32_t TestPluginLastFlags() {
    return lastFlags;
}
EXPORT int TestPluginCleanups() {
    return cleanups;
}
