#pragma once
// Copied Events on the clipboard. A copy places two forms at once:
//
// - the binary block under the format name "CorvantaJ4EventListBinary_V11" (string 50),
//   little-endian: int32 selection mask of the copy, int32 record count n, then n
//   records of int32 time (ms, relative to the first copied Event, loop-relative times
//   made absolute first, so the first record is 0), byte split-fade flag, byte stop
//   flag, two zero bytes, int32 fade-in, int32 fade-out, int32 Cue number, and - only
//   when the mask holds the Comment bit - the comment as UTF-16 characters ended by a
//   0 character;
// - plain text, one line per Event ended by "\r\n", holding the selected columns'
//   texts separated by tabs.
//
// The block comes from the clipboard, which any program can fill: the decoder treats it
// as untrusted bytes. Every size, count and string length is checked against the block
// before anything is read or allocated, and every field against its range; a block
// with any fault decodes to nothing (a bad block pastes nothing).
//
// Plain C++, no toolkit; any thread.

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "common/cue_number.h"
#include "common/time_value.h"
#include "show/event.h"

namespace j4::ui::event_table {

// The clipboard format's name (the string table's text 50).
[[nodiscard]] const char* eventClipFormatName();

struct ClipRecord {
    common::ShowTime time = 0;  // relative to the first copied Event
    bool splitFade = false;
    bool stop = false;
    int32_t fadeIn = 0;
    int32_t fadeOut = 0;
    common::CueNumber cue = common::NONE_CUE;
    std::string comment;  // UTF-8; empty unless the mask holds the Comment bit

    bool operator==(const ClipRecord&) const = default;
};

struct EventClip {
    int mask = 0;  // 1..15
    std::vector<ClipRecord> records;

    bool operator==(const EventClip&) const = default;
};

// The record of a copied Event whose absolute time is `absolute`, relative to `base`
// (the first copied Event's absolute time).
[[nodiscard]] ClipRecord clipRecordOf(const show::Event& event, common::ShowTime absolute,
                                      common::ShowTime base, int mask);

[[nodiscard]] std::vector<uint8_t> encodeEventClip(const EventClip& clip);

struct ClipDecoding {
    std::optional<EventClip> clip;  // nothing when the block is bad
    std::string error;              // why, for the log and the tests
};
// Comments longer than this many UTF-16 characters are refused.
inline constexpr int32_t MAX_CLIP_COMMENT_UNITS = 32'768;
[[nodiscard]] ClipDecoding decodeEventClip(std::span<const uint8_t> block);

// One copied Event in the plain-text form.
struct PlainRow {
    std::string time;  // the Time cell's text
    bool splitFade = false;
    int32_t fadeIn = 0;
    int32_t fadeOut = 0;
    common::CueNumber cue = common::NONE_CUE;
    std::string cueName;
    std::string comment;
};
// For the columns in `mask`: the time and a tab; the fade-out, a tab, the fade-in and a
// tab (split fade) or a tab, the fade-in and a tab; the Cue number, a tab, the Cue name
// and a tab; the comment; then "\r\n".
[[nodiscard]] std::string plainTextLine(int mask, const PlainRow& row);

}  // namespace j4::ui::event_table
