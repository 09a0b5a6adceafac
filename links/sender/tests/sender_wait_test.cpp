// Waiting for events, sockets and deadlines on a hand-stepped clock, and whole
// messages over a stream, all without a network and without sleeping.
#include "links/sender/sender_wait.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <future>
#include <vector>

#include "links/sender/stream_io.h"
#include "links/sender/testing/fake_network.h"
#include "links/sender/testing/manual_clock.h"
#include "platform/event.h"

namespace j4::links {
namespace {

using platform::Event;
using testing::ManualClock;

// A pipe: its read end is readable once a byte was written, until it is read.
struct Pipe {
    int fds[2] = {-1, -1};
    Pipe() { EXPECT_EQ(::pipe(fds), 0); }
    ~Pipe() {
        ::close(fds[0]);
        ::close(fds[1]);
    }
    void fill() { ASSERT_EQ(::write(fds[1], "x", 1), 1); }
};

TEST(SenderWait, TheLowestReadyItemWinsAndOnlyAutoResetEventsAreTaken) {
    ManualClock clock;
    struct Case {
        const char* what;
        bool stop, frame, socket, manual;
        int result;
    } cases[] = {
        {"stop goes before everything", true, true, true, true, 0},
        {"an auto-reset event", false, true, true, false, 1},
        {"a readable socket", false, false, true, true, 2},
        {"a manual-reset event", false, false, false, true, 3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Event stop(Event::Reset::Manual, c.stop), frame(Event::Reset::Auto, c.frame);
        Event manual(Event::Reset::Manual, c.manual);
        Pipe socket;
        if (c.socket) socket.fill();
        const int w = waitFirst(clock,
                                {WaitFor::event(stop), WaitFor::event(frame),
                                 WaitFor::readable(socket.fds[0]), WaitFor::event(manual)},
                                NO_DEADLINE);
        EXPECT_EQ(w, c.result);
        // What won was taken only if it was an auto-reset event; nothing else was.
        EXPECT_EQ(frame.isSet(), c.frame && c.result != 1);
        EXPECT_EQ(stop.isSet(), c.stop);
        EXPECT_EQ(manual.isSet(), c.manual);
    }
}

TEST(SenderWait, ADeadlinePassesExactlyWhenTheClockReachesIt) {
    ManualClock clock(1000);
    Event stop(Event::Reset::Manual);
    auto waiting = std::async(std::launch::async,
                              [&] { return waitFirst(clock, {WaitFor::event(stop)}, 1500); });
    ASSERT_EQ(clock.deadlineOfWait(1), 1500);
    ASSERT_TRUE(clock.waitForSleepers(1));
    clock.advance(499);
    EXPECT_EQ(clock.deadlines(), std::vector<int64_t>{1500});  // still waiting
    clock.advance(1);
    EXPECT_EQ(waiting.get(), WAIT_TIMED_OUT);
    EXPECT_TRUE(clock.deadlines().empty());

    // A deadline already passed returns at once; one ready object still wins over it.
    EXPECT_EQ(waitFirst(clock, {WaitFor::event(stop)}, 1500), WAIT_TIMED_OUT);
    stop.set();
    EXPECT_EQ(waitFirst(clock, {WaitFor::event(stop)}, 1500), 0);
}

TEST(SenderWait, AnUnusableDescriptorIsAnErrorNotAWaitForEver) {
    ManualClock clock;
    Event stop(Event::Reset::Manual);
    int closed[2];
    ASSERT_EQ(::pipe(closed), 0);
    ::close(closed[0]);
    ::close(closed[1]);
    for (int fd : {-1, closed[0]}) {
        SCOPED_TRACE(fd);
        errno = 0;
        EXPECT_EQ(waitFirst(clock, {WaitFor::event(stop), WaitFor::readable(fd)}, NO_DEADLINE),
                  WAIT_ERROR);
        EXPECT_EQ(errno, EBADF);
    }
}

TEST(StreamIo, WholeMessagesArriveAcrossPiecesAndEndOnCloseOrStop) {
    testing::FakeNetwork network;
    ManualClock clock;
    Event stop(Event::Reset::Manual);
    Opened<StreamSocket> opened = network.openStream();
    ASSERT_TRUE(opened.socket);
    auto peer = network.stream(1);

    const std::vector<uint8_t> message = {1, 2, 3, 4, 5, 6};
    ASSERT_EQ(sendAll(*opened.socket, message, stop, clock).status, StreamIo::Done);
    EXPECT_EQ(peer->takeSent(), message);

    std::vector<uint8_t> got(6);
    auto reading = std::async(std::launch::async,
                              [&] { return receiveAll(*opened.socket, got, stop, clock).status; });
    peer->feed({1, 2});
    peer->feed({3, 4, 5, 6, 7});
    EXPECT_EQ(reading.get(), StreamIo::Done);
    EXPECT_EQ(got, message);

    // One byte (7) is left: a message of four ends with the peer's close.
    peer->closeByPeer();
    std::vector<uint8_t> four(4);
    EXPECT_EQ(receiveAll(*opened.socket, four, stop, clock).status, StreamIo::Closed);

    Opened<StreamSocket> second = network.openStream();
    stop.set();
    EXPECT_EQ(receiveAll(*second.socket, four, stop, clock).status, StreamIo::Stopped);
}

}  // namespace
}  // namespace j4::links
