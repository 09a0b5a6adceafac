/*
 * Keeps one shared UDP socket per port, opened by the first join and closed by the last leave,
 * with a list of member inboxes. receive() reads datagrams from that socket and copies each one
 * into every member's ring. take() hands a member its oldest copy. Every method holds the port
 * lock, so the sender threads can call them in any order.
 */
#include "links/sender/discovery_port.h"

#include <algorithm>

namespace j4::links {

DiscoveryPort::DiscoveryPort(Network& network, uint16_t port) : network_(network), port_(port) {
    members_.reserve(4);
}

DiscoveryPort::~DiscoveryPort() = default;

int DiscoveryPort::join(DiscoveryInbox& inbox) {
    std::lock_guard lock(lock_);
    // A second join leaves the inbox and its queued datagrams as they are.
    if (inbox.joined_) return 0;
    if (!socket_) {
        DatagramOptions options;
        options.bindPort = port_;
        options.broadcast = true;
        options.nonBlocking = true;
        Opened<DatagramSocket> opened = network_.openDatagram(options);
        // A failed open leaves the inbox unjoined and the member list unchanged.
        if (!opened.socket) return opened.error;
        socket_ = std::move(opened.socket);
    }
    // The ring is emptied on join, so nothing left over from an earlier membership is taken.
    inbox.first_ = inbox.count_ = 0;
    inbox.ready_.reset();
    inbox.joined_ = true;
    members_.push_back(&inbox);
    return 0;
}

void DiscoveryPort::leave(DiscoveryInbox& inbox) {
    std::lock_guard lock(lock_);
    if (!inbox.joined_) return;
    inbox.joined_ = false;
    inbox.count_ = 0;
    inbox.ready_.reset();
    std::erase(members_, &inbox);
    if (members_.empty()) socket_.reset();
}

int DiscoveryPort::fd() const {
    std::lock_guard lock(lock_);
    return socket_ ? socket_->fd() : -1;
}

SocketResult DiscoveryPort::sendTo(std::span<const uint8_t> datagram, Ipv4Endpoint to) {
    std::lock_guard lock(lock_);
    // With no member there is no socket, so the send fails with EBADF.
    if (!socket_) return {EBADF, 0};
    return socket_->sendTo(datagram, to);
}

int DiscoveryPort::receive() {
    std::lock_guard lock(lock_);
    if (!socket_) return 0;
    // The read is limited by the fullest inbox: with 30 and 5 datagrams queued, room is min(2, 27)
    // = 2, so no ring can overflow.
    size_t room = DiscoveryInbox::CAPACITY;
    for (const DiscoveryInbox* inbox : members_)
        room = std::min(room, DiscoveryInbox::CAPACITY - inbox->count_);
    for (size_t i = 0; i < room; ++i) {
        const SocketResult r = socket_->receiveFrom(incoming_.bytes, incoming_.from);
        if (r.wouldBlock()) return 0;
        if (!r.ok()) return r.error;
        incoming_.size = r.bytes;
        deliver(incoming_);
    }
    return 0;
}

void DiscoveryPort::deliver(const ReceivedDatagram& datagram) {
    for (DiscoveryInbox* inbox : members_) {
        // New datagrams go after the queued ones and wrap around: first_ 30 and count_ 3 give slot
        // 1.
        const size_t slot = (inbox->first_ + inbox->count_) % DiscoveryInbox::CAPACITY;
        ReceivedDatagram& copy = inbox->ring_[slot];
        copy.from = datagram.from;
        copy.size = datagram.size;
        std::copy_n(datagram.bytes.begin(), datagram.size, copy.bytes.begin());
        ++inbox->count_;
        inbox->ready_.set();
    }
}

bool DiscoveryPort::take(DiscoveryInbox& inbox, ReceivedDatagram& out) {
    std::lock_guard lock(lock_);
    if (inbox.count_ == 0) return false;
    const ReceivedDatagram& oldest = inbox.ring_[inbox.first_];
    out.from = oldest.from;
    out.size = oldest.size;
    std::copy_n(oldest.bytes.begin(), oldest.size, out.bytes.begin());
    inbox.first_ = (inbox.first_ + 1) % DiscoveryInbox::CAPACITY;
    // The manual-reset event stays set until the last queued datagram is taken.
    if (--inbox.count_ == 0) inbox.ready_.reset();
    return true;
}

}  // namespace j4::links
