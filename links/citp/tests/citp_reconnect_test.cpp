// Discovery and reconnection of the visualizer link on the fake network and a
// hand-stepped clock: the exact sequence of socket calls, the exact time-outs and
// the bytes of every greeting, with no sleeps.
#include <gtest/gtest.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "links/citp/citp_link.h"
#include "links/citp/tests/fake_visualizer.h"
#include "links/sender/interface_address.h"
#include "links/sender/testing/fake_context.h"

namespace j4::links {
namespace {

using testing::ConnectScript;
using testing::endpoint;
using testing::FakeStream;

// Every discovery socket is logged as opened on port 4810 for broadcast and without blocking.
const std::string OPEN_PORT = " open :4810 broadcast nonblocking";

// The peer name and the sixteen universe names a new connection starts with.
std::vector<uint8_t> greeting() {
    char host[256] = {};
    ::gethostname(host, sizeof host - 1);
    // The bytes every new connection must send first: the peer name, then the sixteen universe
    // names "Out 01".."Out 16".
    std::vector<uint8_t> g = peerNameMessage(std::string("Corvanta J4@") + host);
    for (int k = 0; k < 16; ++k) {
        char name[8];
        std::snprintf(name, sizeof name, "Out %02d", k + 1);
        auto m = universeNameMessage(static_cast<uint8_t>(k), name);
        g.insert(g.end(), m.begin(), m.end());
    }
    return g;
}

// announce delivers a datagram to the link's discovery port as if sent from `from`; greeted waits
// until connection n has sent a full greeting and takes those bytes off, so later checks see only
// what follows.
struct Rig : testing::FakeContext {
    bool announce(const std::vector<uint8_t>& datagram, const char* from) {
        return network.deliverTo(CITP_DISCOVERY_PORT, datagram,
                                 endpoint(from, CITP_DISCOVERY_PORT));
    }
    // The n-th connection, once it has sent its whole greeting.
    std::shared_ptr<FakeStream> greeted(size_t n) {
        auto s = network.stream(n);
        if (!s || !s->waitForSent(greeting().size())) return nullptr;
        EXPECT_EQ(s->takeSent(), greeting());
        return s;
    }
};

// The clock never moves by itself: discovery waits until 2000 ms, the refused connect to this
// computer sends it back to listening until 4000, and the second connect, left in progress, waits
// until 4000 + 2000 = 6000. The log shows each discovery socket closed before the connection
// socket is opened.
TEST(CitpReconnect, NobodyAnnouncesSoThisComputerIsTriedUntilItAccepts) {
    Rig rig;
    rig.network.scriptConnects({{ECONNREFUSED, 0}, {EINPROGRESS, 0}});
    CitpLink link(rig.context);
    ASSERT_EQ(link.start(NetworkSettings{}), 0);
    ASSERT_EQ(rig.clock.deadlineOfWait(1), 2000);
    rig.clock.advance(2000);
    ASSERT_EQ(rig.clock.deadlineOfWait(2), 4000);  // refused: listening again
    EXPECT_EQ(link.status().lastError, ECONNREFUSED);
    rig.clock.advance(2000);
    EXPECT_EQ(rig.clock.deadlineOfWait(3), 6000);  // the connection's own time-out
    ASSERT_TRUE(rig.greeted(2));
    EXPECT_TRUE(link.isConnected());  // before the greeting was sent
    EXPECT_EQ(ipv4Text(link.status().peer), "127.0.0.1");
    EXPECT_EQ(link.status().connections, 1u);
    EXPECT_EQ(rig.network.log(), (std::vector<std::string>{
                                     "udp1" + OPEN_PORT,
                                     "udp1 close",
                                     "tcp1 open",
                                     "tcp1 connect 127.0.0.1:4811 failed 111",
                                     "tcp1 close",
                                     "udp2" + OPEN_PORT,
                                     "udp2 close",
                                     "tcp2 open",
                                     "tcp2 connect 127.0.0.1:4811 in progress",
                                     "tcp2 connected",
                                 }));
}

TEST(CitpReconnect, TheAnnouncedVisualizerIsUsedAndAConnectionThatNeverComesTimesOut) {
    Rig rig;
    rig.network.scriptConnects({{EINPROGRESS, ConnectScript::NEVER}});
    CitpLink link(rig.context);
    ASSERT_EQ(link.start(NetworkSettings{}), 0);
    ASSERT_EQ(rig.clock.deadlineOfWait(1), 2000);
    // A datagram without the cookie leaves the discovery wait on its first deadline.
    ASSERT_TRUE(rig.announce({'n', 'o', 'p', 'e'}, "127.0.0.5"));  // no cookie: passed over
    ASSERT_EQ(rig.clock.deadlineOfWait(2), 2000);                  // listening on
    const auto announcement = test::citpMessage("PINF", "PLoc", {0, 0});
    ASSERT_TRUE(rig.announce(announcement, "127.0.0.5"));
    ASSERT_EQ(rig.clock.deadlineOfWait(3), 2000);  // connecting
    rig.clock.advance(1999);
    EXPECT_EQ(link.status().state, CitpState::Connecting);
    rig.clock.advance(1);
    // At 2000 ms the connect times out with ETIMEDOUT and discovery listens again until 4000.
    ASSERT_EQ(rig.clock.deadlineOfWait(4), 4000);
    EXPECT_EQ(link.status().lastError, ETIMEDOUT);
    ASSERT_TRUE(rig.announce(announcement, "127.0.0.5"));
    ASSERT_TRUE(rig.greeted(2));
    EXPECT_EQ(ipv4Text(link.status().peer), "127.0.0.5");
    EXPECT_EQ(rig.network.log(), (std::vector<std::string>{
                                     "udp1" + OPEN_PORT,
                                     "udp1 close",
                                     "tcp1 open",
                                     "tcp1 connect 127.0.0.5:4811 in progress",
                                     "tcp1 close",
                                     "udp2" + OPEN_PORT,
                                     "udp2 close",
                                     "tcp2 open",
                                     "tcp2 connect 127.0.0.5:4811",
                                 }));

    // Stopping while a connection is under way returns without the clock moving.
    link.stop();
    rig.network.scriptConnects({{EINPROGRESS, ConnectScript::NEVER}});
    ASSERT_EQ(link.start(NetworkSettings{}), 0);
    ASSERT_EQ(rig.clock.deadlineOfWait(5), 4000);
    ASSERT_TRUE(rig.announce(announcement, "127.0.0.5"));
    ASSERT_EQ(rig.clock.deadlineOfWait(6), 4000);
    link.stop();
    EXPECT_EQ(link.status().state, CitpState::Stopped);
    EXPECT_TRUE(rig.network.stream(3)->closed());
}

TEST(CitpReconnect, APeerCloseOrALostFramingBringsANewConnectionAndANewGreeting) {
    auto badCookie = test::channelBlockMessage(0, 0, {1});
    badCookie[0] = 'X';
    auto underHeader = test::channelBlockMessage(0, 0, {1});
    underHeader[8] = 12;
    auto absurd = test::channelBlockMessage(0, 0, {1});
    absurd[11] = 0x40;
    struct Case {
        const char* what;
        // Framing losses count up across the cases: a peer close adds none, each broken message
        // adds one.
        std::vector<uint8_t> bytes;  // empty: the peer closes
        uint64_t framingLosses;
    } cases[] = {
        {"the peer closes", {}, 0},
        {"no cookie", badCookie, 1},
        {"a size under the header", underHeader, 2},
        {"an absurd size", absurd, 3},
    };
    Rig rig;
    CitpLink link(rig.context);
    ASSERT_EQ(link.start(NetworkSettings{}), 0);
    ASSERT_EQ(rig.clock.deadlineOfWait(1), 2000);
    rig.clock.advance(2000);
    auto live = rig.greeted(1);
    ASSERT_TRUE(live);
    size_t n = 1;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.bytes.empty())
            live->closeByPeer();
        else
            live->feed(c.bytes);
        // The link closes the broken stream before it listens again.
        ASSERT_TRUE(live->waitForClose());
        const int64_t now = rig.clock.nowMs();
        // With nobody announcing, each reconnection first waits 2000 ms of discovery and then
        // connects to this computer.
        ASSERT_EQ(rig.clock.deadlineOfWait(n + 1), now + 2000);
        rig.clock.advance(2000);
        live = rig.greeted(++n);
        ASSERT_TRUE(live);
        // Connections count one per greeted stream, so after case k there are k + 1.
        EXPECT_EQ(link.status().connections, n);
        EXPECT_EQ(link.status().framingLosses, c.framingLosses);
    }
    EXPECT_TRUE(link.isConnected());
}

}  // namespace
}  // namespace j4::links
