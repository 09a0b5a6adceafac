#include "midi/input_queue.h"

#include <gtest/gtest.h>

#include <thread>
#include <vector>

#include "testing/allocation_counter.h"

namespace j4::midi {

namespace {

using Kind = InputQueue::Item::Kind;

// A clock that stands still at 0.
MonotonicClock stoppedClock() {
    return [] { return std::chrono::nanoseconds{0}; };
}

// A clock the test steps by hand; it must outlive the queue that reads it.
struct ManualClock {
    std::chrono::nanoseconds now{0};
    MonotonicClock function() {
        return [this] { return now; };
    }
};

void sendCc(InputQueue& q, int value) {
    const uint8_t bytes[] = {0xB0, 1, static_cast<uint8_t>(value)};
    q.receive(bytes);
}

// The queue's items as text: "cc N" for messages, "lost N", "gone".
std::vector<std::string> drain(InputQueue& q) {
    std::vector<std::string> out;
    InputQueue::Item item;
    while (q.pop(item)) {
        if (item.kind == Kind::Message)
            out.push_back("cc " + std::to_string(item.message.byte2));
        else if (item.kind == Kind::Lost)
            out.push_back("lost " + std::to_string(item.lost));
        else
            out.push_back("gone " + item.reason);
    }
    return out;
}

}  // namespace

TEST(InputQueue, OverflowIsCountedWhereItHappened) {
    struct Case {
        const char* what;
        int sent;
        int drainAfter;  // pop this many between the two halves (-1: none)
        int sentAfter;
        std::vector<std::string> expected;
    } cases[] = {
        {"fits", 3, -1, 0, {"cc 0", "cc 1", "cc 2"}},
        {"loss at the tail", 6, -1, 0, {"cc 0", "cc 1", "cc 2", "cc 3", "lost 2"}},
        {"loss before later messages",
         6,
         2,
         2,
         {"cc 0", "cc 1", "cc 2", "cc 3", "lost 2", "cc 6", "cc 7"}},
    };
    for (const auto& c : cases) {
        InputQueue q(4, stoppedClock());
        q.start();
        int v = 0;
        for (int i = 0; i < c.sent; ++i) sendCc(q, v++);
        std::vector<std::string> got;
        InputQueue::Item item;
        for (int i = 0; i < c.drainAfter && q.pop(item); ++i)
            got.push_back("cc " + std::to_string(item.message.byte2));
        for (int i = 0; i < c.sentAfter; ++i) sendCc(q, v++);
        for (auto& s : drain(q)) got.push_back(s);
        EXPECT_EQ(got, c.expected) << c.what;
        const QueueStats st = q.stats();
        EXPECT_EQ(st.received, uint64_t(c.sent + c.sentAfter)) << c.what;
    }
}

TEST(InputQueue, TimeStampsCountFromStartAndStopDropsEverything) {
    ManualClock clock;
    clock.now = std::chrono::seconds(100);
    InputQueue q(8, clock.function());
    sendCc(q, 1);  // before start: not accepted
    q.start();
    clock.now += std::chrono::microseconds(1500);
    sendCc(q, 2);
    clock.now += std::chrono::milliseconds(70'000);
    sendCc(q, 3);
    InputQueue::Item item;
    ASSERT_TRUE(q.pop(item));
    EXPECT_EQ(item.message, (ShortMessage{0xB0, 1, 2, 1}));
    ASSERT_TRUE(q.pop(item));
    EXPECT_EQ(item.message.timeMs, 70'001u);

    sendCc(q, 4);
    q.portLost("unplugged");
    q.stop();
    sendCc(q, 5);
    EXPECT_TRUE(drain(q).empty());

    // A restart counts from 0 again and forgets a port loss.
    q.start();
    sendCc(q, 6);
    ASSERT_TRUE(q.pop(item));
    EXPECT_EQ(item.message.timeMs, 0u);
    EXPECT_FALSE(q.pop(item));
}

TEST(InputQueue, PortLossComesAfterEveryMessageAndEndsTheInput) {
    InputQueue q(8, stoppedClock());
    q.start();
    sendCc(q, 1);
    sendCc(q, 2);
    q.portLost("unplugged");
    sendCc(q, 3);  // nothing after the loss belongs to the port
    q.portLost("again");
    EXPECT_EQ(drain(q), (std::vector<std::string>{"cc 1", "cc 2", "gone unplugged"}));
}

TEST(InputQueue, ConcurrentProducerLosesNothingUnreportedAndKeepsOrder) {
    // Two backend threads would never deliver at once for one port, but one backend
    // thread against the client thread is the real case.
    constexpr int N = 16'000;  // fits the 14 bits of two data bytes
    InputQueue q(64, steadyClock());
    q.start();
    std::thread producer([&] {
        for (int i = 0; i < N; ++i) {
            const uint8_t bytes[] = {0xB0, static_cast<uint8_t>(i >> 7 & 0x7F),
                                     static_cast<uint8_t>(i & 0x7F)};
            q.receive(bytes);
        }
    });
    int next = 0;
    uint64_t delivered = 0, lost = 0;
    uint32_t lastTime = 0;
    bool ordered = true, monotonic = true;
    InputQueue::Item item;
    auto take = [&] {
        while (q.pop(item)) {
            if (item.kind == Kind::Lost) {
                lost += item.lost;
                next += static_cast<int>(item.lost);
                continue;
            }
            const int value = item.message.byte1 << 7 | item.message.byte2;
            ordered = ordered && value == next;
            monotonic = monotonic && item.message.timeMs >= lastTime;
            lastTime = item.message.timeMs;
            next = value + 1;
            ++delivered;
        }
    };
    // Drain while the producer runs; the last take() after join() gets the rest.
    while (q.stats().received < uint64_t(N)) take();
    producer.join();
    take();
    EXPECT_TRUE(ordered);
    EXPECT_TRUE(monotonic);
    EXPECT_EQ(delivered + lost, uint64_t(N));
    EXPECT_EQ(q.stats().lost, lost);
}

TEST(InputQueue, ReceivingAndPoppingAllocateNothing) {
    InputQueue q(16, stoppedClock());
    q.start();
    InputQueue::Item item;
    j4::testing::CountThisThreadsAllocations count;
    for (int i = 0; i < 40; ++i) {
        sendCc(q, i);
        if (i % 3 == 0) q.pop(item);
    }
    while (q.pop(item)) {
    }
    EXPECT_EQ(count.count(), 0);
}

}  // namespace j4::midi
