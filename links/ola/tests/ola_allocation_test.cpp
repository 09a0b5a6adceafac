// The OLA output allocates nothing per frame: neither the engine's hand-over nor the
// output's own thread as it encodes and writes each universe to olad (a loopback
// listener that reads and drops everything stands in for olad's port).
#include <gtest/gtest.h>

#include <vector>

#include "links/ola/ola_sender.h"
#include "links/ola/ola_stream_connection.h"
#include "links/ola/testing/fake_ola.h"
#include "links/ola/testing/loopback_sink.h"
#include "links/sender/posix_network.h"
#include "links/sender/testing/fake_context.h"
#include "testing/allocation_counter.h"
#include "testing/eventually.h"
#include "testing/private_network.h"

namespace j4::links {
namespace {

// Hands 20 frames over, each once the one before went out, and counts the allocations
// meanwhile with `Count` (this thread's or every thread's); -1 when a frame did not go.
template <class Count>
long allocationsOverTwentyFrames(OlaSender& out) {
    std::vector<uint8_t> frame(8192, 3);
    Count count;
    for (uint64_t f = 1; f <= 20; ++f) {
        frame[0] = static_cast<uint8_t>(f);
        out.sendFrame(1, 8192, frame.data());
        if (!j4::testing::eventually([&] { return out.status().framesSent == f; })) {
            ADD_FAILURE() << "frame " << f << " did not go out";
            return -1;
        }
    }
    return count.count();
}

TEST(OlaOutput, TheEnginesHandOverAllocatesNothing) {
    J4_REQUIRE_PRIVATE_NETWORK();
    testing::FakeContext fake;
    testing::FakeOlad olad;
    OlaSender out(olad, fake.context);
    ASSERT_EQ(out.start(NetworkSettings{}, OlaSettings{}), 0);
    ASSERT_TRUE(j4::testing::eventually([&] { return out.status().state == OlaState::Sending; }));
    EXPECT_EQ(allocationsOverTwentyFrames<j4::testing::CountThisThreadsAllocations>(out), 0);
}

TEST(OlaOutput, TheOutputsOwnThreadAllocatesNothingPerFrame) {
    J4_REQUIRE_PRIVATE_NETWORK();
    testing::LoopbackSink olad;
    ASSERT_TRUE(olad.listening());
    PosixNetwork network;
    OlaStreamConnector connector(network);
    OlaSender out(connector);
    for (int k = 1; k <= 16; ++k) out.setSendLength(k, 512);
    OlaSettings settings;
    settings.server = olad.endpoint().address;
    settings.port = olad.endpoint().port;
    ASSERT_EQ(out.start(NetworkSettings{}, settings), 0) << out.startError();
    ASSERT_TRUE(j4::testing::eventually([&] { return out.status().state == OlaState::Sending; }));
    ASSERT_TRUE(olad.accept());
    olad.startDraining();

    // Counted in every thread: only the output's thread works meanwhile (the test's
    // thread hands frames over and polls, the listener only reads).
    EXPECT_EQ(allocationsOverTwentyFrames<j4::testing::CountAllocations>(out), 0);
    EXPECT_EQ(out.status().framesDropped, 0u);
    // Every universe of every frame reached the listener whole: 320 messages of 543
    // bytes, those numbered from 128 on a byte longer (their id takes two).
    const uint64_t expected = 320 * 543 + (320 - 127);
    EXPECT_TRUE(j4::testing::eventually([&] { return olad.drained() == expected; }))
        << olad.drained();
    out.stop();
}

}  // namespace
}  // namespace j4::links
