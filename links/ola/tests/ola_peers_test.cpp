// The OLA output against a real olad on loopback (inside the test's private network
// namespace): all 16 universes arrive as sent, heard by OLA's python client, and
// the output finds olad again after it restarts.
#include <gtest/gtest.h>
#include <unistd.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "links/ola/ola_sender.h"
#include "links/ola/ola_stream_connection.h"
#include "testing/eventually.h"
#include "testing/frame_pattern.h"
#include "testing/olad_node.h"
#include "testing/private_network.h"

namespace j4::links {
namespace {

using j4::testing::patternFrame;

std::vector<int> olaUniverses() {
    std::vector<int> u;
    for (int k = 1; k <= 16; ++k) u.push_back(k);
    return u;
}

// Console universe k is sent with 32 * k bytes.
int lengthOf(int k) {
    return 32 * k;
}

// Sends `frame` until olad's listener heard it in every universe (bounded); what it
// heard last.
std::map<int, std::vector<uint8_t>> deliver(OlaSender& out, j4::testing::OladNode& olad,
                                            const std::vector<uint8_t>& frame) {
    std::map<int, std::vector<uint8_t>> got;
    for (int attempt = 0; attempt < 100; ++attempt) {
        out.sendFrame(1, 8192, frame.data());
        got = olad.heard();
        bool all = true;
        for (int k = 1; k <= 16; ++k)
            all =
                all && got[k] == std::vector<uint8_t>(frame.begin() + (k - 1) * 512,
                                                      frame.begin() + (k - 1) * 512 + lengthOf(k));
        if (all) break;
        ::usleep(100 * 1000);
    }
    return got;
}

void expectFrame(const std::map<int, std::vector<uint8_t>>& got,
                 const std::vector<uint8_t>& frame) {
    for (int k = 1; k <= 16; ++k) {
        SCOPED_TRACE(k);
        ASSERT_EQ(got.count(k), 1u);
        EXPECT_EQ(got.at(k), std::vector<uint8_t>(frame.begin() + (k - 1) * 512,
                                                  frame.begin() + (k - 1) * 512 + lengthOf(k)));
    }
}

OlaSettings quickSettings() {
    OlaSettings s;
    s.firstRetryMs = 200;
    s.longestRetryMs = 800;
    return s;
}

TEST(OlaPeers, OladReceivesAllSixteenUniversesAndSurvivesARestart) {
    J4_REQUIRE_PRIVATE_NETWORK();
    auto olad = std::make_unique<j4::testing::OladNode>(j4::testing::OladPlugin::None);
    std::string why;
    ASSERT_TRUE(olad->ready(&why)) << why;
    ASSERT_TRUE(olad->listen(olaUniverses()));

    OlaSender out(OlaStreamConnector::process());
    for (int k = 1; k <= 16; ++k) out.setSendLength(k, lengthOf(k));
    ASSERT_EQ(out.start(NetworkSettings{}, quickSettings()), 0) << out.startError();
    ASSERT_TRUE(j4::testing::eventually([&] { return out.status().state == OlaState::Sending; }));
    const auto first = patternFrame(1);
    expectFrame(deliver(out, *olad, first), first);
    EXPECT_FALSE(out.takeNews());

    // olad stops: one outage, told once, however many attempts fail meanwhile.
    olad.reset();
    ASSERT_TRUE(j4::testing::eventually([&] { return out.status().outages == 1; }));
    ASSERT_TRUE(j4::testing::eventually([&] { return out.status().retryMs >= 800; }));
    const auto lost = out.takeNews();
    ASSERT_TRUE(lost);
    EXPECT_NE(lost->find("cannot reach olad at 127.0.0.1:9010"), std::string::npos) << *lost;
    EXPECT_FALSE(out.takeNews());

    // A new olad (nothing of the old one's state): the output finds it and sends on.
    olad = std::make_unique<j4::testing::OladNode>(j4::testing::OladPlugin::None);
    ASSERT_TRUE(olad->ready(&why)) << why;
    ASSERT_TRUE(olad->listen(olaUniverses()));
    ASSERT_TRUE(j4::testing::eventually(
        [&] { return out.status().state == OlaState::Sending && out.status().connections == 2; }));
    const auto second = patternFrame(2);
    expectFrame(deliver(out, *olad, second), second);
    EXPECT_EQ(out.status().outages, 1u);
    const auto again = out.takeNews();
    ASSERT_TRUE(again);
    EXPECT_NE(again->find("again"), std::string::npos) << *again;
    out.stop();
}

}  // namespace
}  // namespace j4::links
