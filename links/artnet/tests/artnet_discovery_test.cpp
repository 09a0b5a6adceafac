// Discovery, the "no node" question and sending, on the fake network and a
// hand-stepped clock: every socket call and every byte is asserted, time moves only
// when the test moves it, and no test sleeps.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "links/artnet/artnet_sender.h"
#include "links/artnet/tests/artnet_test_packets.h"
#include "links/sender/interface_address.h"
#include "links/sender/testing/fake_context.h"
#include "testing/eventually.h"

namespace j4::links {
namespace {

using j4::testing::eventually;
using test::pollReply;
using testing::endpoint;
using testing::hex;

// ArtPoll as the wire carries it: ID, OpCode 0x2000, version 14, TalkToMe 2, priority 0.
const std::string POLL = "4172742d4e6574000020000e0200";
const std::string OPEN_PORT = "udp1 open :6454 broadcast nonblocking";
const std::string SEND_POLL = "udp1 send 127.255.255.255:6454 " + POLL;

// An ArtDmx written out byte by byte: ID, OpCode 0x5000, version 14, sequence 0,
// physical, SubUni, Net, length high and low, the levels.
std::vector<uint8_t> artDmx(uint8_t physical, uint16_t port, const uint8_t* levels, int n) {
    std::vector<uint8_t> p = {'A', 'r', 't', '-', 'N', 'e', 't', 0, 0x00, 0x50, 0, 14, 0};
    p.push_back(physical);
    p.push_back(static_cast<uint8_t>(port & 0xFF));
    p.push_back(static_cast<uint8_t>(port >> 8));
    p.push_back(static_cast<uint8_t>(n >> 8));
    p.push_back(static_cast<uint8_t>(n & 0xFF));
    p.insert(p.end(), levels, levels + n);
    return p;
}

std::vector<uint8_t> testFrame(uint8_t seed) {
    std::vector<uint8_t> f(8192);
    for (size_t i = 0; i < f.size(); ++i) f[i] = static_cast<uint8_t>(i * 11 + seed);
    return f;
}

// The senders of one process on one fake network and one clock.
struct Rig : testing::FakeContext {
    // A node's datagram to this computer's address and port.
    bool reply(const std::vector<uint8_t>& datagram, const char* from) {
        return network.deliverTo(ARTNET_PORT, datagram, endpoint(from, ARTNET_PORT));
    }
    std::vector<std::string> logFrom(size_t line) {
        auto all = network.log();
        return {all.begin() + std::min(line, all.size()), all.end()};
    }
};

TEST(ArtNetDiscovery, PollsOnceAndSendsEveryUniverseToTheFirstNodeThatAnswers) {
    Rig rig;
    ArtNetSender out(SenderRole::AllUniverses, rig.context);
    out.setSendLength(1, 40);
    out.setSendLength(2, 0);
    out.setSendLength(16, 512);
    ASSERT_EQ(out.start(NetworkSettings{}), 0);
    EXPECT_EQ(rig.clock.deadlineOfWait(1), 2000);  // the discovery time-out, from the poll
    ASSERT_TRUE(rig.reply(pollReply("Some node", 0, 0), "127.0.0.2"));
    ASSERT_TRUE(rig.clock.waitForEndlessWait(1));  // sending: it waits for frames
    EXPECT_EQ(out.status().state, SenderState::Sending);
    EXPECT_EQ(ipv4Text(out.status().destination), "127.0.0.2");

    auto frame = testFrame(1);
    ASSERT_EQ(out.sendFrame(1, 8192, frame.data()), 0);
    std::vector<std::string> expected = {OPEN_PORT, SEND_POLL, "udp1 close", "udp2 open unbound",
                                         "udp2 route 127.0.0.2:6454"};
    for (int k = 0; k < 16; ++k) {
        if (k == 1) continue;  // universe 2 is not patched: not sent
        const int n = k == 0 ? 64 : k == 15 ? 512 : 32;
        expected.push_back("udp2 send 127.0.0.2:6454 " +
                           hex(artDmx(k, k, frame.data() + 512 * k, n)));
    }
    ASSERT_TRUE(rig.clock.waitForEndlessWait(2));  // the round is done
    EXPECT_EQ(rig.network.log(), expected);
    EXPECT_EQ(out.status().framesSent, 1u);
    EXPECT_EQ(out.status().packetsSent, 15u);
    out.stop();
    EXPECT_EQ(rig.logFrom(expected.size()), std::vector<std::string>{"udp2 close"});
}

TEST(ArtNetDiscovery, NoNodeWaitsForTheAnswerYesPollsAgainAfterThePauseNoSendsHere) {
    Rig rig;
    ArtNetSender vj(SenderRole::VjNode, rig.context);
    ASSERT_EQ(vj.start(NetworkSettings{}), 0);
    ASSERT_EQ(rig.clock.deadlineOfWait(1), 2000);
    rig.clock.advance(1999);
    EXPECT_EQ(vj.status().state, SenderState::Discovering);
    rig.clock.advance(1);
    ASSERT_TRUE(rig.clock.waitForEndlessWait(1));  // waiting for the answer
    EXPECT_EQ(vj.status().state, SenderState::AwaitingAnswer);
    EXPECT_EQ(vj.status().searches, 1u);
    EXPECT_EQ(vj.questionTextId(), common::MSG_ARKAOS_NOT_FOUND);

    // Yes: a pause of retryDelayMs, then a new poll from a newly opened port.
    vj.answerNoNode(true);
    EXPECT_EQ(rig.clock.deadlineOfWait(2), 3000);
    rig.clock.advance(1000);
    EXPECT_EQ(rig.clock.deadlineOfWait(3), 5000);
    rig.clock.advance(2000);
    ASSERT_TRUE(rig.clock.waitForEndlessWait(2));
    EXPECT_EQ(vj.status().state, SenderState::AwaitingAnswer);
    EXPECT_EQ(vj.status().searches, 2u);

    // No: universe 15 of subnet 0, to this machine.
    vj.answerNoNode(false);
    ASSERT_TRUE(rig.clock.waitForEndlessWait(3));
    EXPECT_EQ(vj.status().state, SenderState::Sending);
    EXPECT_EQ(vj.status().portAddress, 15);
    auto frame = testFrame(2);
    vj.sendFrame(1, 8192, frame.data());
    ASSERT_TRUE(rig.clock.waitForEndlessWait(4));
    const std::vector<std::string> expected = {
        OPEN_PORT,
        SEND_POLL,
        "udp1 close",
        "udp2 open :6454 broadcast nonblocking",
        "udp2 send 127.255.255.255:6454 " + POLL,
        "udp2 close",
        "udp3 open unbound",
        "udp3 route 127.0.0.1:6454",
        "udp3 send 127.0.0.1:6454 " + hex(artDmx(15, 15, frame.data() + 512 * 15, 32)),
    };
    EXPECT_EQ(rig.network.log(), expected);
}

TEST(ArtNetDiscovery, TheTimeOutRunsFromEachDatagramAndAHundredDatagramsEndTheSearch) {
    Rig rig;
    NetworkSettings headless;
    headless.askWhenNoNode = false;
    ArtNetSender out(SenderRole::AllUniverses, rig.context);
    ASSERT_EQ(out.start(headless), 0);
    ASSERT_EQ(rig.clock.deadlineOfWait(1), 2000);
    rig.clock.advance(1500);
    const std::vector<uint8_t> notAReply = {'A', 'r', 't', '-', 'N', 'e', 't', 0, 0x00, 0x20};
    ASSERT_TRUE(rig.reply(notAReply, "127.0.0.9"));
    EXPECT_EQ(rig.clock.deadlineOfWait(2), 3500);
    for (int i = 1; i < 100; ++i) ASSERT_TRUE(rig.reply(notAReply, "127.0.0.9"));
    // Headless: no question but a pause of retryDelayMs, which a frame ends early.
    ASSERT_TRUE(rig.clock.waitForSleeper(2500));
    EXPECT_EQ(out.status().searches, 1u);
    EXPECT_NE(out.status().state, SenderState::AwaitingAnswer);
    const size_t lines = rig.network.log().size();
    uint8_t level = 1;
    out.sendFrame(1, 1, &level);
    ASSERT_TRUE(rig.clock.waitForSleeper(3500));  // the next discovery
    EXPECT_EQ(rig.logFrom(lines - 1),
              (std::vector<std::string>{"udp1 close", "udp2 open :6454 broadcast nonblocking",
                                        "udp2 send 127.255.255.255:6454 " + POLL}));
    EXPECT_EQ(rig.clock.nowMs(), 1500);  // nothing here waited for the clock
}

TEST(ArtNetDiscovery, BothSendersReadEveryReplyThroughTheOneSharedPort) {
    Rig rig;
    ArtNetSender out(SenderRole::AllUniverses, rig.context), vj(SenderRole::VjNode, rig.context);
    ASSERT_EQ(out.start(NetworkSettings{}), 0);
    ASSERT_EQ(vj.start(NetworkSettings{}), 0);
    ASSERT_TRUE(rig.clock.waitForSleepers(2));  // both polled and wait for replies
    EXPECT_EQ(rig.network.log(), (std::vector<std::string>{OPEN_PORT, SEND_POLL, SEND_POLL}));

    // One reply, to this computer's address and port: both senders take it.
    ASSERT_TRUE(rig.reply(pollReply("ArKaos VJ", 1, 0x23), "127.0.0.2"));
    ASSERT_TRUE(rig.clock.waitForEndlessWait(2));  // both wait for frames
    EXPECT_EQ(out.status().state, SenderState::Sending);
    EXPECT_EQ(vj.status().state, SenderState::Sending);
    EXPECT_EQ(ipv4Text(out.status().destination), "127.0.0.2");
    EXPECT_EQ(ipv4Text(vj.status().destination), "127.0.0.2");
    EXPECT_EQ(vj.status().portAddress, 0x13);
    auto log = rig.network.log();  // the port closed once, two sockets to send from
    EXPECT_EQ(log.size(), 8u);
    EXPECT_EQ(std::count(log.begin(), log.end(), "udp1 close"), 1);
    EXPECT_EQ(std::count(log.begin(), log.end(), OPEN_PORT), 1);
}

TEST(ArtNetDiscovery, NoRouteSearchesAgainARefusedDatagramCostsOnePacketABindFailureEnds) {
    Rig rig;
    ArtNetSender out(SenderRole::AllUniverses, rig.context);
    rig.network.setRoute(endpoint("127.0.0.2", 0).address, ENETUNREACH);
    ASSERT_EQ(out.start(NetworkSettings{}), 0);
    ASSERT_EQ(rig.clock.deadlineOfWait(1), 2000);
    ASSERT_TRUE(rig.reply(pollReply("gone", 0, 0), "127.0.0.2"));
    ASSERT_EQ(rig.clock.deadlineOfWait(2), 2000);  // polling again at once
    EXPECT_EQ(out.status().lastError, ENETUNREACH);
    EXPECT_EQ(
        rig.logFrom(2),
        (std::vector<std::string>{
            "udp1 close", "udp2 open unbound", "udp2 route 127.0.0.2:6454 failed 101", "udp2 close",
            "udp3 open :6454 broadcast nonblocking", "udp3 send 127.255.255.255:6454 " + POLL}));

    ASSERT_TRUE(rig.reply(pollReply("here", 0, 0), "127.0.0.3"));
    ASSERT_TRUE(rig.clock.waitForEndlessWait(1));
    auto sending = rig.network.datagram(4);
    ASSERT_TRUE(sending);
    sending->failSends(ECONNREFUSED, 1);
    auto frame = testFrame(3);
    for (uint64_t f = 1; f <= 2; ++f) {
        out.sendFrame(1, 8192, frame.data());
        ASSERT_TRUE(rig.clock.waitForEndlessWait(f + 1));
    }
    EXPECT_EQ(out.status().framesSent, 2u);
    EXPECT_EQ(out.status().sendErrors, 1u);
    EXPECT_EQ(out.status().packetsSent, 31u);
    EXPECT_EQ(out.status().lastError, ECONNREFUSED);
    out.stop();

    rig.network.failNextOpen(EADDRINUSE);
    ASSERT_EQ(out.start(NetworkSettings{}), 0);
    // The thread ends: nothing it does afterwards could tell the test, so it looks.
    ASSERT_TRUE(j4::testing::eventually([&] { return out.status().state == SenderState::Failed; }));
    EXPECT_EQ(out.status().lastError, EADDRINUSE);
    out.stop();
    EXPECT_EQ(out.status().state, SenderState::Stopped);
}

}  // namespace
}  // namespace j4::links
