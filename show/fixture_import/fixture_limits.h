#pragma once
// Bounds on what one fixture file may hold. The largest definitions of the peer's
// library stay far inside them (70 KB, 440 channels, 246 capabilities on a channel,
// 16 modes); anything beyond is a broken or hostile file and is refused before it
// costs memory or time.

#include <cstddef>
#include <cstdint>

namespace j4::show::fixture_import {

inline constexpr std::size_t MAX_FILE_BYTES = 4u << 20;
inline constexpr std::size_t MAX_CHANNELS = 2048;
inline constexpr std::size_t MAX_CAPABILITIES = 512;
inline constexpr std::size_t MAX_ALIASES = 64;
inline constexpr std::size_t MAX_MODES = 256;
inline constexpr std::size_t MAX_MODE_SLOTS = 2048;
// Names and capability texts; longer texts are refused, not cut, so a refusal never
// hides a file that is broken in another way.
inline constexpr std::size_t MAX_TEXT_BYTES = 1024;
// A mode is patched into one universe, so it may use offsets 0..511 only.
inline constexpr int32_t MAX_MODE_OFFSET = 511;

}  // namespace j4::show::fixture_import
