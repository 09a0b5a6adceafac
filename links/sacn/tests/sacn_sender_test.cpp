// The sACN output on the fake network: what it opens, every packet of a frame (group,
// universe, sequence, options, levels), unicast to listed receivers, the stream
// terminations on stop, and the starts it refuses.
#include "links/sacn/sacn_sender.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <sstream>
#include <string>
#include <vector>

#include "links/sender/testing/fake_context.h"
#include "testing/eventually.h"
#include "testing/private_network.h"

namespace j4::links {
namespace {

using testing::FakeContext;

// Each byte mixes its index, its universe number (i >> 9 steps by one every 512 bytes) and the
// seed, so universes and seeds differ: byte 512 of seed 1 is (6656 + 1 + 1) mod 256 = 2.
std::vector<uint8_t> testFrame(uint8_t seed) {
    std::vector<uint8_t> f(8192);
    for (size_t i = 0; i < f.size(); ++i) f[i] = static_cast<uint8_t>(i * 13 + (i >> 9) + seed);
    return f;
}

// One "udpN send a.b.c.d:port HEX" line of the fake network's log.
struct Sent {
    std::string to;
    std::vector<uint8_t> bytes;
    // The universe is read big-endian, its high byte at SACN_UNIVERSE_OFFSET and its low byte at
    // byte 114.
    int universe() const { return (bytes[SACN_UNIVERSE_OFFSET] << 8) | bytes[114]; }
    int sequence() const { return bytes[SACN_SEQUENCE_OFFSET]; }
    int options() const { return bytes[SACN_OPTIONS_OFFSET]; }
    // The levels are every byte after the header, so their count is the length sent for that
    // universe.
    std::vector<uint8_t> levels() const { return {bytes.begin() + SACN_HEADER_SIZE, bytes.end()}; }
};

// Reads each log line as four words and skips lines whose second word is not "send". The hex text
// is decoded two digits at a time, and a trailing odd digit is ignored.
std::vector<Sent> sends(const std::vector<std::string>& log) {
    std::vector<Sent> out;
    for (const std::string& line : log) {
        std::istringstream in(line);
        std::string socket, verb, to, hex;
        in >> socket >> verb >> to >> hex;
        if (verb != "send") continue;
        Sent s{to, {}};
        for (size_t i = 0; i + 1 < hex.size(); i += 2)
            s.bytes.push_back(static_cast<uint8_t>(std::stoi(hex.substr(i, 2), nullptr, 16)));
        out.push_back(std::move(s));
    }
    return out;
}

// Universe k starts at byte k*512 of the 8192-byte frame: k = 2 and n = 512 give bytes 1024 to
// 1535.
std::vector<uint8_t> universeBytes(const std::vector<uint8_t>& frame, int k, int n) {
    return {frame.begin() + k * 512, frame.begin() + k * 512 + n};
}

// Makes a fresh CID on each call, plus the priority and source name that the packet checks look
// for.
SacnSettings testSettings() {
    SacnSettings s;
    s.cid = makeCid();
    s.sourceName = "Stage left";
    s.priority = 120;
    return s;
}

// Sends `frames` and waits until the sender has put each on the wire.
void sendFrames(SacnSender& out, const std::vector<std::vector<uint8_t>>& frames) {
    // Waiting for framesSent to reach f + 1 after each frame keeps one set of packets per frame in
    // the log, in order, which the sequence checks count on.
    for (size_t f = 0; f < frames.size(); ++f) {
        out.sendFrame(1, 8192, frames[f].data());
        ASSERT_TRUE(j4::testing::eventually([&] { return out.status().framesSent == f + 1; }));
    }
}

TEST(SacnOutput, MulticastsEachPatchedUniverseToItsGroupWithItsOwnSequence) {
    J4_REQUIRE_PRIVATE_NETWORK();  // the loopback interface must exist to be chosen
    FakeContext fake;
    SacnSender out(fake.context);
    SacnSettings settings = testSettings();
    // Console universe 1 goes out as universe 7 and console universe 3 as 1000. Console universe 4
    // is left out by the map, and universe 2 by its zero send length.
    settings.universes[0] = 7;
    settings.universes[2] = 1000;
    settings.universes[3] = NOT_SENT;
    out.setSendLength(1, 40);  // 64 bytes
    out.setSendLength(2, 0);   // not patched
    out.setSendLength(3, 512);
    ASSERT_EQ(out.start(NetworkSettings{}, settings), 0) << out.startError();
    const std::vector<std::vector<uint8_t>> frames = {testFrame(1), testFrame(2)};
    sendFrames(out, frames);

    const auto log = fake.network.log();
    ASSERT_FALSE(log.empty());
    EXPECT_EQ(log[0], "udp1 open unbound multicast-if 127.0.0.1");
    const std::vector<Sent> sent = sends(log);
    // Console universes 1, 3 and 5..16: 14 packets a frame.
    ASSERT_EQ(sent.size(), 2u * 14u);
    size_t i = 0;
    for (int f = 0; f < 2; ++f) {
        for (int k = 0; k < 16; ++k) {
            if (k == 1 || k == 3) continue;
            const int universe = k == 0 ? 7 : k == 2 ? 1000 : k + 1;
            // Universes whose length was not set are expected to carry 32 levels.
            const int length = k == 0 ? 64 : k == 2 ? 512 : 32;
            SCOPED_TRACE(::testing::Message() << "frame " << f << " console universe " << k + 1);
            const Sent& s = sent[i++];
            EXPECT_EQ(s.to, "239.255." + std::to_string(universe >> 8) + "." +
                                std::to_string(universe & 255) + ":5568");
            EXPECT_EQ(s.universe(), universe);
            // Each universe counts its own sequence from 0, so frame f carries sequence f in every
            // one of them.
            EXPECT_EQ(s.sequence(), f);
            EXPECT_EQ(s.options(), 0);
            EXPECT_EQ(s.bytes[SACN_PRIORITY_OFFSET], 120);
            // The CID is expected in bytes 22 to 37, and the null-terminated source name from byte
            // 44.
            EXPECT_EQ(std::vector<uint8_t>(s.bytes.begin() + 22, s.bytes.begin() + 38),
                      std::vector<uint8_t>(settings.cid.begin(), settings.cid.end()));
            EXPECT_EQ(std::string(reinterpret_cast<const char*>(&s.bytes[44])), "Stage left");
            EXPECT_EQ(s.levels(), universeBytes(frames[f], k, length));
        }
    }
    // Two frames of 14 packets each.
    EXPECT_EQ(out.status().packetsSent, 28u);
}

TEST(SacnOutput, StopTerminatesEveryStreamThatWasSentThreeTimes) {
    J4_REQUIRE_PRIVATE_NETWORK();
    FakeContext fake;
    SacnSender out(fake.context);
    // A zero send length unpatches console universes 3 to 16.
    for (int u = 3; u <= 16; ++u) out.setSendLength(u, 0);  // universes 1 and 2 only
    ASSERT_EQ(out.start(NetworkSettings{}, testSettings()), 0) << out.startError();
    const std::vector<std::vector<uint8_t>> frames = {testFrame(1), testFrame(2), testFrame(3)};
    sendFrames(out, frames);
    out.setSendLength(2, 0);  // unpatched after it was sent: its receivers still learn it
    out.stop();
    EXPECT_EQ(out.status().state, SacnState::Stopped);

    const auto log = fake.network.log();
    // The socket is closed only after the terminations are sent, so the close is the last log
    // entry.
    EXPECT_EQ(log.back(), "udp1 close");
    const std::vector<Sent> sent = sends(log);
    // Three frames for two universes, then three rounds of termination packets for the same two.
    ASSERT_EQ(sent.size(), 3u * 2u + 3u * 2u);
    // The terminations alternate universes 1 and 2 in each round. So i = 7 is universe 2 with
    // sequence 3, one past the last frame's sequence 2.
    for (size_t i = 6; i < sent.size(); ++i) {
        SCOPED_TRACE(i);
        const int k = static_cast<int>(i % 2);
        EXPECT_EQ(sent[i].universe(), k + 1);
        EXPECT_EQ(sent[i].options(), SACN_STREAM_TERMINATED);
        EXPECT_EQ(sent[i].sequence(), static_cast<int>(i / 2));  // the streams go on counting
        // Universe 1 with its levels; universe 2, no longer patched, without.
        EXPECT_EQ(sent[i].levels(),
                  k == 0 ? universeBytes(frames[2], 0, 32) : std::vector<uint8_t>{});
    }
}

TEST(SacnOutput, UnicastSendsEveryPacketToEachReceiverAsOneStream) {
    J4_REQUIRE_PRIVATE_NETWORK();
    FakeContext fake;
    SacnSender out(fake.context);
    // Only console universe 1 stays patched, so each frame is one packet per receiver.
    for (int u = 2; u <= 16; ++u) out.setSendLength(u, 0);
    SacnSettings settings = testSettings();
    std::string error;
    settings.receivers = *parseReceivers("127.0.0.2, 127.0.0.3", &error);
    ASSERT_EQ(out.start(NetworkSettings{}, settings), 0) << out.startError();
    sendFrames(out, {testFrame(1), testFrame(2)});
    const std::vector<Sent> sent = sends(fake.network.log());
    ASSERT_EQ(sent.size(), 4u);
    const char* to[] = {"127.0.0.2:5568", "127.0.0.3:5568"};
    for (size_t i = 0; i < sent.size(); ++i) {
        EXPECT_EQ(sent[i].to, to[i % 2]);
        // Both receivers get the same sequence for a frame: packets 0 and 1 carry 0, packets 2 and
        // 3 carry 1.
        EXPECT_EQ(sent[i].sequence(), static_cast<int>(i / 2));
    }
}

TEST(SacnOutput, RefusesStartsItCannotSendWithAndFailsOnARefusedSocket) {
    J4_REQUIRE_PRIVATE_NETWORK();
    struct Case {
        const char* what;
        NetworkSettings network;
        SacnSettings sacn;
    };
    std::vector<Case> cases;
    // Each case changes one setting of testSettings to a value that start() must refuse before it
    // opens anything.
    cases.push_back({"priority", {}, testSettings()});
    // One above 200, the highest priority the settings test reads as good.
    cases.back().sacn.priority = 201;
    cases.push_back({"universe", {}, testSettings()});
    // A universe number above the 63999 that the settings test parses against.
    cases.back().sacn.universes[5] = 64000;
    cases.push_back({"receivers", {}, testSettings()});
    // One receiver more than MAX_SACN_RECEIVERS allows, all with the same address.
    cases.back().sacn.receivers.assign(MAX_SACN_RECEIVERS + 1, 0x0200007f);
    cases.push_back({"interface", {}, testSettings()});
    cases.back().network.interfaceAddress = "192.0.2.1";  // no such local interface
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        FakeContext fake;
        SacnSender out(fake.context);
        EXPECT_EQ(out.start(c.network, c.sacn), -1);
        EXPECT_FALSE(out.startError().empty());
        EXPECT_FALSE(out.isStarted());
        EXPECT_TRUE(fake.network.log().empty()) << "nothing opened";
    }

    // The system refuses the socket (or its multicast interface): nothing is sent.
    FakeContext fake;
    SacnSender out(fake.context);
    fake.network.failNextOpen(EADDRNOTAVAIL);
    // start() accepts these settings. The refused open shows only later, as the Failed state and
    // its errno in the status.
    ASSERT_EQ(out.start(NetworkSettings{}, testSettings()), 0);
    ASSERT_TRUE(j4::testing::eventually([&] { return out.status().state == SacnState::Failed; }));
    EXPECT_EQ(out.status().lastError, EADDRNOTAVAIL);
    const auto frame = testFrame(0);
    // A frame offered to the failed sender is not sent, and stop() still brings the sender to
    // Stopped.
    out.sendFrame(1, 8192, frame.data());
    out.stop();
    EXPECT_TRUE(sends(fake.network.log()).empty());
    EXPECT_EQ(out.status().state, SacnState::Stopped);
}

}  // namespace
}  // namespace j4::links
