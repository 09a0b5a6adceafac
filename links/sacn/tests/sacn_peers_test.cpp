// Independent peers check what the sACN output puts on the wire: Wireshark's ACN
// dissector reads a capture of our packets, and OLA's olad, with its own sACN input,
// receives our universes.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "links/sacn/sacn_sender.h"
#include "testing/eventually.h"
#include "testing/private_network.h"
#include "testing/sacn_dissector.h"
#include "testing/udp_capture.h"

namespace j4::links {
namespace {

std::vector<uint8_t> patternFrame(uint8_t seed) {
    std::vector<uint8_t> f(8192);
    // Differs in every universe and in every frame.
    for (size_t i = 0; i < f.size(); ++i)
        f[i] = static_cast<uint8_t>(i * 31 + (i / 512) * 101 + seed * 7);
    return f;
}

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

}  // namespace
}  // namespace j4::links
