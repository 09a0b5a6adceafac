// The engine's hand-over to the OLA output allocates nothing, while the output's own
// thread sends (OLA's client library allocates there, as it builds its messages).
#include <gtest/gtest.h>

#include <vector>

#include "links/ola/ola_sender.h"
#include "links/ola/testing/fake_ola.h"
#include "links/sender/testing/fake_context.h"
#include "testing/allocation_counter.h"
#include "testing/eventually.h"
#include "testing/private_network.h"

namespace j4::links {
namespace {

TEST(OlaOutput, TheEnginesHandOverAllocatesNothing) {
    J4_REQUIRE_PRIVATE_NETWORK();
    testing::FakeContext fake;
    testing::FakeOlad olad;
    OlaSender out(olad, fake.context);
    ASSERT_EQ(out.start(NetworkSettings{}, OlaSettings{}), 0);
    ASSERT_TRUE(j4::testing::eventually([&] { return out.status().state == OlaState::Sending; }));
    std::vector<uint8_t> frame(8192, 3);
    long allocations = 0;
    {
        j4::testing::CountThisThreadsAllocations count;
        for (uint64_t f = 1; f <= 20; ++f) {
            frame[0] = static_cast<uint8_t>(f);
            out.sendFrame(1, 8192, frame.data());
            ASSERT_TRUE(j4::testing::eventually([&] { return out.status().framesSent == f; }));
        }
        allocations = count.count();
    }
    EXPECT_EQ(allocations, 0);
}

}  // namespace
}  // namespace j4::links
