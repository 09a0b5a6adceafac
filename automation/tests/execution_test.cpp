// Waiting until the console has executed a command: the console side is driven by hand,
// the client's bound is made small where the console never confirms.

#include <gtest/gtest.h>

#include <future>

#include "automation/command_queue.h"
#include "automation/console_side.h"
#include "automation/execution_receipt.h"
#include "automation/j4_automation.h"
#include "automation/tests/test_block.h"
#include "platform/event.h"

namespace j4::automation {
namespace {

using std::chrono::milliseconds;

// Ends a wait only a fault would make endless; never a measurement.
constexpr milliseconds GUARD{10'000};
// The bound where the console never confirms: small, so the test is quick.
constexpr milliseconds SHORT{10};

class WaitForExecution : public ::testing::Test {
  protected:
    void SetUp() override { ASSERT_EQ(testing::registerWithEvent(console, wakeUp), J4AUTO_OK); }

    int take() {
        J4AutoCommand c{};
        return console.take(c);
    }

    testing::TestBlock block;
    platform::Event wakeUp;
    ConsoleSide console{block.name()};
    J4Automation client{block.name()};
};

TEST_F(WaitForExecution, AWaitingClientGoesOnOnceTheConsoleConfirms) {
    client.setExecuteTimeout(GUARD);
    auto waiting = std::async(std::launch::async, [&] { return client.Stop(); });
    ASSERT_TRUE(wakeUp.wait(GUARD.count()));
    ASSERT_EQ(take(), J4AUTO_OK);
    console.commandDone();
    EXPECT_EQ(waiting.get(), PostResult::Executed);
}

TEST_F(WaitForExecution, WithoutAConfirmationTheWaitEndsAtItsBoundAndTheCommandStaysQueued) {
    client.setExecuteTimeout(SHORT);
    EXPECT_EQ(client.Stop(), PostResult::NotExecuted);
    // Taken is not executed yet.
    ASSERT_EQ(take(), J4AUTO_OK);
    EXPECT_EQ(client.waitExecuted(SHORT), PostResult::NotExecuted);
    console.commandDone();
    EXPECT_EQ(client.waitExecuted(milliseconds(0)), PostResult::Executed);
}

TEST_F(WaitForExecution, OneConfirmationCoversEveryEarlierCommandAndMalformedOnesCount) {
    ASSERT_EQ(client.Play(-1), PostResult::Posted);
    ASSERT_EQ(client.Stop(), PostResult::Posted);
    // Some process of the user scribbled over the second command.
    block.layout().commandSlots[1].code = 99;
    ASSERT_EQ(take(), J4AUTO_OK);
    console.commandDone();
    EXPECT_EQ(client.waitExecuted(milliseconds(0)), PostResult::NotExecuted);
    ASSERT_EQ(take(), J4AUTO_INVALID_COMMAND);
    console.commandDone();
    EXPECT_EQ(client.waitExecuted(milliseconds(0)), PostResult::Executed);
    EXPECT_EQ(J4Automation(block.name()).waitExecuted(milliseconds(0)), PostResult::Executed)
        << "a client that queued nothing has nothing to wait for";
}

TEST_F(WaitForExecution, AConsoleThatGoesAwayWithoutConfirmingEndsTheWait) {
    ASSERT_EQ(client.Stop(), PostResult::Posted);
    ASSERT_EQ(take(), J4AUTO_OK);
    console.unregisterConsole();
    // Ends when the client sees the console gone, not at the guard.
    EXPECT_EQ(client.waitExecuted(GUARD), PostResult::ConsoleGone);
}

// A new console discards what was queued for the old one; its own confirmations, with
// later tickets, must not pass for the discarded commands.
TEST_F(WaitForExecution, CommandsDiscardedByANewConsoleAreNeverReportedExecuted) {
    ASSERT_EQ(client.Load("/shows/crashes-the-console.j4"), PostResult::Posted);
    console.unregisterConsole();
    ConsoleSide next(block.name());
    ASSERT_EQ(testing::registerWithEvent(next, wakeUp), J4AUTO_OK);
    J4Automation other(block.name());
    ASSERT_EQ(other.Stop(), PostResult::Posted);
    J4AutoCommand c{};
    ASSERT_EQ(next.take(c), J4AUTO_OK);
    next.commandDone();
    EXPECT_EQ(other.waitExecuted(milliseconds(0)), PostResult::Executed);
    EXPECT_EQ(client.waitExecuted(GUARD), PostResult::ConsoleGone);
}

// Tickets run on through 2^32 and skip 0, which stands for "nothing queued".
TEST_F(WaitForExecution, TicketsWrapAround) {
    BlockLayout& b = block.layout();
    b.lastTicket = b.executedTicket = 0xFFFFFFFEu;
    CommandQueue queue(b);
    Receipt first, second;
    ASSERT_EQ(queue.post(11, 0, 0, {}, SHORT, nullptr, &first), PostResult::Posted);
    ASSERT_EQ(queue.post(11, 0, 0, {}, SHORT, nullptr, &second), PostResult::Posted);
    EXPECT_EQ(first.ticket, 0xFFFFFFFFu);
    EXPECT_EQ(second.ticket, 1u);
    EXPECT_EQ(executionOf(b, first), Execution::Pending);
    ASSERT_EQ(take(), J4AUTO_OK);
    console.commandDone();
    EXPECT_EQ(executionOf(b, first), Execution::Executed);
    EXPECT_EQ(executionOf(b, second), Execution::Pending);
    ASSERT_EQ(take(), J4AUTO_OK);
    console.commandDone();
    EXPECT_EQ(executionOf(b, second), Execution::Executed);
}

}  // namespace
}  // namespace j4::automation
