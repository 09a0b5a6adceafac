/*
 * Builds CITP messages for tests and plays the visualizer's side on real loopback sockets: a TCP
 * listener on port 4811 at a chosen address accepts the link's connection, next reads whole
 * messages from it and checks their header, send writes raw bytes to it, and announce sends
 * discovery datagrams to port 4810. Every builder writes the same 24-byte header: the cookie, four
 * fixed bytes, the little-endian total size, two 16-bit fields of 1, then the four-character layer
 * and type at 16 and 20. accept has to come first, since next, nextOf, send and disconnect all use
 * the one accepted connection.
 */
#include "links/citp/tests/fake_visualizer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstring>

#include "testing/udp_peer.h"

namespace j4::links::test {

namespace {

// Little-endian: low byte first.
void put16(std::vector<uint8_t>& v, uint16_t x) {
    v.push_back(static_cast<uint8_t>(x));
    v.push_back(static_cast<uint8_t>(x >> 8));
}

sockaddr_in at(const std::string& address, uint16_t port) {
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_port = htons(port);
    a.sin_addr.s_addr = j4::testing::ipv4(address);
    return a;
}

}  // namespace

std::vector<uint8_t> citpMessage(const char* layer, const char* type,
                                 const std::vector<uint8_t>& body) {
    std::vector<uint8_t> m = {'C', 'I', 'T', 'P', 1, 0, 0, 0};
    // The size covers the 24-byte header as well; a patch body of 14 bytes gives 38.
    uint32_t size = static_cast<uint32_t>(24 + body.size());
    for (int i = 0; i < 4; ++i) m.push_back(static_cast<uint8_t>(size >> (8 * i)));
    put16(m, 1);
    put16(m, 1);
    m.insert(m.end(), layer, layer + 4);
    m.insert(m.end(), type, type + 4);
    m.insert(m.end(), body.begin(), body.end());
    return m;
}

// Fixture identifier at byte 28, universe at 30, channel at 32, then the channel count and a
// one-character name with its terminator.
std::vector<uint8_t> patchMessage(uint16_t fixture, uint8_t universe, uint16_t channel) {
    std::vector<uint8_t> body = {0, 0, 0, 0};  // content hint
    put16(body, fixture);
    body.push_back(universe);
    body.push_back(0);
    put16(body, channel);
    put16(body, 4);  // channel count, then the visualizer's further fields
    body.push_back('x');
    body.push_back(0);
    return citpMessage("FPTC", "Ptch", body);
}

std::vector<uint8_t> unpatchMessage(const std::vector<uint16_t>& fixtures) {
    std::vector<uint8_t> body = {0, 0, 0, 0};
    // The identifier count sits at bytes 28..29, followed by two bytes per identifier.
    put16(body, static_cast<uint16_t>(fixtures.size()));
    for (uint16_t f : fixtures) put16(body, f);
    return citpMessage("FPTC", "UPtc", body);
}

std::vector<uint8_t> channelBlockMessage(uint8_t universe, uint16_t first,
                                         const std::vector<uint8_t>& levels) {
    // Blind flag 0 and the universe index, then first channel and count; three levels make 24 + 6
    // + 3 = 33 bytes.
    std::vector<uint8_t> body = {0, universe};
    put16(body, first);
    put16(body, static_cast<uint16_t>(levels.size()));
    body.insert(body.end(), levels.begin(), levels.end());
    return citpMessage("SDMX", "ChBk", body);
}

FakeVisualizer::FakeVisualizer(const std::string& address) : address_(address) {
    listen_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    int on = 1;
    ::setsockopt(listen_, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
    sockaddr_in a = at(address, 4811);
    if (::bind(listen_, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0 ||
        ::listen(listen_, 4) != 0) {
        ::close(listen_);
        // On a failed bind or listen the descriptor is closed and listen_ stays -1, so accept can
        // only fail.
        listen_ = -1;
    }
}

FakeVisualizer::~FakeVisualizer() {
    disconnect();
    if (listen_ >= 0) ::close(listen_);
}

bool FakeVisualizer::accept(int timeoutMs) {
    // Any earlier connection is closed first, so the fake holds at most one.
    disconnect();
    pollfd p{listen_, POLLIN, 0};
    if (::poll(&p, 1, timeoutMs) <= 0) return false;
    conn_ = ::accept4(listen_, nullptr, nullptr, SOCK_CLOEXEC);
    return conn_ >= 0;
}

void FakeVisualizer::disconnect() {
    if (conn_ >= 0) ::close(conn_);
    conn_ = -1;
}

// recv may return fewer bytes than asked, so the read loops; a time-out, an error or a peer close
// fails the whole read.
bool FakeVisualizer::readExact(uint8_t* p, size_t n, int timeoutMs) {
    size_t done = 0;
    while (done < n) {
        pollfd pf{conn_, POLLIN, 0};
        if (::poll(&pf, 1, timeoutMs) <= 0) return false;
        ssize_t r = ::recv(conn_, p + done, n - done, 0);
        if (r <= 0) return false;
        done += static_cast<size_t>(r);
    }
    return true;
}

std::optional<ReceivedMessage> FakeVisualizer::next(int timeoutMs) {
    if (conn_ < 0) return std::nullopt;
    std::vector<uint8_t> m(20);
    // The first 20 bytes reach the size field and the layer, enough to check the header before the
    // rest is read.
    if (!readExact(m.data(), 20, timeoutMs)) return std::nullopt;
    uint32_t size = m[8] | m[9] << 8 | m[10] << 16 | uint32_t(m[11]) << 24;
    bool headerOk = std::memcmp(m.data(), "CITP", 4) == 0 && m[4] == 1 && m[5] == 0 && m[6] == 0 &&
                    m[7] == 0 && m[12] == 1 && m[13] == 0 && m[14] == 1 && m[15] == 0 &&
                    size >= 24 && size < 100000;
    if (!headerOk) {
        error_ = "malformed header";
        return std::nullopt;
    }
    // The rest is read into the same vector after those 20 bytes, so bytes holds the whole
    // message, header included, and body offsets match the link's.
    m.resize(size);
    if (!readExact(m.data() + 20, size - 20, timeoutMs)) return std::nullopt;
    return ReceivedMessage{std::string(m.begin() + 16, m.begin() + 20),
                           std::string(m.begin() + 20, m.begin() + 24), m};
}

// Messages of other types are read and dropped; a time-out or bad header ends the search with
// nothing.
std::optional<ReceivedMessage> FakeVisualizer::nextOf(const std::string& type, int timeoutMs) {
    for (;;) {
        auto m = next(timeoutMs);
        if (!m || m->type == type) return m;
    }
}

bool FakeVisualizer::send(const std::vector<uint8_t>& bytes) {
    // MSG_NOSIGNAL makes a write to a closed connection fail instead of raising SIGPIPE; a partial
    // write also counts as failure.
    return conn_ >= 0 && ::send(conn_, bytes.data(), bytes.size(), MSG_NOSIGNAL) ==
                             static_cast<ssize_t>(bytes.size());
}

bool FakeVisualizer::announce(const std::vector<uint8_t>& datagram) {
    // Sends from an ephemeral port on the fake's own address, so the link sees that address as the
    // visualizer's.
    j4::testing::UdpPeer udp(address_, 0);
    return udp.sendTo("127.0.0.1", 4810, datagram);
}

}  // namespace j4::links::test
