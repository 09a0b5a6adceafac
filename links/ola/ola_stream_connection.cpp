#include "links/ola/ola_stream_connection.h"

#include <linux/sock_diag.h>
#include <linux/sockios.h>
#include <sys/ioctl.h>
#include <sys/socket.h>

#include <array>
#include <cerrno>

#include "links/ola/ola_stream_encoder.h"
#include "links/sender/sender_context.h"

namespace j4::links {

namespace {

// The send buffer asked for (the system doubles it for its own bookkeeping): about half
// a second of 16 full universes at 30 frames a second. While olad does not read, frames
// are skipped whole once this is full (the system's default grows to megabytes); a larger buffer would only hold frames that are seconds old by the time
// olad reads them again, and the lights would lag behind the show.
constexpr int SEND_BUFFER_BYTES = 128 * 1024;

class OlaStreamConnection : public OlaConnection {
  public:
    explicit OlaStreamConnection(std::unique_ptr<StreamSocket> socket)
        : socket_(std::move(socket)) {
        // Refused (a stand-in socket in tests): the system's default stays.
        (void)::setsockopt(socket_->fd(), SOL_SOCKET, SO_SNDBUF, &SEND_BUFFER_BYTES,
                           sizeof SEND_BUFFER_BYTES);
    }

    int connect(Ipv4Endpoint server) override { return socket_->connect(server); }
    int established() override { return socket_->connectResult(); }
    int fd() const override { return socket_->fd(); }

    bool hasRoom(size_t bytes) override {
        size_t queued = 0, capacity = 0;
        if (!sendQueue(queued, capacity)) return false;
        // The new bytes bring the system's overhead with them: count them twice.
        return queued + 2 * bytes <= capacity;
    }

    int send(uint32_t universe, std::span<const uint8_t> levels) override {
        if (ended_ != 0) return ended_;
        const size_t size = encodeOlaStreamDmx(
            {.id = nextId_, .universe = universe, .levels = levels, .priority = std::nullopt},
            message_);
        if (size == 0) return EMSGSIZE;  // more than a universe: nothing written
        ++nextId_;
        const SocketResult r = socket_->send(std::span(message_.data(), size));
        if (r.ok() && r.bytes == size) return 0;
        ended_ = r.ok() || r.wouldBlock() ? ENOBUFS : r.error;
        return ended_;
    }

    int receive() override {
        const SocketResult r = socket_->receive(discard_);
        if (r.ok()) return r.bytes == 0 ? ECONNRESET : 0;
        return r.wouldBlock() ? 0 : r.error;
    }

  private:
    // What the socket holds against its send buffer, and the buffer's size. The system
    // takes more only while the memory of the queued segments, its own overhead
    // included (SO_MEMINFO), is below the buffer's size; the bytes not yet acknowledged
    // (SIOCOUTQ) leave that overhead out and would let a message be torn. Systems before
    // Linux 4.6 have only the latter.
    bool sendQueue(size_t& queued, size_t& capacity) const {
        std::array<uint32_t, SK_MEMINFO_VARS> info{};
        socklen_t length = sizeof info;
        if (::getsockopt(fd(), SOL_SOCKET, SO_MEMINFO, info.data(), &length) == 0 &&
            length > SK_MEMINFO_WMEM_QUEUED * sizeof(uint32_t)) {
            queued = info[SK_MEMINFO_WMEM_QUEUED];
            capacity = info[SK_MEMINFO_SNDBUF];
            return true;
        }
        int outq = 0, sndbuf = 0;
        length = sizeof sndbuf;
        if (::ioctl(fd(), SIOCOUTQ, &outq) != 0 ||
            ::getsockopt(fd(), SOL_SOCKET, SO_SNDBUF, &sndbuf, &length) != 0)
            return false;
        queued = static_cast<size_t>(outq);
        capacity = static_cast<size_t>(sndbuf);
        return true;
    }

    std::unique_ptr<StreamSocket> socket_;
    uint32_t nextId_ = 1;
    int ended_ = 0;  // the errno that ended the session on our side
    std::array<uint8_t, OLA_STREAM_MESSAGE_MAX> message_{};
    // What olad sends is dropped; a readable wake reads at most this much, the next
    // wake the rest.
    std::array<uint8_t, 1024> discard_{};
};

}  // namespace

OlaStreamConnector::OlaStreamConnector(Network& network) : network_(network) {}

std::unique_ptr<OlaConnection> OlaStreamConnector::open(int& error) {
    Opened<StreamSocket> opened = network_.openStream();
    error = opened.error;
    if (!opened.socket) return nullptr;
    return std::make_unique<OlaStreamConnection>(std::move(opened.socket));
}

OlaStreamConnector& OlaStreamConnector::process() {
    static OlaStreamConnector* connector =
        new OlaStreamConnector(SenderContext::process().network());
    return *connector;
}

}  // namespace j4::links
