/*
 * Connects to olad over a nonblocking TCP socket this code opens itself and then hands to the OLA
 * client library. open makes the socket; connect starts the connect and calls established at once
 * if it completes, otherwise returns errno and leaves established for later; established reads
 * SO_ERROR and only then wraps the descriptor in the library's TCPSocket and OlaClient. send
 * passes one universe's levels to the client with SIGPIPE blocked, receive lets the library read
 * olad's replies, and the library's close handler sets a flag through which both report a broken
 * connection.
 */
#include "links/ola/ola_client_connection.h"

#include <arpa/inet.h>
#include <linux/sockios.h>
#include <netinet/in.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/socket.h>
#include <unistd.h>

#include <ola/Callback.h>
#include <ola/DmxBuffer.h>
#include <ola/client/ClientArgs.h>
#include <ola/client/OlaClient.h>
#include <ola/network/TCPSocket.h>

#include <cerrno>
#include <ctime>

namespace j4::links {

namespace {

// Blocks SIGPIPE on this thread for its scope and takes back one raised meanwhile: a
// write to a connection olad closed then fails with EPIPE instead of ending the process.
class SigpipeBlocked {
  public:
    // The old mask is kept so the destructor can restore it exactly.
    SigpipeBlocked() {
        sigemptyset(&pipe_);
        sigaddset(&pipe_, SIGPIPE);
        (void)pthread_sigmask(SIG_BLOCK, &pipe_, &previous_);
    }
    ~SigpipeBlocked() {
        sigset_t pending;
        sigemptyset(&pending);
        // A SIGPIPE raised while blocked stays pending; taking it with a zero time-out keeps it
        // from being delivered the moment the old mask returns.
        if (sigpending(&pending) == 0 && sigismember(&pending, SIGPIPE)) {
            const timespec now{0, 0};
            (void)sigtimedwait(&pipe_, nullptr, &now);
        }
        (void)pthread_sigmask(SIG_SETMASK, &previous_, nullptr);
    }

  private:
    sigset_t pipe_, previous_;
};

class OlaClientConnection : public OlaConnection {
  public:
    ~OlaClientConnection() override {
        client_.reset();
        // The client goes first because it holds a pointer to the socket; once wrapped, the
        // descriptor belongs to the TCPSocket, otherwise it is closed here.
        if (socket_)
            socket_.reset();  // closes the descriptor
        else if (fd_ >= 0)
            ::close(fd_);
    }

    bool opened(int& error) {
        fd_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
        error = fd_ < 0 ? errno : 0;
        return fd_ >= 0;
    }

    int connect(Ipv4Endpoint server) override {
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = server.address;
        a.sin_port = htons(server.port);
        if (::connect(fd_, reinterpret_cast<const sockaddr*>(&a), sizeof a) == 0)
            return established();
        return errno;
    }

    int established() override {
        int error = 0;
        socklen_t length = sizeof error;
        // SO_ERROR holds the outcome of a nonblocking connect, 0 meaning connected; a failed
        // client Setup is reported as EPROTO.
        if (::getsockopt(fd_, SOL_SOCKET, SO_ERROR, &error, &length) != 0) return errno;
        if (error != 0) return error;
        socket_ = std::make_unique<ola::network::TCPSocket>(fd_);
        client_ = std::make_unique<ola::client::OlaClient>(socket_.get());
        if (!client_->Setup()) return EPROTO;
        client_->SetCloseHandler(ola::NewSingleCallback(this, &OlaClientConnection::closed));
        return 0;
    }

    int fd() const override { return fd_; }

    // SIOCOUTQ gives the bytes still queued to send; with a 212992-byte buffer, 100000 queued and
    // 512 to add, 100000 + 1024 fits, so there is room.
    bool hasRoom(size_t bytes) override {
        int queued = 0, capacity = 0;
        socklen_t length = sizeof capacity;
        if (::ioctl(fd_, SIOCOUTQ, &queued) != 0 ||
            ::getsockopt(fd_, SOL_SOCKET, SO_SNDBUF, &capacity, &length) != 0)
            return false;
        // The system counts its own overhead in the buffer: keep half of it spare.
        return static_cast<size_t>(queued) + 2 * bytes <= static_cast<size_t>(capacity);
    }

    int send(uint32_t universe, std::span<const uint8_t> levels) override {
        if (closed_ || !client_) return EPIPE;
        buffer_.Set(levels.data(), static_cast<unsigned>(levels.size()));
        {
            SigpipeBlocked guard;
            client_->SendDMX(universe, buffer_, ola::client::SendDMXArgs());
        }
        // The write inside SendDMX may itself fire the close handler, so closed_ is checked again
        // afterwards.
        return closed_ ? EPIPE : 0;
    }

    int receive() override {
        if (closed_ || !socket_) return ECONNRESET;
        uint8_t byte;
        // Peeks at one byte without taking it: 0 means olad closed, EAGAIN means nothing to read
        // yet and gives 0; only real data makes the library read.
        const ssize_t n = ::recv(fd_, &byte, 1, MSG_PEEK | MSG_DONTWAIT);
        if (n == 0) return ECONNRESET;
        if (n < 0) return errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR ? 0 : errno;
        // The library reads its answers itself.
        socket_->PerformRead();
        return closed_ ? ECONNRESET : 0;
    }

  private:
    void closed() { closed_ = true; }

    int fd_ = -1;
    std::unique_ptr<ola::network::TCPSocket> socket_;
    std::unique_ptr<ola::client::OlaClient> client_;
    ola::DmxBuffer buffer_;
    bool closed_ = false;
};

}  // namespace

// When socket creation fails, error holds errno and no connection is returned.
std::unique_ptr<OlaConnection> OlaClientConnector::open(int& error) {
    auto connection = std::make_unique<OlaClientConnection>();
    if (!connection->opened(error)) return nullptr;
    return connection;
}

OlaClientConnector& OlaClientConnector::process() {
    // Allocated once and never destroyed, so it stays usable even during static destruction.
    static OlaClientConnector* connector = new OlaClientConnector;
    return *connector;
}

}  // namespace j4::links
