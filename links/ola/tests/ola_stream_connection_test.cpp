// The OLA output's own session with olad: each universe goes as one whole message in
// turn, what olad sends is dropped, and the session ends cleanly when olad goes away or
// stops reading (never half a message followed by another, never a SIGPIPE). The fake
// network shows the exact bytes; the other cases run on real sockets on loopback inside
// the test's private namespace.
#include "links/ola/ola_stream_connection.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/socket.h>

#include <cerrno>
#include <cstring>
#include <vector>

#include "links/ola/ola_stream_encoder.h"
#include "links/ola/testing/loopback_sink.h"
#include "links/sender/posix_network.h"
#include "links/sender/testing/fake_network.h"
#include "testing/private_network.h"

namespace j4::links {
namespace {

using Bytes = std::vector<uint8_t>;
using testing::LoopbackSink;

Bytes levelsOf(int n, int seed) {
    Bytes b(static_cast<size_t>(n));
    for (size_t i = 0; i < b.size(); ++i) b[i] = static_cast<uint8_t>(i * 7 + seed);
    return b;
}

Bytes encoded(uint32_t id, uint32_t universe, const Bytes& levels) {
    Bytes b(OLA_STREAM_MESSAGE_MAX);
    b.resize(
        encodeOlaStreamDmx({.id = id, .universe = universe, .levels = levels, .priority = {}}, b));
    return b;
}

std::unique_ptr<OlaConnection> opened(OlaConnector& connector) {
    int error = 0;
    auto connection = connector.open(error);
    EXPECT_TRUE(connection) << std::strerror(error);
    return connection;
}

// The whole messages at the start of a stream (by their headers), and what follows them.
struct Split {
    std::vector<Bytes> whole;
    Bytes tail;
};

Split split(const Bytes& stream) {
    Split s;
    size_t at = 0;
    while (stream.size() - at >= 4) {
        uint32_t header;
        std::memcpy(&header, stream.data() + at, 4);
        const size_t size = 4 + (header & 0x0fffffff);
        if (header >> 28 != 1 || stream.size() - at < size) break;
        s.whole.emplace_back(stream.begin() + at, stream.begin() + at + size);
        at += size;
    }
    s.tail.assign(stream.begin() + at, stream.end());
    return s;
}

TEST(OlaStreamConnection, SendsEachUniverseAsOneWholeMessageNumberedInTurn) {
    links::testing::FakeNetwork network;
    OlaStreamConnector connector(network);
    auto connection = opened(connector);
    ASSERT_TRUE(connection);
    ASSERT_EQ(connection->connect(links::testing::endpoint("127.0.0.1", 9010)), 0);
    auto stream = network.stream(1);
    const Bytes a = levelsOf(512, 1), b = levelsOf(3, 2), tooMany = levelsOf(513, 3);
    ASSERT_EQ(connection->send(3, a), 0);
    // More than a universe is refused with nothing written; the stream goes on intact.
    EXPECT_EQ(connection->send(4, tooMany), EMSGSIZE);
    ASSERT_EQ(connection->send(70000, b), 0);
    Bytes expected = encoded(1, 3, a);
    const Bytes second = encoded(2, 70000, b);
    expected.insert(expected.end(), second.begin(), second.end());
    EXPECT_EQ(stream->takeSent(), expected);

    // What olad sends is read and dropped; its close ends the session.
    stream->feed(Bytes(3000, 0x55));
    for (int i = 0; i < 3; ++i) EXPECT_EQ(connection->receive(), 0);
    stream->closeByPeer();
    EXPECT_EQ(connection->receive(), ECONNRESET);
}

TEST(OlaStreamConnection, AnOladThatStopsReadingGetsWholeMessagesThenTheSessionEnds) {
    J4_REQUIRE_PRIVATE_NETWORK();
    LoopbackSink olad(4096);  // reads nothing until the end
    ASSERT_TRUE(olad.listening());
    PosixNetwork network;
    OlaStreamConnector connector(network);
    auto connection = opened(connector);
    ASSERT_TRUE(connection);
    const int small = 8192;
    ASSERT_EQ(::setsockopt(connection->fd(), SOL_SOCKET, SO_SNDBUF, &small, sizeof small), 0);
    ASSERT_EQ(testing::connectAndWait(*connection, olad.endpoint()), 0);
    ASSERT_TRUE(olad.accept());

    const auto universe = [](uint32_t n) { return n % 16 + 1; };
    const auto levels = [](uint32_t n) { return levelsOf(512, static_cast<int>(n)); };
    // Asked first, the socket takes every message whole until it says it has no room.
    uint32_t sent = 0;
    while (connection->hasRoom(OLA_STREAM_MESSAGE_MAX) && sent < 10'000) {
        ASSERT_EQ(connection->send(universe(sent), levels(sent)), 0) << sent;
        ++sent;
    }
    ASSERT_LT(sent, 10'000u) << "the socket never filled";
    ASSERT_GT(sent, 0u);
    // Sent regardless, a message the socket does not take whole ends the session, and
    // nothing more is written after it.
    int ended = 0;
    for (int i = 0; i < 10'000 && ended == 0; ++i) {
        ended = connection->send(universe(sent), levels(sent));
        if (ended == 0) ++sent;
    }
    ASSERT_EQ(ended, ENOBUFS);
    // Even once olad reads again, the ended session writes nothing more.
    Bytes stream = olad.readAvailable();
    EXPECT_EQ(connection->send(1, levels(0)), ENOBUFS);
    connection.reset();  // the sender drops the session: olad reads to its end

    bool closed = false;
    const Bytes rest = olad.readUntilClosed(closed);
    ASSERT_TRUE(closed);
    stream.insert(stream.end(), rest.begin(), rest.end());
    const Split got = split(stream);
    ASSERT_EQ(got.whole.size(), sent);
    for (uint32_t n = 0; n < sent; ++n) {
        SCOPED_TRACE(n);
        EXPECT_EQ(got.whole[n], encoded(n + 1, universe(n), levels(n)));
    }
    // At most the start of the refused message follows: the stream ends inside it.
    const Bytes refused = encoded(sent + 1, universe(sent), levels(sent));
    ASSERT_LT(got.tail.size(), refused.size());
    EXPECT_EQ(got.tail, Bytes(refused.begin(), refused.begin() + got.tail.size()));
}

TEST(OlaStreamConnection, AnOladThatWentAwayEndsTheSessionWithoutASigpipe) {
    J4_REQUIRE_PRIVATE_NETWORK();
    // SIGPIPE as a process has it by default: a write that raised it would end the test.
    struct sigaction dflt {
    }, previous{};
    dflt.sa_handler = SIG_DFL;
    ASSERT_EQ(::sigaction(SIGPIPE, &dflt, &previous), 0);

    LoopbackSink olad;
    ASSERT_TRUE(olad.listening());
    PosixNetwork network;
    OlaStreamConnector connector(network);
    auto connection = opened(connector);
    ASSERT_TRUE(connection);
    ASSERT_EQ(testing::connectAndWait(*connection, olad.endpoint()), 0);
    ASSERT_TRUE(olad.accept());
    ASSERT_EQ(connection->receive(), 0) << "nothing to read yet is no loss";
    olad.closeConnection();

    EXPECT_EQ(connection->receive(), ECONNRESET);
    // The first write after the close may still be taken (olad's system answers it with
    // a reset); the next ones fail.
    int error = 0;
    for (int i = 0; i < 100 && error == 0; ++i) error = connection->send(1, levelsOf(512, i));
    EXPECT_TRUE(error == EPIPE || error == ECONNRESET) << std::strerror(error);
    (void)::sigaction(SIGPIPE, &previous, nullptr);
}

}  // namespace
}  // namespace j4::links
