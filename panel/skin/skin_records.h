#pragma once
// The small fixed records of a skin file (all integers little-endian int32):
//
//   "Version"        257
//   "Font"           double points; colour 0xAARRGGBB; style (1 bold, 2 italic,
//                    4 underline, 8 strikeout); n; n bytes of family name, no terminator
//   "Text Position"  x, y, width, height of a label's text
//   "1" .. "48"      a sequence button: x, y, width, height of its picture, then of its text
//
// Decoding treats the bytes as untrusted: a short stream, a size that is not a number or
// outside MIN/MAX_FONT_POINTS, a family length below 0 or over MAX_FAMILY_BYTES or past
// the stream, a coordinate beyond +-COORDINATE_LIMIT or a negative width or height is
// refused with a reason. Bytes after a record are ignored. Pure functions; any thread.

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include <QRect>

#include "panel/skin/skin.h"

namespace j4::panel::skin {

inline constexpr int32_t COORDINATE_LIMIT = 32767;
inline constexpr int32_t MAX_FAMILY_BYTES = 256;
inline constexpr double MIN_FONT_POINTS = 0.5;
inline constexpr double MAX_FONT_POINTS = 1000.0;

// A decoded record, or why not.
template <class T>
struct [[nodiscard]] Decoded {
    T value{};
    std::string error;  // empty on success

    bool ok() const { return error.empty(); }
};

std::vector<uint8_t> encodeVersion();
// Only SKIN_VERSION is accepted.
Decoded<int32_t> decodeVersion(std::span<const uint8_t> bytes);

std::vector<uint8_t> encodeFont(const SkinFont& font);
// The family name is taken as text of the running locale (UTF-8); it ends at a zero
// byte, and bytes that are not UTF-8 become replacement characters.
Decoded<SkinFont> decodeFont(std::span<const uint8_t> bytes);

std::vector<uint8_t> encodeRect(const QRect& r);
Decoded<QRect> decodeRect(std::span<const uint8_t> bytes);

std::vector<uint8_t> encodeSlot(const SequenceSlot& slot);
Decoded<SequenceSlot> decodeSlot(std::span<const uint8_t> bytes);

}  // namespace j4::panel::skin
