/*
 * Plays olad for tests. Each connection logs what it does into the shared FakeOlad under its lock
 * and takes its connect result from the scripted attempts. Each log line wakes the waiters through
 * the condition variable. A connection's fd is an eventfd: it is writable at once, is filled so it
 * is never writable for a hung attempt, and becomes readable through goAway(), so the sender's
 * receive() sees the loss.
 */
#include "links/ola/testing/fake_ola.h"

#include <sys/eventfd.h>
#include <unistd.h>

#include <chrono>

#include "links/sender/interface_address.h"
#include "links/sender/testing/fake_network.h"

namespace j4::links::testing {

class FakeOlaConnection : public OlaConnection {
  public:
    explicit FakeOlaConnection(FakeOlad& olad)
        : olad_(olad), fd_(::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK)) {}
    ~FakeOlaConnection() override {
        std::lock_guard lock(olad_.lock_);
        // Clears the current session only if it is still this one, so closing a stale connection
        // leaves a newer session in place.
        if (olad_.current_ == fd_) olad_.current_ = -1;
        olad_.write("close");
        ::close(fd_);
    }

    int connect(Ipv4Endpoint server) override {
        std::lock_guard lock(olad_.lock_);
        olad_.write("connect " + endpointText(server));
        int result = 0;
        // An empty script makes every attempt succeed; scripted results are used once each, in
        // order.
        if (!olad_.attempts_.empty()) {
            result = olad_.attempts_.front();
            olad_.attempts_.pop_front();
        }
        if (result == FakeOlad::HANG) {
            // An eventfd at its largest count is never writable.
            const uint64_t most = 0xfffffffffffffffe;
            (void)::write(fd_, &most, sizeof most);
            return EINPROGRESS;
        }
        if (result != 0) {
            olad_.write("refused " + std::to_string(result));
            return result;
        }
        // Only the connection that connected last is current; a send or receive on any other
        // connection ends its session.
        olad_.current_ = fd_;
        olad_.gone_ = false;
        olad_.write("connected");
        return 0;
    }

    int established() override { return ETIMEDOUT; }  // only a hung attempt waits
    int fd() const override { return fd_; }

    // One flag answers for any size, so a test can force a frame to be dropped whole.
    bool hasRoom(size_t) override {
        std::lock_guard lock(olad_.lock_);
        return olad_.room_;
    }

    int send(uint32_t universe, std::span<const uint8_t> levels) override {
        std::lock_guard lock(olad_.lock_);
        // EPIPE after goAway(), or once a newer connection has become current.
        if (olad_.current_ != fd_ || olad_.gone_) return EPIPE;
        olad_.write("send " + std::to_string(universe) + " " + hex(levels));
        return 0;
    }

    int receive() override {
        std::lock_guard lock(olad_.lock_);
        return olad_.current_ != fd_ || olad_.gone_ ? ECONNRESET : 0;
    }

  private:
    FakeOlad& olad_;
    int fd_;
};

std::unique_ptr<OlaConnection> FakeOlad::open(int&) {
    return std::make_unique<FakeOlaConnection>(*this);
}

void FakeOlad::scriptAttempts(const std::vector<int>& results) {
    std::lock_guard lock(lock_);
    attempts_.assign(results.begin(), results.end());
}

void FakeOlad::goAway() {
    std::lock_guard lock(lock_);
    // With no connected session there is nothing to make readable, and nothing is logged.
    if (current_ < 0) return;
    gone_ = true;
    const uint64_t one = 1;
    (void)::write(current_, &one, sizeof one);
    write("gone");
}

void FakeOlad::setRoom(bool room) {
    std::lock_guard lock(lock_);
    room_ = room;
}

std::vector<std::string> FakeOlad::log() const {
    std::lock_guard lock(lock_);
    return log_;
}

bool FakeOlad::waitForLog(size_t lines, int guardMs) {
    std::unique_lock lock(lock_);
    // Returns false when the log has not reached the given number of lines within guardMs.
    return changed_.wait_for(lock, std::chrono::milliseconds(guardMs),
                             [&] { return log_.size() >= lines; });
}

bool FakeOlad::waitForLine(const std::string& line, size_t from, int guardMs) {
    std::unique_lock lock(lock_);
    // `from` lets a test look only at lines written after a known point.
    return changed_.wait_for(lock, std::chrono::milliseconds(guardMs), [&] {
        for (size_t i = from; i < log_.size(); ++i)
            if (log_[i] == line) return true;
        return false;
    });
}

// Every caller holds lock_; notify_all makes each waitForLog and waitForLine check again.
void FakeOlad::write(const std::string& line) {
    log_.push_back(line);
    changed_.notify_all();
}

}  // namespace j4::links::testing
