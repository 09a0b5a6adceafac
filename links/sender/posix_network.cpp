/*
 * Implements the socket interfaces on POSIX IPv4 sockets. Each socket object owns its descriptor
 * through Descriptor, which closes it on destruction. Every send and receive retries on EINTR, and
 * moved() turns a negative return into its errno. Batches go out through sendmmsg, which resumes
 * after a refused datagram so that one refusal costs only that datagram.
 */
#include "links/sender/posix_network.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>

namespace j4::links {

namespace {

// The address is copied as it is because it is already in network byte order; only the port is
// converted, so port 6454 becomes htons(6454).
sockaddr_in ipv4(Ipv4Endpoint e) {
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = e.address;
    a.sin_port = htons(e.port);
    return a;
}

// Owns one descriptor.
class Descriptor {
  public:
    explicit Descriptor(int fd) : fd_(fd) {}
    ~Descriptor() {
        if (fd_ >= 0) ::close(fd_);
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    int get() const { return fd_; }

  private:
    int fd_;
};

// errno is read right after the failed call, before anything else can change it.
SocketResult moved(ssize_t n) {
    if (n < 0) return {errno, 0};
    return {0, static_cast<size_t>(n)};
}

class PosixDatagram : public DatagramSocket {
  public:
    explicit PosixDatagram(int fd) : fd_(fd) {}
    int fd() const override { return fd_.get(); }

    SocketResult sendTo(std::span<const uint8_t> datagram, Ipv4Endpoint to) override {
        const sockaddr_in a = ipv4(to);
        ssize_t n;
        do {
            // MSG_NOSIGNAL keeps a send from raising SIGPIPE. EINTR means nothing was sent, so the
            // same datagram is tried again.
            n = ::sendto(fd_.get(), datagram.data(), datagram.size(), MSG_NOSIGNAL,
                         reinterpret_cast<const sockaddr*>(&a), sizeof a);
        } while (n < 0 && errno == EINTR);
        return moved(n);
    }

    // One sendmmsg for the whole batch (a tick's universes), on the stack.
    BatchResult sendBatch(std::span<const std::span<const uint8_t>> datagrams,
                          Ipv4Endpoint to) override {
        const sockaddr_in a = ipv4(to);
        // Every message points at the one sockaddr `a`, which lives until sendMessages returns,
        // and that is as long as sendmmsg needs it.
        return sendMessages(datagrams.size(), [&](size_t i, iovec& part, const sockaddr_in*& name) {
            part = iovec{const_cast<uint8_t*>(datagrams[i].data()), datagrams[i].size()};
            name = &a;
        });
    }

    BatchResult sendBatchTo(std::span<const AddressedDatagram> datagrams) override {
        // There is one address per message because each header points at its own. MAX_BATCH
        // entries suffice because sendMessages fills at most that many.
        sockaddr_in names[MAX_BATCH];
        return sendMessages(datagrams.size(), [&](size_t i, iovec& part, const sockaddr_in*& name) {
            part =
                iovec{const_cast<uint8_t*>(datagrams[i].bytes.data()), datagrams[i].bytes.size()};
            names[i] = ipv4(datagrams[i].to);
            name = &names[i];
        });
    }

    SocketResult receiveFrom(std::span<uint8_t> buffer, Ipv4Endpoint& from) override {
        sockaddr_in a{};
        socklen_t length = sizeof a;
        ssize_t n;
        do {
            n = ::recvfrom(fd_.get(), buffer.data(), buffer.size(), 0,
                           reinterpret_cast<sockaddr*>(&a), &length);
        } while (n < 0 && errno == EINTR);
        // `from` is cleared first so that a failed read or a non-IPv4 source reports {0, 0}. The
        // length check keeps a partly filled address from being used.
        from = {};
        if (n >= 0 && length >= sizeof a && a.sin_family == AF_INET)
            from = {a.sin_addr.s_addr, ntohs(a.sin_port)};
        return moved(n);
    }

    int checkRoute(Ipv4Endpoint to) override {
        // Connecting asks the routing table without sending anything. The socket is
        // disconnected again: a connected UDP socket turns every ICMP "port
        // unreachable" into a failed send that drops the next datagram.
        const sockaddr_in a = ipv4(to);
        // For UDP, connect only consults the routing table and sends nothing. Its errno, for
        // instance when no route exists, is the answer.
        if (::connect(fd_.get(), reinterpret_cast<const sockaddr*>(&a), sizeof a) != 0)
            return errno;
        sockaddr unspecified{};
        // Connecting to an AF_UNSPEC address dissolves the association. Its result is ignored
        // because the route has already been answered.
        unspecified.sa_family = AF_UNSPEC;
        (void)::connect(fd_.get(), &unspecified, sizeof unspecified);
        return 0;
    }

