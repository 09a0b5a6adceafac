#pragma once
// InputQueue: carries messages from the MIDI backend's threads to the client's thread.
//
// The backend side (receive, portLost) parses the delivered bytes into short messages,
// stamps each with the milliseconds since start() and appends it to a bounded ring. A
// message that finds the ring full is not kept but counted, and the count travels with
// the next message that is kept (or comes on its own once the ring has drained), so the
// client learns exactly where and how many were lost; nothing is ever reordered.
// The client side (pop) takes items in order. An eventfd (fd()) is readable whenever
// something may be waiting, so a client's event loop can watch it.
//
// Threads: receive/portLost on any backend thread, pop/start/stop on the client's
// thread. One leaf lock (the queue's own mutex), held only to move one item; nothing
// else is called under it. Allocation: the ring is allocated once, in the constructor;
// receiving and popping a message allocate nothing.
// After stop() the queue accepts nothing until the next start(), and what was waiting
// is gone: no message of a closed port is ever delivered.

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <mutex>
#include <string>
#include <vector>

#include "midi/midi_backend.h"
#include "midi/midivane.h"
#include "midi/short_message.h"
#include "midi/stream_parser.h"
#include "platform/event.h"

namespace j4::midi {

// A monotonic clock; tests inject one they step by hand.
using MonotonicClock = std::function<std::chrono::nanoseconds()>;
MIDIVANE_API MonotonicClock steadyClock();

struct QueueStats {
    uint64_t received = 0;   // messages parsed from the backend's bytes
    uint64_t lost = 0;       // of those, not kept because the queue was full
    uint64_t sysex = 0;      // SysEx messages skipped
    uint64_t malformed = 0;  // broken messages discarded
};

class InputQueue final : public BackendSink {
  public:
    struct Item {
        enum class Kind { Message, Lost, PortGone };
        Kind kind = Kind::Message;
        ShortMessage message;
        uint64_t lost = 0;   // Kind::Lost
        std::string reason;  // Kind::PortGone
    };

    InputQueue(std::size_t capacity, MonotonicClock clock);

    // Client side.
    // Empties the queue, forgets running status, restarts the time at 0 and accepts.
    void start();
    // Accepts nothing more and drops what is waiting.
    void stop();
    // Takes the next item; false when there is none. A PortGone item comes after every
    // message of the port, and the queue accepts nothing after it.
    bool pop(Item& out);
    int fd() const { return wake_.fd(); }
    // Takes the wake signal (before draining), or sets it again (items left behind).
    void clearWake() { wake_.tryAcquire(); }
    void rewake() { wake_.set(); }
    QueueStats stats() const;
    std::size_t capacity() const { return ring_.size(); }

    // Backend side.
    void receive(std::span<const uint8_t> bytes) override;
    void portLost(const std::string& reason) override;

  private:
    struct Slot {
        ShortMessage message;
        uint64_t lostBefore = 0;  // messages lost just before this one
    };
    void push(const ShortMessage& m);

    MonotonicClock clock_;
    platform::Event wake_{platform::Event::Reset::Auto};
    mutable std::mutex mutex_;
    std::vector<Slot> ring_;
    std::size_t head_ = 0;
    std::size_t count_ = 0;
    uint64_t pendingLost_ = 0;  // lost after the newest slot
    bool accepting_ = false;
    bool gone_ = false;
    std::string goneReason_;
    std::chrono::nanoseconds start_{0};
    StreamParser parser_;
    QueueStats stats_;
};

}  // namespace j4::midi
