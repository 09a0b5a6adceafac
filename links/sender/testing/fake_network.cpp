/*
 * Implements the test network by splitting each fake socket in two: a shared state object the test
 * keeps (FakeDatagram, FakeStream) and a thin handle the sender owns (FakeDatagramSocket,
 * FakeStreamSocket) that forwards every call to that state. All state sits under the network's
 * single mutex, and each sender call appends a log line through write(), which also notifies the
 * condition variable that the test's bounded waits (waitForLog, waitForSent, waitForClose, nth)
 * sleep on. Readability is carried by eventfd counters: signalled when bytes, datagrams or a peer
 * close arrive, and cleared once the queue empties. Opening consumes a pending failNextOpen and,
 * for streams, the next connect script; dropping the handle marks the state closed, while the
 * network closes the descriptors only when it is destroyed.
 */
#include "links/sender/testing/fake_network.h"

#include <arpa/inet.h>
#include <sys/eventfd.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstring>

#include "links/sender/interface_address.h"

namespace j4::links::testing {

namespace {

// Adds one to the eventfd counter, so a poll() on it reports readable; repeated signals only raise
// the counter.
void signal(int fd) {
    const uint64_t one = 1;
    (void)::write(fd, &one, sizeof one);
}

// Reading an eventfd without EFD_SEMAPHORE returns the whole counter and resets it to zero, so one
// read clears any number of signals; on a zero counter the non-blocking read fails with EAGAIN,
// which is ignored.
void unsignal(int fd) {
    uint64_t value;
    (void)::read(fd, &value, sizeof value);
}

// Suffix for a log line, with the errno as a number: failure(111) gives " failed 111".
std::string failure(int error) {
    return " failed " + std::to_string(error);
}

}  // namespace

std::string endpointText(Ipv4Endpoint e) {
    return ipv4Text(e.address) + ":" + std::to_string(e.port);
}

Ipv4Endpoint endpoint(const std::string& dotted, uint16_t port) {
    // The address stays in network byte order, as inet_pton writes it.
    in_addr a{};
    inet_pton(AF_INET, dotted.c_str(), &a);
    return {a.s_addr, port};
}

// High nibble first: {0x0a, 0xff} gives "0aff".
std::string hex(std::span<const uint8_t> bytes) {
    static const char digits[] = "0123456789abcdef";
    std::string s;
    for (uint8_t b : bytes) {
        s += digits[b >> 4];
        s += digits[b & 15];
    }
    return s;
}

// ---- Sockets --------------------------------------------------------------------------

FakeSocket::FakeSocket(FakeNetwork& network, std::string name)
    : network_(network), name_(std::move(name)) {}

bool FakeSocket::closed() const {
    std::lock_guard lock(network_.lock_);
    return closed_;
}

// False when the guard runs out with closed_ still unset; the predicate is checked again on each
// notify, including the one write() sends for the close line.
bool FakeSocket::waitForClose(int guardMs) {
    std::unique_lock lock(network_.lock_);
    return network_.changed_.wait_for(lock, std::chrono::milliseconds(guardMs),
                                      [&] { return closed_; });
}

// Runs from the sender handle's destructor; the state itself lives on in the test and in the
// network's list.
void FakeSocket::closedBySender() {
    std::lock_guard lock(network_.lock_);
    closed_ = true;
    network_.write(name_ + " close");
}

// ---- Datagrams ------------------------------------------------------------------------

FakeDatagram::FakeDatagram(FakeNetwork& network, std::string name, uint16_t port)
    : FakeSocket(network, std::move(name)),
      port_(port),
      fd_(::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK)) {}

// The source travels with the bytes so receiveFrom can report it; the signal makes fd_ readable
// for the sender's wait.
void FakeDatagram::deliver(const std::vector<uint8_t>& bytes, Ipv4Endpoint from) {
    std::lock_guard lock(network_.lock_);
    incoming_.emplace_back(bytes, from);
    signal(fd_);
}

