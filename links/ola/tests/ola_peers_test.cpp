// The OLA output against a real olad on loopback (inside the test's private network
// namespace): all 16 universes arrive as sent, heard by OLA's python client, the
// output finds olad again after it restarts, and an olad that stops reading for a while
// costs whole frames only, never the session.
#include <gtest/gtest.h>

#include <iostream>
#include <unistd.h>

#include <cstring>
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

TEST(OlaPeers, AHeldOladLosesWholeFramesAndReadsTheStreamOnAfterwards) {
    J4_REQUIRE_PRIVATE_NETWORK();
    j4::testing::OladNode olad(j4::testing::OladPlugin::None);
    std::string why;
    ASSERT_TRUE(olad.ready(&why)) << why;
    // Only universe 1 exists in olad: it reads every message of the backlog, but the
    // python client hears one universe in 16.
    ASSERT_TRUE(olad.listen({1}));
    OlaSender out(OlaStreamConnector::process());
    for (int k = 1; k <= 16; ++k) out.setSendLength(k, 512);
    ASSERT_EQ(out.start(NetworkSettings{}, quickSettings()), 0) << out.startError();
    ASSERT_TRUE(j4::testing::eventually([&] { return out.status().state == OlaState::Sending; }));

    // Held, olad reads nothing: the connection fills until whole frames are dropped.
    ASSERT_TRUE(olad.hold());
    uint8_t seed = 0;
    const bool dropped = j4::testing::eventually(
        [&] {
            const auto frame = patternFrame(++seed);
            out.sendFrame(1, 8192, frame.data());
            return out.status().framesDropped > 0;
        },
        60'000);
    const uint64_t queuedBeforeDrop = out.status().framesSent;
    ASSERT_TRUE(olad.resume());
    ASSERT_TRUE(dropped) << out.status().framesSent << " frames sent";
    // The connection (with olad's own receive buffer) holds about a second of frames,
    // not the many seconds the system's default buffer grows to: a resumed olad reads
    // fresh levels soon, not a backlog of old ones.
    EXPECT_LE(queuedBeforeDrop, 45u);
    std::cout << "frames taken before the first was dropped: " << queuedBeforeDrop << "\n";

    // Every message olad reads after it goes on is whole: the session lasts and the
    // newest frame arrives.
    const auto last = patternFrame(0xee);
    const std::vector<uint8_t> universe1(last.begin(), last.begin() + 512);
    EXPECT_TRUE(j4::testing::eventually(
        [&] {
            out.sendFrame(1, 8192, last.data());
            return olad.heard()[1] == universe1;
        },
        60'000));
    const OlaStatus s = out.status();
    EXPECT_EQ(s.connections, 1u);
    EXPECT_EQ(s.outages, 0u) << std::strerror(s.lastError);
    EXPECT_FALSE(out.takeNews());
    out.stop();
}

}  // namespace
}  // namespace j4::links
