#pragma once
// The "Data" stream of a stored Sequence, as the panel data keeps it:
//
//   0  double  level 0..8192          20  uint32  flags (below)
//   8  double  speed in 20 ms ticks   24  int32   N, then N int32 Cue numbers
//  16  int32   mode 0..3              then int32 L and L UTF-16LE units of name
//
// Flags: 1 used, 2 fade, 4 once, 8 BPM lock, 16 Cues saved, 32 level saved, 64 speed
// saved, 128 fade saved, 256 once saved, 512 mode saved, 1024 chaser saved; bits 30 and
// 31 hold bits 0 and 1 of the chaser index. No other bit is ever set.
//
// Reading treats the bytes as untrusted: every count is checked against the bytes left
// before anything is allocated, and a value outside its range (a level beyond full, a
// speed outside 1..500 ticks or not a number, an unknown mode or flag, a Cue number
// outside 0..1 000 000, a name longer than the string limit) refuses the whole record
// with a reason. Pure functions; any thread.

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "panel/engine/sequence.h"

namespace j4::panel::data {

namespace flags {
inline constexpr uint32_t USED = 1;
inline constexpr uint32_t FADE = 2;
inline constexpr uint32_t ONCE = 4;
inline constexpr uint32_t BPM_LOCK = 8;
inline constexpr uint32_t CUES_SAVED = 16;
inline constexpr uint32_t LEVEL_SAVED = 32;
inline constexpr uint32_t SPEED_SAVED = 64;
inline constexpr uint32_t FADE_SAVED = 128;
inline constexpr uint32_t ONCE_SAVED = 256;
inline constexpr uint32_t MODE_SAVED = 512;
inline constexpr uint32_t CHASER_SAVED = 1024;
inline constexpr uint32_t CHASER_BIT0 = 0x40000000;
inline constexpr uint32_t CHASER_BIT1 = 0x80000000;
}  // namespace flags

// The speed a stored Sequence may hold: taps once stored unlimited step times down to
// one tick; the chaser limits them to 2..500 when the Sequence is applied.
inline constexpr double STORED_SPEED_MIN = 1.0;

std::vector<uint8_t> encodeSequence(const Sequence& s);

struct [[nodiscard]] SequenceRead {
    std::optional<Sequence> sequence;
    std::string error;  // why not, when there is no sequence
};
SequenceRead decodeSequence(std::span<const uint8_t> bytes);

// The picture of a Sequence must at least be a PNG file (signature and an IHDR chunk).
bool looksLikePng(std::span<const uint8_t> bytes);

}  // namespace j4::panel::data
