/*
 * Implements both sides of the queue around one mutex. receive stamps the arrival time, parses the
 * bytes and pushes each message into the ring, then sets the wake event after the lock is
 * released. pop hands out, in order: the head slot's lost count, then its message, then losses
 * after the newest slot, then the port-gone notice. Nothing is accepted until start runs; stop and
 * portLost end acceptance.
 */
#include "midi/input_queue.h"

namespace j4::midi {

MonotonicClock steadyClock() {
    return [] { return std::chrono::steady_clock::now().time_since_epoch(); };
}

// A null clock falls back to steady_clock, and a capacity of 0 becomes 1, so the modulo in push
// and pop never divides by zero.
InputQueue::InputQueue(std::size_t capacity, MonotonicClock clock)
    : clock_(clock ? std::move(clock) : steadyClock()), ring_(capacity > 0 ? capacity : 1) {}

void InputQueue::start() {
    const auto now = clock_();
    std::lock_guard lock(mutex_);
    // Items, losses and the gone state are cleared, but stats_ is not, so the received and lost
    // counts run on across restarts.
    head_ = count_ = 0;
    pendingLost_ = 0;
    gone_ = false;
    goneReason_.clear();
    parser_.reset();
    start_ = now;
    accepting_ = true;
}

void InputQueue::stop() {
    {
        std::lock_guard lock(mutex_);
        accepting_ = false;
        head_ = count_ = 0;
        pendingLost_ = 0;
        gone_ = false;
        goneReason_.clear();
    }
    // Taken after the lock is released, this clears a wake set by a receive that finished before
    // stop; there is nothing left to pop anyway.
    wake_.tryAcquire();
}

void InputQueue::push(const ShortMessage& m) {
    ++stats_.received;
    // With capacity 2 holding A and B, arrivals C and D are both counted here, giving pendingLost_
    // 2. The next message that fits carries lostBefore 2, and pendingLost_ restarts at 0.
    if (count_ == ring_.size()) {
        ++pendingLost_;
        ++stats_.lost;
        return;
    }
    ring_[(head_ + count_) % ring_.size()] = Slot{m, pendingLost_};
    ++count_;
    pendingLost_ = 0;
}

void InputQueue::receive(std::span<const uint8_t> bytes) {
    // Stamped before the lock: waiting for the client to take an item is not arrival time.
    const auto now = clock_();
    {
        std::lock_guard lock(mutex_);
        if (!accepting_) return;
        const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(now - start_);
        // Milliseconds wrap after 49.7 days, as a 32-bit time stamp does.
        const auto timeMs = static_cast<uint32_t>(ms.count());
        parser_.parse(bytes, timeMs, [this](const ShortMessage& m) { push(m); });
        stats_.sysex = parser_.counts().sysex;
        stats_.malformed = parser_.counts().malformed;
    }
    wake_.set();
}

void InputQueue::portLost(const std::string& reason) {
    {
        std::lock_guard lock(mutex_);
        if (!accepting_) return;
        accepting_ = false;
        gone_ = true;
        goneReason_ = reason;
    }
    wake_.set();
}

bool InputQueue::pop(Item& out) {
    std::lock_guard lock(mutex_);
    if (count_ > 0) {
        Slot& slot = ring_[head_];
        // The loss count is handed out first and zeroed while the slot stays in place, so the next
        // pop returns its message.
        if (slot.lostBefore > 0) {
            out.kind = Item::Kind::Lost;
            out.lost = slot.lostBefore;
            slot.lostBefore = 0;
            return true;
        }
        out.kind = Item::Kind::Message;
        out.message = slot.message;
        head_ = (head_ + 1) % ring_.size();
        --count_;
        return true;
    }
    if (pendingLost_ > 0) {
        out.kind = Item::Kind::Lost;
        out.lost = pendingLost_;
        pendingLost_ = 0;
        return true;
    }
    // gone_ is cleared once it is reported, so PortGone is delivered once for each loss of the
    // port.
    if (gone_) {
        out.kind = Item::Kind::PortGone;
        out.reason = goneReason_;
        gone_ = false;
        return true;
    }
    return false;
}

QueueStats InputQueue::stats() const {
    std::lock_guard lock(mutex_);
    return stats_;
}

}  // namespace j4::midi
