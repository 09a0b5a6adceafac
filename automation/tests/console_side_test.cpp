// The console's registration: "connected", its wake-up event, a fresh queue.

#include "automation/console_side.h"

#include <gtest/gtest.h>

#include <future>

#include "automation/j4_automation.h"
#include "automation/tests/test_block.h"
#include "platform/event.h"

namespace j4::automation {
namespace {

using std::chrono::milliseconds;

// Generous guard for a wake-up that should come at once; never a measurement.
constexpr int GUARD_MS = 5000;

// Only registration makes the client see a console: constructing a ConsoleSide is not enough. A
// second console on the same block is refused with J4AUTO_IN_USE while the first is registered,
// and it can register once the first unregisters.
TEST(ConsoleSide, ConnectedOnlyWhileRegistered) {
    testing::TestBlock block;
    J4Automation client(block.name());
    platform::Event wakeUp;
    {
        ConsoleSide console(block.name());
        // The console object already exists here, yet the client must still read 0 because nothing
        // has registered.
        EXPECT_EQ(client.IsConnected(), 0);
        ASSERT_EQ(testing::registerWithEvent(console, wakeUp), J4AUTO_OK);
        EXPECT_EQ(client.IsConnected(), 1);

        ConsoleSide second(block.name());
        // The first console still holds the registration, so the second is refused and the client
        // stays connected to the first.
        EXPECT_EQ(testing::registerWithEvent(second, wakeUp), J4AUTO_IN_USE);
        EXPECT_EQ(client.IsConnected(), 1);

        console.unregisterConsole();
        EXPECT_EQ(client.IsConnected(), 0);
        // The slot freed by unregisterConsole can be taken by a different ConsoleSide on the same
        // block.
        EXPECT_EQ(testing::registerWithEvent(second, wakeUp), J4AUTO_OK);
        EXPECT_EQ(client.IsConnected(), 1);
    }
    // Leaving the scope destroys the registered second console without an explicit unregister, and
    // the client must then read 0.
    EXPECT_EQ(client.IsConnected(), 0) << "a console that goes away is not connected";
}

TEST(ConsoleSide, APostWakesTheConsole) {
    testing::TestBlock block;
    // Declared before the console so that they are destroyed after it, while its registration may
    // still refer to them.
    platform::Event first, second;  // outlive the console's registration
    ConsoleSide console(block.name());
    ASSERT_EQ(testing::registerWithEvent(console, first), J4AUTO_OK);
    J4Automation client(block.name());
    for (int i = 0; i < 3; ++i) {
        // Each post must set the first event, and the level i comes back as argument1, so the
        // three round trips also check that every command arrives whole.
        ASSERT_EQ(client.SetGrandmasterLevel(i), PostResult::Posted);
        ASSERT_TRUE(first.wait(GUARD_MS)) << i;
        J4AutoCommand c{};
        ASSERT_EQ(console.take(c), J4AUTO_OK);
        EXPECT_EQ(c.argument1, i);
    }
    // Registering again moves the wake-ups to the new event; commands that are already
    // waiting wake it at once.
    ASSERT_EQ(client.Stop(), PostResult::Posted);
    ASSERT_EQ(testing::registerWithEvent(console, second), J4AUTO_OK);
    EXPECT_TRUE(second.wait(GUARD_MS));
    // Clearing the first event before the second Stop lets the final check show that the wake-up
    // reached only the second event.
    first.reset();
    ASSERT_EQ(client.Stop(), PostResult::Posted);
    EXPECT_TRUE(second.wait(GUARD_MS));
    EXPECT_FALSE(first.isSet());
}

TEST(ConsoleSide, ANewConsoleDoesNotRunItsPredecessorsCommands) {
    testing::TestBlock block;
    J4Automation client(block.name());
    platform::Event wakeUp;
    {
        ConsoleSide dying(block.name());
        ASSERT_EQ(testing::registerWithEvent(dying, wakeUp), J4AUTO_OK);
        // The console goes out of scope with this Load still waiting in the queue.
        ASSERT_EQ(client.Load("/shows/crashes-the-console.j4"), PostResult::Posted);
    }
    ConsoleSide next(block.name());
    ASSERT_EQ(testing::registerWithEvent(next, wakeUp), J4AUTO_OK);
    J4AutoCommand c{};
    // The new console's registration starts with an empty queue, so the command left for its
    // predecessor is never delivered.
    EXPECT_EQ(next.take(c), J4AUTO_EMPTY);
}

TEST(ConsoleSide, AClientWaitingOnAFullQueueGivesUpWhenTheConsoleGoes) {
    testing::TestBlock block;
    platform::Event wakeUp;
    ConsoleSide console(block.name());
    ASSERT_EQ(testing::registerWithEvent(console, wakeUp), J4AUTO_OK);
    J4Automation client(block.name());
    // SLOT_COUNT - 1 posts fill every free place, so the next Stop has to wait for room.
    for (int i = 0; i < SLOT_COUNT - 1; ++i) ASSERT_EQ(client.Stop(), PostResult::Posted);
    // The long post time-out means the wait can only end quickly when the console leaves, and the
    // test expects NotConnected rather than Dropped.
    client.setPostTimeout(milliseconds(60'000));
    auto waiting = std::async(std::launch::async, [&] { return client.Stop(); });
    console.unregisterConsole();
    EXPECT_EQ(waiting.get(), PostResult::NotConnected);
}

TEST(ConsoleSide, RefusesABlockItCannotTrust) {
    // Neither a name without a leading slash nor one with an inner slash is attached.
    EXPECT_FALSE(ConsoleSide("no-slash").attached());
    EXPECT_FALSE(ConsoleSide("/a/b").attached());
    platform::Event wakeUp;
    ConsoleSide unusable("no-slash");
    EXPECT_EQ(testing::registerWithEvent(unusable, wakeUp), J4AUTO_FAILED);
    J4AutoCommand c{};
    EXPECT_EQ(unusable.take(c), J4AUTO_EMPTY);
    // The unattached console takes nothing and ignores the clock.
    unusable.publishClock({1, 0, 0, 0});  // harmless

    J4Automation client("no-slash");
    EXPECT_FALSE(client.attached());
    EXPECT_FALSE(client.error().empty());
    // A client refused for its name reports Failed rather than NotConnected and keeps an error
    // text.
    EXPECT_EQ(client.Stop(), PostResult::Failed);
    EXPECT_EQ(client.IsConnected(), 0);
}

}  // namespace
}  // namespace j4::automation
