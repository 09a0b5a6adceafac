// The engine's hand-over and the sender's rounds allocate nothing once sending.
#include <gtest/gtest.h>

#include <vector>

#include "links/artnet/artnet_sender.h"
#include "links/artnet/tests/artnet_test_packets.h"
#include "testing/allocation_counter.h"
#include "testing/eventually.h"
#include "testing/private_network.h"
#include "testing/udp_peer.h"

namespace j4::links {
namespace {

TEST(ArtNetSender, FramesAllocateNothingOnEitherThread) {
    J4_REQUIRE_PRIVATE_NETWORK();
    j4::testing::UdpPeer listen("0.0.0.0", ARTNET_PORT), node("127.0.0.2", ARTNET_PORT);
    ArtNetSender out(SenderRole::AllUniverses);
    ASSERT_EQ(out.start(NetworkSettings{}), 0);
    ASSERT_TRUE(listen.receive(5000));
    // listen received the broadcast poll. The node answers to the broadcast address, so the
    // sender's discovery port reads the reply.
    node.sendTo("127.255.255.255", ARTNET_PORT, test::pollReply("Node", 0, 0));
    ASSERT_TRUE(
        j4::testing::eventually([&] { return out.status().state == SenderState::Sending; }));
    // 8192 levels: 16 universes of 512.
    std::vector<uint8_t> frame(8192, 3);
    long allocations = 0;
    {
        j4::testing::CountAllocations count;
        for (uint64_t f = 1; f <= 20; ++f) {
            frame[0] = static_cast<uint8_t>(f);
            out.sendFrame(1, 8192, frame.data());
            // Waiting for each round keeps every sender-thread round inside the counting scope and
            // finished before the next frame arrives.
            ASSERT_TRUE(j4::testing::eventually([&] { return out.status().framesSent == f; }));
        }
        allocations = count.count();
    }
    EXPECT_EQ(allocations, 0);
    // 20 rounds of 16 packets each, so every universe has a non-zero default send length.
    EXPECT_EQ(out.status().packetsSent, 20u * 16u);
}

}  // namespace
}  // namespace j4::links