  private:
    // Sends `total` datagrams (at most MAX_BATCH; the rest are refused with EMSGSIZE)
    // with one sendmmsg; fill(i, part, name) gives datagram i and its destination. The
    // call stops at the first datagram the stack refuses: that one is counted and
    // skipped, and the rest go on in another call.
    template <class Fill>
    BatchResult sendMessages(size_t total, Fill fill) {
        BatchResult result;
        // Example: with 20 datagrams, 16 messages are built and the other 4 are counted as refused
        // with EMSGSIZE below.
        const size_t count = std::min(total, MAX_BATCH);
        iovec parts[MAX_BATCH];
        mmsghdr messages[MAX_BATCH];
        for (size_t i = 0; i < count; ++i) {
            const sockaddr_in* name = nullptr;
            fill(i, parts[i], name);
            messages[i] = mmsghdr{};
            messages[i].msg_hdr.msg_name = const_cast<sockaddr_in*>(name);
            messages[i].msg_hdr.msg_namelen = sizeof *name;
            messages[i].msg_hdr.msg_iov = &parts[i];
            messages[i].msg_hdr.msg_iovlen = 1;
        }
        size_t done = 0;
        // Each call sends from `done` onward. Example with 16 messages where the stack refuses the
        // sixth: the first call returns 5, the next returns -1 and counts one refusal (done = 6),
        // and the third sends 10, giving sent 15 and refused 1.
        while (done < count) {
            const int n = ::sendmmsg(fd_.get(), messages + done,
                                     static_cast<unsigned>(count - done), MSG_NOSIGNAL);
            if (n > 0) {
                result.sent += n;
                done += static_cast<size_t>(n);
            } else if (n < 0 && errno == EINTR) {
                continue;
            } else {
                ++result.refused;
                // A return of 0 sets no errno, so EIO is recorded for it.
                result.lastError = n < 0 ? errno : EIO;
                // Skipping the refused message keeps the loop finite; an error that persists would
                // otherwise repeat forever.
                ++done;
            }
        }
        if (count < total) {
            result.refused += static_cast<int>(total - count);
            result.lastError = EMSGSIZE;
        }
        return result;
    }

    Descriptor fd_;
};

class PosixStream : public StreamSocket {
  public:
    explicit PosixStream(int fd) : fd_(fd) {}
    int fd() const override { return fd_.get(); }

    int connect(Ipv4Endpoint to) override {
        const sockaddr_in a = ipv4(to);
        // The socket is non-blocking, so a connect still under way comes back as EINPROGRESS, and
        // the caller waits for fd() to become writable.
        return ::connect(fd_.get(), reinterpret_cast<const sockaddr*>(&a), sizeof a) == 0 ? 0
                                                                                          : errno;
    }

    int connectResult() override {
        int error = 0;
        socklen_t length = sizeof error;
        // SO_ERROR holds the outcome of the pending connect, which is 0 once it has completed.
        if (::getsockopt(fd_.get(), SOL_SOCKET, SO_ERROR, &error, &length) != 0) return errno;
        return error;
    }

    SocketResult send(std::span<const uint8_t> bytes) override {
        ssize_t n;
        do {
            n = ::send(fd_.get(), bytes.data(), bytes.size(), MSG_NOSIGNAL);
        } while (n < 0 && errno == EINTR);
        return moved(n);
    }

    SocketResult receive(std::span<uint8_t> buffer) override {
        ssize_t n;
        do {
            // A peer's close returns 0, which moved() reports as 0 bytes with no error.
            n = ::recv(fd_.get(), buffer.data(), buffer.size(), 0);
        } while (n < 0 && errno == EINTR);
        return moved(n);
    }

  private:
    Descriptor fd_;
};

}  // namespace

Opened<DatagramSocket> PosixNetwork::openDatagram(const DatagramOptions& options) {
    // Every datagram socket is close-on-exec; it is non-blocking only on request.
    const int type = SOCK_DGRAM | SOCK_CLOEXEC | (options.nonBlocking ? SOCK_NONBLOCK : 0);
    const int fd = ::socket(AF_INET, type, 0);
    if (fd < 0) return {nullptr, errno};
    // The socket is wrapped before any option is set, so each early return below closes the
    // descriptor when the unique_ptr is destroyed.
    auto socket = std::make_unique<PosixDatagram>(fd);
    int on = 1;
    (void)::setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
    if (options.broadcast) (void)::setsockopt(fd, SOL_SOCKET, SO_BROADCAST, &on, sizeof on);
    if (options.multicastInterface != 0) {
        in_addr through{};
        through.s_addr = options.multicastInterface;
        // Unlike the options above, a refusal here fails the open, so multicast never leaves by
        // the default route.
        if (::setsockopt(fd, IPPROTO_IP, IP_MULTICAST_IF, &through, sizeof through) != 0)
            return {nullptr, errno};
    }
    if (options.bindPort != 0) {
        // Binds the port on every local interface.
        const sockaddr_in any = ipv4({htonl(INADDR_ANY), options.bindPort});
        if (::bind(fd, reinterpret_cast<const sockaddr*>(&any), sizeof any) != 0)
            return {nullptr, errno};
    }
    return {std::move(socket), 0};
}

Opened<StreamSocket> PosixNetwork::openStream() {
    // Stream sockets are always non-blocking, so connect() returns EINPROGRESS instead of blocking
    // the sender thread.
    const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    if (fd < 0) return {nullptr, errno};
    return {std::make_unique<PosixStream>(fd), 0};
}

}  // namespace j4::links
