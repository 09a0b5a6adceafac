// The shared discovery port on the fake network: one socket for all its members, a
// copy of every datagram for each, opened by the first member and closed by the last.
#include "links/sender/discovery_port.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "links/sender/testing/fake_network.h"

namespace j4::links {
namespace {

using testing::endpoint;
using testing::FakeNetwork;

std::string text(const ReceivedDatagram& d) {
    return std::string(d.view().begin(), d.view().end()) + " from " + testing::endpointText(d.from);
}

TEST(DiscoveryPort, MembersShareOneSocketAndEachGetsEveryDatagram) {
    FakeNetwork network;
    DiscoveryPort port(network, 6454);
    DiscoveryInbox output, vj;
    EXPECT_EQ(port.fd(), -1);
    ASSERT_EQ(port.join(output), 0);
    ASSERT_EQ(port.join(vj), 0);
    ASSERT_EQ(port.join(vj), 0);  // joining twice changes nothing
    ASSERT_TRUE(port.sendTo(std::vector<uint8_t>{'p'}, endpoint("127.255.255.255", 6454)).ok());

    // A reply sent to this computer's address and port arrives once, at the one socket.
    auto socket = network.boundTo(6454);
    ASSERT_TRUE(socket);
    socket->deliver({'r', '1'}, endpoint("127.0.0.2", 6454));
    socket->deliver({'r', '2'}, endpoint("127.0.0.3", 6454));
    EXPECT_EQ(port.receive(), 0);
    EXPECT_EQ(port.receive(), 0);  // nothing left: not an error
    ReceivedDatagram d;
    for (DiscoveryInbox* inbox : {&output, &vj}) {
        EXPECT_TRUE(inbox->ready().isSet());
        ASSERT_TRUE(port.take(*inbox, d));
        EXPECT_EQ(text(d), "r1 from 127.0.0.2:6454");
        ASSERT_TRUE(port.take(*inbox, d));
        EXPECT_EQ(text(d), "r2 from 127.0.0.3:6454");
        EXPECT_FALSE(port.take(*inbox, d));
        EXPECT_FALSE(inbox->ready().isSet());
    }

    port.leave(output);
    EXPECT_NE(port.fd(), -1);  // the VJ link still listens
    port.leave(vj);
    EXPECT_EQ(port.fd(), -1);
    EXPECT_EQ(network.log(), (std::vector<std::string>{
                                 "udp1 open :6454 broadcast nonblocking",
                                 "udp1 send 127.255.255.255:6454 70",
                                 "udp1 close",
                             }));
}

TEST(DiscoveryPort, AFullInboxHoldsDatagramsBackInTheSocketAndALeaverLosesWhatWaited) {
    FakeNetwork network;
    DiscoveryPort port(network, 4810);
    DiscoveryInbox slow, quick;
    ASSERT_EQ(port.join(slow), 0);
    ASSERT_EQ(port.join(quick), 0);
    auto socket = network.boundTo(4810);
    const size_t sent = DiscoveryInbox::CAPACITY + 3;
    for (size_t i = 0; i < sent; ++i)
        socket->deliver({static_cast<uint8_t>(i)}, endpoint("127.0.0.5", 4810));
    // Each member sees every datagram once, in order, however the reads fall.
    ReceivedDatagram d;
    std::vector<size_t> seenBySlow, seenByQuick;
    for (int round = 0; round < 4; ++round) {
        ASSERT_EQ(port.receive(), 0);
        while (port.take(quick, d)) seenByQuick.push_back(d.bytes[0]);
        if (round == 0) continue;  // the slow member lets its inbox fill up
        while (port.take(slow, d)) seenBySlow.push_back(d.bytes[0]);
    }
    std::vector<size_t> all(sent);
    for (size_t i = 0; i < sent; ++i) all[i] = i;
    EXPECT_EQ(seenByQuick, all);
    EXPECT_EQ(seenBySlow, all);

    // A datagram longer than the buffer is cut to it.
    socket->deliver(std::vector<uint8_t>(DISCOVERY_DATAGRAM_BYTES + 100, 7),
                    endpoint("127.0.0.5", 4810));
    ASSERT_EQ(port.receive(), 0);
    port.leave(slow);
    ASSERT_EQ(port.join(slow), 0);
    EXPECT_FALSE(port.take(slow, d));  // left with it waiting: gone
    ASSERT_TRUE(port.take(quick, d));
    EXPECT_EQ(d.size, DISCOVERY_DATAGRAM_BYTES);
}

TEST(DiscoveryPort, AFailedOpenJoinsNobodyAndTheNextJoinTriesAgain) {
    FakeNetwork network;
    DiscoveryPort port(network, 6454);
    DiscoveryInbox inbox;
    network.failNextOpen(EADDRINUSE);
    EXPECT_EQ(port.join(inbox), EADDRINUSE);
    EXPECT_EQ(port.fd(), -1);
    EXPECT_EQ(port.sendTo(std::vector<uint8_t>{1}, endpoint("127.0.0.1", 6454)).error, EBADF);
    EXPECT_EQ(port.join(inbox), 0);
    EXPECT_NE(port.fd(), -1);
    port.leave(inbox);
    EXPECT_EQ(network.log(), (std::vector<std::string>{
                                 "udp1 open :6454 broadcast nonblocking failed 98",
                                 "udp1 open :6454 broadcast nonblocking",
                                 "udp1 close",
                             }));
}

}  // namespace
}  // namespace j4::links
