// A tick's datagrams go out with one batch: on the system's sockets (to a receiver of
// this test on 127.0.0.1, unicast only) every datagram arrives whole and in order, and
// one the stack refuses costs itself, not the datagrams after it; the one-by-one batch
// of other sockets counts the same way.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "links/sender/posix_network.h"
#include "links/sender/testing/fake_network.h"

namespace j4::links {
namespace {

// A UDP socket on 127.0.0.1 and a port the system picks.
class Receiver {
  public:
    Receiver() : fd_(::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0)) {
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof a;
        if (fd_ < 0 || ::bind(fd_, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0 ||
            ::getsockname(fd_, reinterpret_cast<sockaddr*>(&a), &length) != 0)
            return;
        port_ = ntohs(a.sin_port);
    }
    ~Receiver() {
        if (fd_ >= 0) ::close(fd_);
    }
    uint16_t port() const { return port_; }
    // Every datagram waiting, as text.
    std::vector<std::string> drain() {
        std::vector<std::string> got;
        char buffer[2048];
        for (;;) {
            const ssize_t n = ::recv(fd_, buffer, sizeof buffer, MSG_DONTWAIT);
            if (n < 0) return got;
            got.emplace_back(buffer, static_cast<size_t>(n));
        }
    }

  private:
    int fd_;
    uint16_t port_ = 0;
};

std::span<const uint8_t> bytes(const std::string& s) {
    return {reinterpret_cast<const uint8_t*>(s.data()), s.size()};
}

TEST(DatagramBatch, SystemSocketSendsTheBatchInOrderAndSkipsARefusedDatagram) {
    Receiver receiver;
    ASSERT_NE(receiver.port(), 0);
    PosixNetwork network;
    Opened<DatagramSocket> opened = network.openDatagram({});
    ASSERT_TRUE(opened.socket) << opened.error;
    const Ipv4Endpoint to{htonl(INADDR_LOOPBACK), receiver.port()};

    std::vector<std::string> texts;
    for (int k = 0; k < 16; ++k) texts.push_back("universe " + std::to_string(k));
    std::vector<std::span<const uint8_t>> batch;
    for (const std::string& t : texts) batch.push_back(bytes(t));
    BatchResult r = opened.socket->sendBatch(batch, to);
    EXPECT_EQ(r.sent, 16);
    EXPECT_EQ(r.refused, 0);
    EXPECT_EQ(receiver.drain(), texts);

    // Larger than any UDP datagram: refused with EMSGSIZE; the ones around it still go.
    const std::string huge(70000, 'x');
    const std::string first = "first", last = "last";
    const std::vector<std::span<const uint8_t>> mixed{bytes(first), bytes(huge), bytes(last)};
    r = opened.socket->sendBatch(mixed, to);
    EXPECT_EQ(r.sent, 2);
    EXPECT_EQ(r.refused, 1);
    EXPECT_EQ(r.lastError, EMSGSIZE);
    EXPECT_EQ(receiver.drain(), (std::vector<std::string>{first, last}));

    // More than a tick's universes: the batch takes MAX_BATCH, the rest are refused.
    std::vector<std::span<const uint8_t>> tooMany(DatagramSocket::MAX_BATCH + 2, bytes(first));
    r = opened.socket->sendBatch(tooMany, to);
    EXPECT_EQ(r.sent, static_cast<int>(DatagramSocket::MAX_BATCH));
    EXPECT_EQ(r.refused, 2);
    EXPECT_EQ(receiver.drain().size(), DatagramSocket::MAX_BATCH);
}

// Each datagram to its own destination (sACN's groups), in one call: every one reaches
// its own receiver, in order, and a refused one still costs only itself.
TEST(DatagramBatch, SystemSocketSendsEachDatagramToItsOwnDestination) {
    Receiver first, second;
    ASSERT_NE(first.port(), 0);
    ASSERT_NE(second.port(), 0);
    PosixNetwork network;
    Opened<DatagramSocket> opened = network.openDatagram({});
    ASSERT_TRUE(opened.socket) << opened.error;
    const Ipv4Endpoint one{htonl(INADDR_LOOPBACK), first.port()};
    const Ipv4Endpoint two{htonl(INADDR_LOOPBACK), second.port()};
    const std::string a = "a1", b = "b1", c = "a2", huge(70000, 'x'), d = "b2";
    const std::vector<AddressedDatagram> batch{
        {bytes(a), one}, {bytes(b), two}, {bytes(c), one}, {bytes(huge), two}, {bytes(d), two}};
    const BatchResult r = opened.socket->sendBatchTo(batch);
    EXPECT_EQ(r.sent, 4);
    EXPECT_EQ(r.refused, 1);
    EXPECT_EQ(r.lastError, EMSGSIZE);
    EXPECT_EQ(first.drain(), (std::vector<std::string>{a, c}));
    EXPECT_EQ(second.drain(), (std::vector<std::string>{b, d}));
}

TEST(DatagramBatch, OneByOneBatchCountsLikeTheSystemOne) {
    testing::FakeNetwork network;
    Opened<DatagramSocket> opened = network.openDatagram({});
    ASSERT_TRUE(opened.socket);
    const std::string a = "a", b = "b";
    std::vector<std::span<const uint8_t>> batch(DatagramSocket::MAX_BATCH + 1, bytes(a));
    batch[1] = bytes(b);
    const BatchResult r = opened.socket->sendBatch(batch, testing::endpoint("127.0.0.1", 6454));
    EXPECT_EQ(r.sent, static_cast<int>(DatagramSocket::MAX_BATCH));
    EXPECT_EQ(r.refused, 1);
    EXPECT_EQ(r.lastError, EMSGSIZE);

    // Addressed: each to its own destination, the same limit.
    std::vector<AddressedDatagram> addressed(DatagramSocket::MAX_BATCH + 1,
                                             {bytes(a), testing::endpoint("127.0.0.1", 5568)});
    addressed[1] = {bytes(b), testing::endpoint("127.0.0.2", 5568)};
    const size_t before = network.log().size();
    const BatchResult s = opened.socket->sendBatchTo(addressed);
    EXPECT_EQ(s.sent, static_cast<int>(DatagramSocket::MAX_BATCH));
    EXPECT_EQ(s.refused, 1);
    const auto log = network.log();
    ASSERT_GE(log.size(), before + 2);
    EXPECT_EQ(log[before], "udp1 send 127.0.0.1:5568 61");
    EXPECT_EQ(log[before + 1], "udp1 send 127.0.0.2:5568 62");
}

}  // namespace
}  // namespace j4::links