void FakeDatagram::failSends(int error, int count) {
    std::lock_guard lock(network_.lock_);
    failError_ = error;
    failCount_ = count;
}

// What the sender holds: it forwards to the test's side, which outlives it.
class FakeDatagramSocket : public DatagramSocket {
  public:
    explicit FakeDatagramSocket(std::shared_ptr<FakeDatagram> state) : s_(std::move(state)) {}
    ~FakeDatagramSocket() override { s_->closedBySender(); }

    int fd() const override { return s_->fd_; }

    // While failCount_ is positive, each send is still logged, with the failure suffix, and
    // returns the error with no bytes moved: failSends(ENETUNREACH, 2) fails the next two sends
    // and lets the third through.
    SocketResult sendTo(std::span<const uint8_t> datagram, Ipv4Endpoint to) override {
        std::lock_guard lock(s_->network_.lock_);
        std::string line = s_->name_ + " send " + endpointText(to) + " " + hex(datagram);
        if (s_->failCount_ > 0) {
            --s_->failCount_;
            s_->network_.write(line + failure(s_->failError_));
            return {s_->failError_, 0};
        }
        s_->network_.write(line);
        return {0, datagram.size()};
    }

    // One datagram per call; a buffer shorter than the datagram gets its first buffer.size() bytes
    // and the rest is dropped. The eventfd is cleared only when the queue empties, so fd_ stays
    // readable while more datagrams wait.
    SocketResult receiveFrom(std::span<uint8_t> buffer, Ipv4Endpoint& from) override {
        std::lock_guard lock(s_->network_.lock_);
        if (s_->incoming_.empty()) return {EAGAIN, 0};
        auto [bytes, source] = std::move(s_->incoming_.front());
        s_->incoming_.pop_front();
        if (s_->incoming_.empty()) unsignal(s_->fd_);
        const size_t n = std::min(bytes.size(), buffer.size());
        std::copy_n(bytes.begin(), n, buffer.begin());
        from = source;
        return {0, n};
    }

    // An address never given to setRoute answers 0; either way the check is logged.
    int checkRoute(Ipv4Endpoint to) override {
        std::lock_guard lock(s_->network_.lock_);
        auto it = s_->network_.routes_.find(to.address);
        const int error = it == s_->network_.routes_.end() ? 0 : it->second;
        s_->network_.write(s_->name_ + " route " + endpointText(to) +
                           (error ? failure(error) : ""));
        return error;
    }

  private:
    std::shared_ptr<FakeDatagram> s_;
};

// ---- Streams --------------------------------------------------------------------------

FakeStream::FakeStream(FakeNetwork& network, std::string name, ConnectScript script)
    : FakeSocket(network, std::move(name)),
      script_(script),
      fd_(::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK)),
      stuckFd_(::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK)) {
    // An eventfd whose counter is at its ceiling is never writable.
    const uint64_t ceiling = 0xfffffffffffffffeull;
    (void)::write(stuckFd_, &ceiling, sizeof ceiling);
}

void FakeStream::feed(const std::vector<uint8_t>& bytes) {
    std::lock_guard lock(network_.lock_);
    incoming_.insert(incoming_.end(), bytes.begin(), bytes.end());
    signal(fd_);
}

void FakeStream::closeByPeer() {
    std::lock_guard lock(network_.lock_);
    peerClosed_ = true;
    signal(fd_);
}

std::vector<uint8_t> FakeStream::takeSent() {
    std::lock_guard lock(network_.lock_);
    std::vector<uint8_t> taken;
    taken.swap(sent_);
    return taken;
}

bool FakeStream::waitForSent(size_t bytes, int guardMs) {
    std::unique_lock lock(network_.lock_);
    return network_.changed_.wait_for(lock, std::chrono::milliseconds(guardMs),
                                      [&] { return sent_.size() >= bytes; });
}

class FakeStreamSocket : public StreamSocket {
  public:
    explicit FakeStreamSocket(std::shared_ptr<FakeStream> state) : s_(std::move(state)) {}
    ~FakeStreamSocket() override { s_->closedBySender(); }

