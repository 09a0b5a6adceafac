#pragma once
// StreamParser: turns the byte chunks a MIDI backend delivers into whole short messages.
//
// A backend normally hands over one complete message per chunk, but a sender may use
// running status (data bytes that reuse the previous channel status), interleave
// real-time bytes inside a message, or send SysEx. The parser validates every byte
// rather than trusting chunk boundaries:
// - running status applies to channel messages only and is cancelled by any system
//   common message or SysEx; real-time bytes leave it and a message in progress intact;
// - SysEx (0xF0 up to 0xF7 or the next status byte) is not a short message: it is
//   skipped and counted;
// - a message cut short by a new status byte, stray data bytes without a running status,
//   the undefined 0xF4/0xF5/0xF9/0xFD bytes and a message left incomplete at the end of
//   a chunk are discarded and counted, never completed from unrelated bytes.
// Running status carries across chunks (a backend may split one message per data pair);
// a partial message does not.
//
// Threads: one parser is used by one thread at a time (the backend's), no lock.
// Allocation: none; messages go to the `emit` callable one by one.

#include <cstddef>
#include <cstdint>
#include <span>

#include "midi/short_message.h"

namespace j4::midi {

class StreamParser {
  public:
    struct Counts {
        uint64_t sysex = 0;      // SysEx messages skipped
        uint64_t malformed = 0;  // broken or stray bytes discarded (one per broken message)
    };

    // Parses one chunk; calls emit(const ShortMessage&) for each whole message with
    // timeMs = `timeMs`.
    template <typename Emit>
    void parse(std::span<const uint8_t> chunk, uint32_t timeMs, Emit&& emit) {
        for (uint8_t b : chunk) {
            ShortMessage m;
            if (take(b, m)) {
                m.timeMs = timeMs;
                emit(m);
            }
        }
        endChunk();
    }

    // Forgets running status and any message in progress (a port was reopened).
    void reset();
    const Counts& counts() const { return counts_; }

  private:
    // Feeds one byte; true when it completed a message, stored in `out`.
    bool take(uint8_t b, ShortMessage& out);
    void endChunk();
    void startMessage(uint8_t status);

    uint8_t runningStatus_ = 0;  // 0: none
    uint8_t status_ = 0;         // message in progress, 0 when none
    uint8_t data_[2] = {0, 0};
    int have_ = 0;
    int need_ = 0;
    bool inSysex_ = false;
    bool strayRun_ = false;  // data bytes with no status to belong to
    Counts counts_;
};

}  // namespace j4::midi
