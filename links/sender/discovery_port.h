#pragma once
// A UDP port on which several senders of this process discover their peers at once:
// the Art-Net output and the VJ link both poll from 6454 and read the replies there.
// A reply sent to this computer's address and port reaches only one of the sockets
// bound to that port, so the port keeps one socket for all its members and hands a
// copy of every datagram it reads to each member's inbox.
//
// The socket is opened when the first member joins and closed when the last one
// leaves: nothing queues while nobody discovers, so a later discovery never reads a
// stale reply from a node that has gone since.
//
// No datagram is dropped: receive() reads only as many as every inbox has room for and
// leaves the rest in the socket for the next call. A member that finds the socket
// readable while another member's inbox is full waits again at once, for as long as
// that member takes to empty its inbox (it does nothing else while it is a member).
//
// Threads: the member sender threads join, leave, send, receive and take, at any
// time. The port lock guards the socket, the member list and every inbox; it is a
// leaf lock (nothing else is taken under it).
// Failure: errno values.

#include <array>
#include <cstdint>
#include <memory>
#include <mutex>
#include <span>
#include <vector>

#include "links/sender/network.h"
#include "platform/event.h"

namespace j4::links {

// Longer datagrams are cut to this size.
inline constexpr size_t DISCOVERY_DATAGRAM_BYTES = 1024;

struct ReceivedDatagram {
    Ipv4Endpoint from;
    size_t size = 0;
    std::array<uint8_t, DISCOVERY_DATAGRAM_BYTES> bytes{};
    std::span<const uint8_t> view() const { return {bytes.data(), size}; }
};

// A member's share of a port: the datagrams read since it joined, oldest first.
// Owned by the member; its storage is fixed, so receiving allocates nothing.
class DiscoveryInbox {
  public:
    static constexpr size_t CAPACITY = 32;
    // Set while a datagram waits: wait on it with the port's socket.
    platform::Event& ready() { return ready_; }

  private:
    friend class DiscoveryPort;
    std::array<ReceivedDatagram, CAPACITY> ring_{};
    size_t first_ = 0;
    size_t count_ = 0;
    bool joined_ = false;
    platform::Event ready_{platform::Event::Reset::Manual};
};

class DiscoveryPort {
  public:
    DiscoveryPort(Network& network, uint16_t port);
    ~DiscoveryPort();
    DiscoveryPort(const DiscoveryPort&) = delete;
    DiscoveryPort& operator=(const DiscoveryPort&) = delete;

    uint16_t port() const { return port_; }
    // Makes `inbox` a member (empty), opening and binding the socket for the first
    // one: 0, or the errno of the socket or the bind. Joining twice is harmless.
    [[nodiscard]] int join(DiscoveryInbox& inbox);
    // Ends the membership and empties the inbox; the last member closes the socket.
    void leave(DiscoveryInbox& inbox);
    // The shared socket, readable while a datagram waits for someone to read it
    // (receive()); -1 while nobody is a member.
    int fd() const;
    // Sends from the port (the datagram's source port is the port's number).
    SocketResult sendTo(std::span<const uint8_t> datagram, Ipv4Endpoint to);
    // Reads what waits on the socket into every member's inbox, as far as every inbox
    // has room: 0 (also when another member read it first), or the errno of a failed
    // read.
    [[nodiscard]] int receive();
    // Moves the oldest datagram of `inbox` to `out`; false when none waits.
    bool take(DiscoveryInbox& inbox, ReceivedDatagram& out);

  private:
    void deliver(const ReceivedDatagram& datagram);

    Network& network_;
    const uint16_t port_;
    mutable std::mutex lock_;  // the port lock
    std::unique_ptr<DatagramSocket> socket_;
    std::vector<DiscoveryInbox*> members_;
    ReceivedDatagram incoming_;
};

// A membership for one scope: joins on construction, leaves on destruction.
class DiscoveryMembership {
  public:
    DiscoveryMembership(DiscoveryPort& port, DiscoveryInbox& inbox)
        : port_(port), inbox_(inbox), error_(port.join(inbox)) {}
    ~DiscoveryMembership() { port_.leave(inbox_); }
    DiscoveryMembership(const DiscoveryMembership&) = delete;
    DiscoveryMembership& operator=(const DiscoveryMembership&) = delete;
    // 0, or why the join failed.
    int error() const { return error_; }

  private:
    DiscoveryPort& port_;
    DiscoveryInbox& inbox_;
    const int error_;
};

}  // namespace j4::links
