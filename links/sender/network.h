#pragma once
// The sockets a network sender uses, as interfaces: the POSIX implementation
// (posix_network.h) talks to the system, the fake (testing/fake_network.h) records
// every call and plays the peers, so discovery and reconnection run in tests without
// a network.
//
// Threads: a socket belongs to the sender thread that opened it (the visualizer link
// lends its stream socket to its receive thread, which only receives); a Network may
// be used by any number of threads at once.
//
// Failure: every call returns the system's errno as a value; none throws, none
// blocks (sockets opened non-blocking say EAGAIN, and the caller waits on fd()).

#include <cerrno>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>

namespace j4::links {

struct Ipv4Endpoint {
    uint32_t address = 0;  // network byte order
    uint16_t port = 0;     // host byte order
    friend bool operator==(const Ipv4Endpoint&, const Ipv4Endpoint&) = default;
};

// What one send or receive did: the bytes it moved, or the errno it failed with.
struct [[nodiscard]] SocketResult {
    int error = 0;
    size_t bytes = 0;
    bool ok() const { return error == 0; }
    bool wouldBlock() const { return error == EAGAIN || error == EWOULDBLOCK; }
};

// One datagram of a batch with a destination of its own (sACN sends each universe to
// the multicast group of that universe).
struct AddressedDatagram {
    std::span<const uint8_t> bytes;
    Ipv4Endpoint to;
};

// What a batch of datagrams did: how many went out, how many the stack refused (the
// errno of the last refusal). A refused datagram costs itself, not the rest.
struct BatchResult {
    int sent = 0;
    int refused = 0;
    int lastError = 0;
};

class DatagramSocket {
  public:
    // The most datagrams one sendBatch takes: a tick's universes.
    static constexpr size_t MAX_BATCH = 16;

    virtual ~DatagramSocket() = default;
    // poll() reports it readable while a datagram waits.
    virtual int fd() const = 0;
    virtual SocketResult sendTo(std::span<const uint8_t> datagram, Ipv4Endpoint to) = 0;
    // Sends the datagrams in order, all to `to`; at most MAX_BATCH (the rest are
    // refused with EMSGSIZE). This one sends them one by one; the system's socket sends
    // them with one call.
    virtual BatchResult sendBatch(std::span<const std::span<const uint8_t>> datagrams,
                                  Ipv4Endpoint to);
    // The same, each datagram to its own destination.
    virtual BatchResult sendBatchTo(std::span<const AddressedDatagram> datagrams);
    // Reads one datagram (cut to the buffer); `from` is {0, 0} when the source is not
    // an IPv4 address. EAGAIN when none waits on a non-blocking socket.
    virtual SocketResult receiveFrom(std::span<uint8_t> buffer, Ipv4Endpoint& from) = 0;
    // 0 when the system has a route to `to`, else its errno. Leaves the socket
    // unconnected, so later sends still name their destination.
    [[nodiscard]] virtual int checkRoute(Ipv4Endpoint to) = 0;
};

// A non-blocking TCP connection.
class StreamSocket {
  public:
    virtual ~StreamSocket() = default;
    // Readable when bytes or the peer's close wait; writable when connected with room.
    virtual int fd() const = 0;
    // 0 when connected at once, EINPROGRESS (wait until fd() is writable, then ask
    // connectResult()), or the errno of the refusal.
    [[nodiscard]] virtual int connect(Ipv4Endpoint to) = 0;
    [[nodiscard]] virtual int connectResult() = 0;
    virtual SocketResult send(std::span<const uint8_t> bytes) = 0;
    // 0 bytes without an error: the peer closed the connection.
    virtual SocketResult receive(std::span<uint8_t> buffer) = 0;
};

struct DatagramOptions {
    uint16_t bindPort = 0;  // 0: not bound; the system picks a port at the first send
    bool broadcast = false;
    bool nonBlocking = false;
    // The local interface (its IPv4 address, network byte order) multicast leaves by
    // (IP_MULTICAST_IF); 0: not set. The open fails when the system refuses it, so a
    // multicast can never take the default route instead.
    uint32_t multicastInterface = 0;
};

template <class Socket>
struct [[nodiscard]] Opened {
    std::unique_ptr<Socket> socket;  // null when the system refused
    int error = 0;
};

class Network {
  public:
    virtual ~Network() = default;
    // A UDP socket with address reuse (other programs and the peers of the tests bind
    // the same ports), bound to the wildcard address when bindPort is set.
    virtual Opened<DatagramSocket> openDatagram(const DatagramOptions& options) = 0;
    virtual Opened<StreamSocket> openStream() = 0;
};

}  // namespace j4::links
