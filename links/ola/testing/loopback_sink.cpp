#include "links/ola/testing/loopback_sink.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <array>
#include <cerrno>

namespace j4::links::testing {

namespace {

// Waits until `fd` is ready for `events` (bounded): whether it is.
bool ready(int fd, short events, int guardMs) {
    // poll counts an error or hang-up as ready too, so the caller's next call on the descriptor
    // reports it.
    pollfd p{fd, events, 0};
    int n;
    do {
        n = ::poll(&p, 1, guardMs);
    } while (n < 0 && errno == EINTR);
    return n == 1;
}

}  // namespace

LoopbackSink::LoopbackSink(int receiveBuffer) {
    const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) return;
    if (receiveBuffer > 0)
        (void)::setsockopt(fd, SOL_SOCKET, SO_RCVBUF, &receiveBuffer, sizeof receiveBuffer);
    // The port stays 0, so bind takes any free port; getsockname then reads back the port the
    // kernel chose.
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof a;
    if (::bind(fd, reinterpret_cast<const sockaddr*>(&a), sizeof a) != 0 || ::listen(fd, 1) != 0 ||
        ::getsockname(fd, reinterpret_cast<sockaddr*>(&a), &length) != 0) {
        ::close(fd);
        return;
    }
    listener_ = fd;
    port_ = ntohs(a.sin_port);
}

LoopbackSink::~LoopbackSink() {
    closeConnection();
    if (listener_ >= 0) ::close(listener_);
}

Ipv4Endpoint LoopbackSink::endpoint() const {
    return {htonl(INADDR_LOOPBACK), port_};
}

bool LoopbackSink::accept(int guardMs) {
    if (listener_ < 0 || connection_ >= 0 || !ready(listener_, POLLIN, guardMs)) return false;
    // Non-blocking, so recv answers EAGAIN rather than blocking; read() relies on that to tell
    // "nothing now" from "closed".
    connection_ = ::accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC | SOCK_NONBLOCK);
    return connection_ >= 0;
}

std::vector<uint8_t> LoopbackSink::readAvailable() {
    bool closed = false;
    // A guard of 0 stops at the first EAGAIN, so an idle connection gives an empty vector.
    return read(closed, 0);
}

std::vector<uint8_t> LoopbackSink::readUntilClosed(bool& closed, int guardMs) {
    return read(closed, guardMs);
}

std::vector<uint8_t> LoopbackSink::read(bool& closed, int guardMs) {
    std::vector<uint8_t> got;
    closed = false;
    // While the drainer owns the connection, the test's reads get nothing.
    if (connection_ < 0 || drainer_.joinable()) return got;
    std::array<uint8_t, 4096> chunk;
    for (;;) {
        const ssize_t n = ::recv(connection_, chunk.data(), chunk.size(), 0);
        if (n > 0) {
            got.insert(got.end(), chunk.begin(), chunk.begin() + n);
        } else if (n == 0) {
            closed = true;
            return got;
        } else if ((errno != EAGAIN && errno != EINTR) || guardMs == 0 ||
                   !ready(connection_, POLLIN, guardMs)) {
            return got;
        }
    }
}

void LoopbackSink::startDraining() {
    if (connection_ < 0 || drainer_.joinable()) return;
    // A plain read loop: it allocates nothing, so the allocation tests can count the
    // whole process while it runs.
    drainer_ = std::thread([this] {
        std::array<uint8_t, 65536> chunk;
        for (;;) {
            const ssize_t n = ::recv(connection_, chunk.data(), chunk.size(), 0);
            if (n > 0)
                drained_ += static_cast<uint64_t>(n);
            else if (n == 0 || (errno != EAGAIN && errno != EINTR))
                return;
            else if (!ready(connection_, POLLIN, -1))
                return;
        }
    });
}

void LoopbackSink::stopDraining() {
    if (!drainer_.joinable()) return;
    // Ends the drainer's read or poll: the connection reads as closed from now on.
    (void)::shutdown(connection_, SHUT_RDWR);
    // Joined before the descriptor is closed, so the thread never reads a closed or reused
    // descriptor.
    drainer_.join();
}

void LoopbackSink::closeConnection() {
    stopDraining();
    if (connection_ >= 0) ::close(connection_);
    // Reset so the destructor's second call and a later accept() see no connection.
    connection_ = -1;
}

int connectAndWait(OlaConnection& connection, Ipv4Endpoint server, int guardMs) {
    const int r = connection.connect(server);
    // Passes on 0 for an immediate connection or any error other than EINPROGRESS.
    if (r != EINPROGRESS) return r;
    // Once writable, established() gives the connect's outcome; a guard that runs out gives
    // ETIMEDOUT.
    return ready(connection.fd(), POLLOUT, guardMs) ? connection.established() : ETIMEDOUT;
}

}  // namespace j4::links::testing
