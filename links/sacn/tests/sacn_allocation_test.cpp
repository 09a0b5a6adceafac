// The engine's hand-over and the sACN sender's rounds allocate nothing once sending.
#include <gtest/gtest.h>

#include <vector>

#include "links/sacn/sacn_sender.h"
#include "testing/allocation_counter.h"
#include "testing/eventually.h"
#include "testing/private_network.h"

namespace j4::links {
namespace {

TEST(SacnOutput, FramesAllocateNothingOnEitherThread) {
    J4_REQUIRE_PRIVATE_NETWORK();
    SacnSender out;  // the system's sockets: multicast on loopback inside the namespace
    SacnSettings settings;
    settings.cid = makeCid();
    ASSERT_EQ(out.start(NetworkSettings{}, settings), 0) << out.startError();
    std::vector<uint8_t> frame(8192, 3);
    // The first round opens nothing new, but let the thread settle before counting.
    out.sendFrame(1, 8192, frame.data());
    ASSERT_TRUE(j4::testing::eventually([&] { return out.status().framesSent == 1; }));
    long allocations = 0;
    {
        j4::testing::CountAllocations count;
        for (uint64_t f = 2; f <= 21; ++f) {
            frame[0] = static_cast<uint8_t>(f);
            out.sendFrame(1, 8192, frame.data());
            ASSERT_TRUE(j4::testing::eventually([&] { return out.status().framesSent == f; }));
        }
        allocations = count.count();
    }
    EXPECT_EQ(allocations, 0);
    EXPECT_EQ(out.status().packetsSent, 21u * 16u);
    EXPECT_EQ(out.status().sendErrors, 0u) << out.status().lastError;
}

}  // namespace
}  // namespace j4::links
