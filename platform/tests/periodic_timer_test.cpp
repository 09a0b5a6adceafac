/*
 * Tests PeriodicTimer with a one-millisecond period. Ticks run until stop and none come after it,
 * a stopped timer starts again, bad periods and an empty callback are refused, a tick may stop its
 * own timer, and the destructor stops the thread. Waits poll with eventually rather than relying
 * on fixed sleeps.
 */
#include "platform/periodic_timer.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

#include "testing/eventually.h"

namespace j4::platform {
namespace {

// Periods are given in nanoseconds: 1'000'000 is one millisecond.
constexpr int64_t ONE_MS = 1'000'000;
using testing::eventually;

TEST(PeriodicTimer, TicksUntilStoppedAndNeverAfter) {
    PeriodicTimer timer;
    std::atomic<int> ticks{0};
    // Shows whether a tick was still running when stop returned; the test expects false, so stop
    // must wait out a running tick.
    std::atomic<bool> inTick{false};
    ASSERT_TRUE(timer.start(ONE_MS, [&] {
        inTick = true;
        ticks.fetch_add(1);
        inTick = false;
    }));
    EXPECT_TRUE(timer.running());
    EXPECT_FALSE(timer.start(ONE_MS, [] {}));  // already running
    ASSERT_TRUE(j4::testing::eventually([&] { return ticks.load() >= 5; }));
    timer.stop();
    EXPECT_FALSE(timer.running());
    EXPECT_FALSE(inTick.load());
    const int atStop = ticks.load();
    // Give a stray tick every chance to happen; none may.
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    EXPECT_EQ(ticks.load(), atStop);
    timer.stop();  // a second stop is harmless

    // The same timer starts again after a stop.
    ASSERT_TRUE(timer.start(ONE_MS, [&] { ticks.fetch_add(1); }));
    EXPECT_TRUE(j4::testing::eventually([&] { return ticks.load() >= atStop + 3; }));
}

TEST(PeriodicTimer, RefusesBadArguments) {
    PeriodicTimer timer;
    EXPECT_FALSE(timer.start(0, [] {}));
    EXPECT_FALSE(timer.start(-5, [] {}));
    EXPECT_FALSE(timer.start(ONE_MS, nullptr));
    EXPECT_FALSE(timer.running());
}

TEST(PeriodicTimer, StopFromInsideTheTickDoesNotDeadlock) {
    PeriodicTimer timer;
    std::atomic<int> ticks{0};
    ASSERT_TRUE(timer.start(ONE_MS, [&] {
        // fetch_add returns the previous count, so the third tick (previous value 2) calls stop
        // from the timer's own thread.
        if (ticks.fetch_add(1) == 2) timer.stop();
    }));
    ASSERT_TRUE(j4::testing::eventually([&] { return ticks.load() >= 3; }));
    timer.stop();  // joins the thread that asked itself to stop
    // Exactly 3: the stop made inside the third tick must prevent any further tick.
    EXPECT_EQ(ticks.load(), 3);
}

TEST(PeriodicTimer, DestructorStopsTheThread) {
    std::atomic<int> ticks{0};
    {
        PeriodicTimer timer;
        ASSERT_TRUE(timer.start(ONE_MS, [&] { ticks.fetch_add(1); }));
        ASSERT_TRUE(j4::testing::eventually([&] { return ticks.load() >= 2; }));
    }
    const int atEnd = ticks.load();
    // 10 ms is about ten periods, so a thread left running would have added ticks.
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
    EXPECT_EQ(ticks.load(), atEnd);
}

}  // namespace
}  // namespace j4::platform
