// Streaming frames and mirroring a selection allocate nothing once connected.
#include <gtest/gtest.h>

#include <vector>

#include "links/citp/citp_link.h"
#include "links/citp/tests/fake_visualizer.h"
#include "testing/allocation_counter.h"
#include "testing/eventually.h"
#include "testing/private_network.h"

namespace j4::links {
namespace {

// Waits for each frameWakeups count before sending the next frame, so the link thread has handled
// all twenty frames inside the counting scope; the fifty fixtures are patched beforehand, outside
// it.
TEST(CitpLink, FramesAndSelectionsAllocateNothingOnceConnected) {
    J4_REQUIRE_PRIVATE_NETWORK();
    test::FakeVisualizer fake;
    CitpLink link;
    NetworkSettings settings;
    settings.discoveryTimeoutMs = 100;
    ASSERT_EQ(link.start(settings), 0);
    ASSERT_TRUE(fake.accept());
    ASSERT_TRUE(j4::testing::eventually([&] { return link.isConnected(); }));
    for (uint16_t id = 1; id <= 50; ++id) fake.send(test::patchMessage(id, 0, id));
    ASSERT_TRUE(j4::testing::eventually([&] { return link.status().patchedFixtures == 50; }));
    // 8192 bytes cover all sixteen universes of 512 channels, so every streamed universe has
    // levels to send.
    std::vector<uint8_t> frame(8192, 5);
    const int selected[] = {1, 2, 3, 40};
    long allocations = 0;
    {
        j4::testing::CountAllocations count;
        for (uint64_t f = 1; f <= 20; ++f) {
            link.sendFrame(1, 8192, frame.data());
            ASSERT_TRUE(j4::testing::eventually([&] { return link.status().frameWakeups == f; }));
        }
        link.setSelection(selected);
        allocations = count.count();
    }
    EXPECT_EQ(allocations, 0);
    auto select = fake.nextOf("Sele");
    ASSERT_TRUE(select);
    // patchMessage(id, 0, id) puts fixture id at channel id of universe index 0, so base addresses
    // 1, 2, 3 and 40 each match one fixture: a 24-byte header, four more bytes, then two bytes per
    // identifier, 28 + 2 * 4.
    EXPECT_EQ(select->bytes.size(), 28u + 2u * 4u);
}

}  // namespace
}  // namespace j4::links
