#pragma once
// A network for the senders' tests: it opens no socket. It writes one log line per
// call a sender makes (open, send, route check, connect, close), so a test asserts
// the exact sequence and the exact bytes, and it plays the peers: the test delivers
// datagrams to the socket bound to a port, scripts how connections go, feeds bytes
// into a connection and reads what the sender wrote.
//
// Every fake socket has a real eventfd as its descriptor, readable while something
// waits to be read, so a sender's wait works on it unchanged.
//
// Threads: sender threads make calls, the test thread plays the peers and reads the
// log; one lock guards the whole network (a leaf lock).

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "links/sender/network.h"

namespace j4::links::testing {

// "a.b.c.d:port".
std::string endpointText(Ipv4Endpoint e);
Ipv4Endpoint endpoint(const std::string& dotted, uint16_t port);
// Lower-case hex, two digits a byte.
std::string hex(std::span<const uint8_t> bytes);

class FakeNetwork;

// What the test's side of every fake socket has: its name in the log ("udp1") and
// whether the sender has closed it. Kept after the sender closed the socket.
class FakeSocket {
  public:
    bool closed() const;
    // Waits until the sender has closed it (bounded by a guard).
    bool waitForClose(int guardMs = 10'000);

  protected:
    FakeSocket(FakeNetwork& network, std::string name);
    // The sender's handle is gone: log the close.
    void closedBySender();

    FakeNetwork& network_;
    const std::string name_;
    bool closed_ = false;
};

// The test's side of a UDP socket a sender opened.
class FakeDatagram : public FakeSocket {
  public:
    // A datagram from `from` arrives at the socket.
    void deliver(const std::vector<uint8_t>& bytes, Ipv4Endpoint from);
    // The next `count` sends fail with `error`.
    void failSends(int error, int count);

  private:
    friend class FakeNetwork;
    friend class FakeDatagramSocket;
    FakeDatagram(FakeNetwork& network, std::string name, uint16_t port);

    const uint16_t port_;
    int fd_ = -1;  // readable while datagrams wait
    int failError_ = 0;
    int failCount_ = 0;
    std::deque<std::pair<std::vector<uint8_t>, Ipv4Endpoint>> incoming_;
};

// How a connection attempt goes. `connect` is what connect() returns; with
// EINPROGRESS, the socket turns writable and connectResult() returns `result`, or,
// with NEVER, it never turns writable.
struct ConnectScript {
    static constexpr int NEVER = -1;
    int connect = 0;
    int result = 0;
};

// The test's side of a TCP connection a sender opened.
class FakeStream : public FakeSocket {
  public:
    // Bytes the peer sends.
    void feed(const std::vector<uint8_t>& bytes);
    // The peer closes: the sender reads what is left, then the end of the stream.
    void closeByPeer();
    // What the sender has written and the test has not taken yet.
    std::vector<uint8_t> takeSent();
    // Waits until at least `bytes` are written and not taken (bounded by a guard).
    bool waitForSent(size_t bytes, int guardMs = 10'000);

  private:
    friend class FakeNetwork;
    friend class FakeStreamSocket;
    FakeStream(FakeNetwork& network, std::string name, ConnectScript script);

    const ConnectScript script_;
    int fd_ = -1;       // readable while bytes or the close wait; always writable
    int stuckFd_ = -1;  // never writable: the descriptor of a connection that never comes
    bool connecting_ = false;
    bool peerClosed_ = false;
    std::deque<uint8_t> incoming_;
    std::vector<uint8_t> sent_;
};

class FakeNetwork : public Network {
  public:
    FakeNetwork() = default;
    ~FakeNetwork() override;

    Opened<DatagramSocket> openDatagram(const DatagramOptions& options) override;
    Opened<StreamSocket> openStream() override;

    // Every call so far, one line each, e.g. "udp1 open :6454 broadcast nonblocking",
    // "udp2 open unbound multicast-if 127.0.0.1",
    // "udp1 send 127.255.255.255:6454 <hex>", "tcp1 connect 127.0.0.1:4811", "udp1 close".
    std::vector<std::string> log() const;
    // Waits until the log has at least `lines` lines (bounded by a guard).
    bool waitForLog(size_t lines, int guardMs = 10'000);

    // The open UDP socket bound to `port`; null when there is none.
    std::shared_ptr<FakeDatagram> boundTo(uint16_t port) const;
    // A datagram from `from` arrives at the socket bound to `port`; false when none is.
    bool deliverTo(uint16_t port, const std::vector<uint8_t>& bytes, Ipv4Endpoint from);
    // The n-th UDP or TCP socket opened (from 1), waiting for it (bounded).
    std::shared_ptr<FakeDatagram> datagram(size_t n, int guardMs = 10'000);
    std::shared_ptr<FakeStream> stream(size_t n, int guardMs = 10'000);

    // The next open fails with `error`.
    void failNextOpen(int error);
    // How the next connections go, in order; afterwards they connect at once.
    void scriptConnects(const std::vector<ConnectScript>& scripts);
    // What a route check to `address` answers (0 unless set).
    void setRoute(uint32_t address, int error);

  private:
    friend class FakeSocket;
    friend class FakeDatagram;
    friend class FakeStream;
    friend class FakeDatagramSocket;
    friend class FakeStreamSocket;
    void write(const std::string& line);  // expects lock_ held
    // The n-th of `opened` once it exists (bounded by the guard).
    template <class Socket>
    std::shared_ptr<Socket> nth(const std::vector<std::shared_ptr<Socket>>& opened, size_t n,
                                int guardMs);

    mutable std::mutex lock_;
    std::condition_variable changed_;
    std::vector<std::string> log_;
    std::vector<std::shared_ptr<FakeDatagram>> datagrams_;
    std::vector<std::shared_ptr<FakeStream>> streams_;
    std::deque<ConnectScript> connects_;
    std::map<uint32_t, int> routes_;
    int failOpen_ = 0;
};

}  // namespace j4::links::testing