    // While a NEVER-scripted connect is in progress the sender waits on stuckFd_, which never
    // turns writable; otherwise fd_, which is always writable, so an in-progress connect with a
    // scripted result appears to finish at once.
    int fd() const override {
        std::lock_guard lock(s_->network_.lock_);
        const bool stuck = s_->connecting_ && s_->script_.result == ConnectScript::NEVER;
        return stuck ? s_->stuckFd_ : s_->fd_;
    }

    int connect(Ipv4Endpoint to) override {
        std::lock_guard lock(s_->network_.lock_);
        const int r = s_->script_.connect;
        std::string line = s_->name_ + " connect " + endpointText(to);
        if (r == EINPROGRESS) line += " in progress";
        if (r != 0 && r != EINPROGRESS) line += failure(r);
        s_->network_.write(line);
        // Only EINPROGRESS leaves the socket connecting; 0 means connected at once and any other
        // value is a failed connect.
        s_->connecting_ = r == EINPROGRESS;
        return r;
    }

    // A NEVER script reports EINPROGRESS here; clearing connecting_ makes fd() return fd_ again.
    int connectResult() override {
        std::lock_guard lock(s_->network_.lock_);
        const int r = s_->script_.result == ConnectScript::NEVER ? EINPROGRESS : s_->script_.result;
        s_->network_.write(s_->name_ + (r == 0 ? " connected" : " connect" + failure(r)));
        s_->connecting_ = false;
        return r;
    }

    // Takes every byte in one call, never EAGAIN, and writes no log line; the notify wakes
    // waitForSent. After closeByPeer every send fails with EPIPE.
    SocketResult send(std::span<const uint8_t> bytes) override {
        std::lock_guard lock(s_->network_.lock_);
        if (s_->peerClosed_) return {EPIPE, 0};
        s_->sent_.insert(s_->sent_.end(), bytes.begin(), bytes.end());
        s_->network_.changed_.notify_all();
        return {0, bytes.size()};
    }

    SocketResult receive(std::span<uint8_t> buffer) override {
        std::lock_guard lock(s_->network_.lock_);
        // Empty after the peer closed gives an ok result with zero bytes, the end of the stream;
        // empty otherwise gives EAGAIN so the caller waits on fd().
        if (s_->incoming_.empty()) return s_->peerClosed_ ? SocketResult{} : SocketResult{EAGAIN};
        const size_t n = std::min(buffer.size(), s_->incoming_.size());
        std::copy_n(s_->incoming_.begin(), n, buffer.begin());
        s_->incoming_.erase(s_->incoming_.begin(), s_->incoming_.begin() + n);
        // After a peer close fd_ stays signalled, so a reader keeps waking until it sees the end
        // of the stream.
        if (s_->incoming_.empty() && !s_->peerClosed_) unsignal(s_->fd_);
        return {0, n};
    }

  private:
    std::shared_ptr<FakeStream> s_;
};

// ---- The network ----------------------------------------------------------------------

FakeNetwork::~FakeNetwork() {
    // The state objects close no descriptors themselves, so their eventfds are closed here, when
    // the network goes.
    for (auto& d : datagrams_) ::close(d->fd_);
    for (auto& s : streams_) {
        ::close(s->fd_);
        ::close(s->stuckFd_);
    }
}

// The caller holds lock_; notifying here wakes any test wait whose predicate depends on the log or
// on state changed in the same locked section.
void FakeNetwork::write(const std::string& line) {
    log_.push_back(line);
    changed_.notify_all();
}

