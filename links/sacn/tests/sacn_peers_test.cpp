// Independent peers check what the sACN output puts on the wire: Wireshark's ACN
// dissector reads a capture of our packets, and OLA's olad, with its own sACN input,
// receives our universes.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "links/sacn/sacn_sender.h"
#include "testing/eventually.h"
#include "testing/frame_pattern.h"
#include "testing/olad_node.h"
#include "testing/private_network.h"
#include "testing/sacn_dissector.h"
#include "testing/second_interface.h"
#include "testing/udp_capture.h"

namespace j4::links {
namespace {

using j4::testing::patternFrame;

// The levels of universe index k in upper-case hex, as dissectedSacnLevels gives them.
std::string hex(const std::vector<uint8_t>& frame, int k, int length) {
    std::string s;
    char b[3];
    for (int i = 0; i < length; ++i) {
        std::snprintf(b, sizeof b, "%02X", frame[k * 512 + i]);
        s += b;
    }
    return s;
}

std::string uuidText(const Cid& cid) {
    std::string s;
    char b[3];
    for (size_t i = 0; i < cid.size(); ++i) {
        if (i == 4 || i == 6 || i == 8 || i == 10) s += '-';
        std::snprintf(b, sizeof b, "%02x", cid[i]);
        s += b;
    }
    return s;
}

TEST(SacnPeers, WiresharkReadsEveryPacketWeSendAndTheTerminations) {
    J4_REQUIRE_PRIVATE_NETWORK();
    j4::testing::TempDir dir("j4-sacn-capture");
    constexpr int UNIVERSES = 16, FRAMES = 3;
    j4::testing::UdpCapture capture(dir.path(), SACN_PORT,
                                    (FRAMES + SacnSender::TERMINATION_PACKETS) * UNIVERSES,
                                    j4::testing::sacnReadOptions());
    ASSERT_TRUE(capture.started()) << capture.log();

    SacnSender out;
    SacnSettings settings;
    settings.cid = makeCid();
    settings.sourceName = "Corvanta J4 FOH";
    settings.priority = 150;
    settings.universes[15] = 40000;
    out.setSendLength(1, 40);
    out.setSendLength(3, 512);
    ASSERT_EQ(out.start(NetworkSettings{}, settings), 0) << out.startError();
    std::vector<std::vector<uint8_t>> frames;
    for (uint8_t f = 0; f < FRAMES; ++f) {
        frames.push_back(patternFrame(f));
        out.sendFrame(1, 8192, frames.back().data());
        ASSERT_TRUE(j4::testing::eventually([&] { return out.status().framesSent == f + 1u; }));
    }
    out.stop();
    capture.finish();

    const auto rows =
        capture.rows("acn", {"ip.dst", "acn.dmx.universe", "acn.dmx.seq_number", "acn.dmx.priority",
                             "acn.dmx.source_name", "acn.dmx.option_s", "acn.dmx.count",
                             "acn.dmx.data", "acn.cid"});
    ASSERT_EQ(rows.size(), static_cast<size_t>((FRAMES + 3) * UNIVERSES)) << capture.log();
    for (size_t i = 0; i < rows.size(); ++i) {
        const auto& r = rows[i];
        const int k = static_cast<int>(i % UNIVERSES), round = static_cast<int>(i / UNIVERSES);
        const int universe = k == 15 ? 40000 : k + 1;
        const int length = k == 0 ? 64 : k == 2 ? 512 : 32;
        SCOPED_TRACE(::testing::Message() << "packet " << i << " universe " << universe);
        EXPECT_EQ(r[0], "239.255." + std::to_string(universe >> 8) + "." +
                            std::to_string(universe & 255));
        EXPECT_EQ(r[1], std::to_string(universe));
        EXPECT_EQ(r[2], std::to_string(round));
        EXPECT_EQ(r[3], "150");
        EXPECT_EQ(r[4], "Corvanta J4 FOH");
        EXPECT_EQ(r[5], round < FRAMES ? "0" : "1") << "stream terminated";
        EXPECT_EQ(r[6], std::to_string(length + 1));
        EXPECT_EQ(j4::testing::dissectedSacnLevels(r[7]), round < FRAMES
                                                              ? hex(frames[round], k, length)
                                                              : hex(frames[FRAMES - 1], k, length));
        EXPECT_EQ(r[8], uuidText(settings.cid));
    }
}

// olad's sACN input joins the universes' groups on its interface and must hold exactly
// the levels we sent. It takes no loopback interface, so it gets the test's second
// interface (127.0.0.2) and so do we.
TEST(SacnPeers, OladsSacnInputHoldsExactlyTheFrameWeSent) {
    J4_REQUIRE_PRIVATE_NETWORK();
    j4::testing::SecondInterface second("127.0.0.2");
    ASSERT_TRUE(second.ok());
    j4::testing::OladNode olad(j4::testing::OladPlugin::Sacn, "127.0.0.2");
    std::string why;
    ASSERT_TRUE(olad.ready(&why)) << why;
    std::vector<int> universes;
    for (int port = 0; port < 16; ++port) {
        ASSERT_TRUE(olad.patchInput(port, port + 1));
        universes.push_back(port + 1);
    }

    SacnSender out;
    SacnSettings settings;
    settings.cid = makeCid();
    for (int k = 1; k <= 16; ++k) out.setSendLength(k, 32 * k);
    NetworkSettings network;
    network.interfaceAddress = "127.0.0.2";
    ASSERT_EQ(out.start(network, settings), 0) << out.startError();
    const auto frame = patternFrame(9);
    const auto expected = [&](int u) {
        return std::vector<uint8_t>(frame.begin() + (u - 1) * 512,
                                    frame.begin() + (u - 1) * 512 + 32 * u);
    };
    std::map<int, std::vector<uint8_t>> got;
    // olad applies what it receives on its own loop: read back (bounded) until it holds
    // the frame, sending it again each time.
    for (int attempt = 0; attempt < 50; ++attempt) {
        out.sendFrame(1, 8192, frame.data());
        got = olad.fetch(universes);
        if (got[16] == expected(16) && got[1] == expected(1)) break;
        ::usleep(100 * 1000);
    }
    for (int u : universes) EXPECT_EQ(got[u], expected(u)) << "universe " << u << olad.log();
    EXPECT_EQ(out.status().sendErrors, 0u);
}

// With another interface holding the default route (where multicast goes without
// IP_MULTICAST_IF), nothing of an output on loopback appears beyond that interface; an
// output on that interface does, so the capture would see a leak.
TEST(SacnPeers, MulticastLeavesOnlyByTheChosenInterface) {
    J4_REQUIRE_PRIVATE_NETWORK();
    j4::testing::SecondInterface second("127.0.0.2", /*defaultRoute=*/true);
    ASSERT_TRUE(second.ok());
    j4::testing::TempDir dir("j4-sacn-leak");
    constexpr int FRAMES = 3;
    j4::testing::UdpCapture beyond(dir.path(), SACN_PORT, FRAMES * 16,
                                   j4::testing::sacnReadOptions(),
                                   j4::testing::SecondInterface::FAR);
    ASSERT_TRUE(beyond.started()) << beyond.log();

    SacnSettings settings;
    settings.cid = makeCid();
    NetworkSettings loopback, other;
    other.interfaceAddress = "127.0.0.2";
    const auto frame = patternFrame(3);
    // The output on loopback first: were it to leak, its packets would be captured first.
    for (const NetworkSettings* chosen : {&loopback, &other}) {
        SacnSender out;
        settings.sourceName = "on " + chosen->interfaceAddress;
        ASSERT_EQ(out.start(*chosen, settings), 0) << out.startError();
        for (uint64_t f = 1; f <= FRAMES; ++f) {
            out.sendFrame(1, 8192, frame.data());
            ASSERT_TRUE(j4::testing::eventually([&] { return out.status().framesSent == f; }));
        }
        // Stopped without its terminations reaching the count: they come after it.
        EXPECT_EQ(out.status().sendErrors, 0u) << out.status().lastError;
    }
    beyond.finish();
    const auto rows = beyond.rows("udp.dstport == 5568", {"acn.dmx.source_name", "ip.dst"});
    ASSERT_EQ(rows.size(), static_cast<size_t>(FRAMES * 16)) << beyond.log();
    for (const auto& r : rows) EXPECT_EQ(r[0], "on 127.0.0.2") << "sent to " << r[1];
}

}  // namespace
}  // namespace j4::links