// Names count from 1 ("udp1"). A failed open adds nothing to datagrams_, so the next successful
// open reuses its name; failOpen_ is reset, so only one open fails.
Opened<DatagramSocket> FakeNetwork::openDatagram(const DatagramOptions& options) {
    std::lock_guard lock(lock_);
    const std::string name = "udp" + std::to_string(datagrams_.size() + 1);
    std::string line =
        name + " open " + (options.bindPort ? ":" + std::to_string(options.bindPort) : "unbound");
    if (options.broadcast) line += " broadcast";
    if (options.nonBlocking) line += " nonblocking";
    if (options.multicastInterface != 0)
        line += " multicast-if " + ipv4Text(options.multicastInterface);
    if (failOpen_ != 0) {
        const int error = failOpen_;
        failOpen_ = 0;
        write(line + failure(error));
        return {nullptr, error};
    }
    write(line);
    // Built with new because the constructor is private and reachable only through the friend
    // declaration.
    auto state = std::shared_ptr<FakeDatagram>(new FakeDatagram(*this, name, options.bindPort));
    datagrams_.push_back(state);
    return {std::make_unique<FakeDatagramSocket>(state), 0};
}

Opened<StreamSocket> FakeNetwork::openStream() {
    std::lock_guard lock(lock_);
    const std::string name = "tcp" + std::to_string(streams_.size() + 1);
    if (failOpen_ != 0) {
        const int error = failOpen_;
        failOpen_ = 0;
        write(name + " open" + failure(error));
        return {nullptr, error};
    }
    write(name + " open");
    // With no scripts queued the default {0, 0} connects at once.
    ConnectScript script;
    if (!connects_.empty()) {
        script = connects_.front();
        connects_.pop_front();
    }
    auto state = std::shared_ptr<FakeStream>(new FakeStream(*this, name, script));
    streams_.push_back(state);
    return {std::make_unique<FakeStreamSocket>(state), 0};
}

std::vector<std::string> FakeNetwork::log() const {
    std::lock_guard lock(lock_);
    return log_;
}

bool FakeNetwork::waitForLog(size_t lines, int guardMs) {
    std::unique_lock lock(lock_);
    return changed_.wait_for(lock, std::chrono::milliseconds(guardMs),
                             [&] { return log_.size() >= lines; });
}

std::shared_ptr<FakeDatagram> FakeNetwork::boundTo(uint16_t port) const {
    std::lock_guard lock(lock_);
    // The first open socket bound to the port wins; closed ones stay in the list but are passed
    // over.
    for (const auto& d : datagrams_)
        if (d->port_ == port && !d->closed_) return d;
    return nullptr;
}

bool FakeNetwork::deliverTo(uint16_t port, const std::vector<uint8_t>& bytes, Ipv4Endpoint from) {
    auto socket = boundTo(port);
    if (!socket) return false;
    socket->deliver(bytes, from);
    return true;
}

template <class Socket>
std::shared_ptr<Socket> FakeNetwork::nth(const std::vector<std::shared_ptr<Socket>>& opened,
                                         size_t n, int guardMs) {
    std::unique_lock lock(lock_);
    // n counts from 1; n == 0 returns null at once, otherwise it waits until that many sockets
    // have been opened or the guard runs out.
    if (n == 0 || !changed_.wait_for(lock, std::chrono::milliseconds(guardMs),
                                     [&] { return opened.size() >= n; }))
        return nullptr;
    return opened[n - 1];
}

std::shared_ptr<FakeDatagram> FakeNetwork::datagram(size_t n, int guardMs) {
    return nth(datagrams_, n, guardMs);
}

std::shared_ptr<FakeStream> FakeNetwork::stream(size_t n, int guardMs) {
    return nth(streams_, n, guardMs);
}

void FakeNetwork::failNextOpen(int error) {
    std::lock_guard lock(lock_);
    // Overwrites any failure not yet consumed; the next open of either kind takes it.
    failOpen_ = error;
}

void FakeNetwork::scriptConnects(const std::vector<ConnectScript>& scripts) {
    std::lock_guard lock(lock_);
    // Appended after scripts not yet used, so they are consumed in the order given across calls.
    connects_.insert(connects_.end(), scripts.begin(), scripts.end());
}

void FakeNetwork::setRoute(uint32_t address, int error) {
    std::lock_guard lock(lock_);
    // A later call for the same address replaces the earlier answer.
    routes_[address] = error;
}

}  // namespace j4::links::testing
