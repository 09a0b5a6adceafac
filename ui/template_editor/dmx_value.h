#pragma once
// Typed DMX values in the property dialogs: a plain number ("200") or a percentage of
// the full scale ("50%", fractions allowed), on the 8-bit (255) or 16-bit (65535)
// scale. Text that is not a number reads as 0. A result above the full scale becomes
// the full scale and a negative one 0, both flagged as errors; the dialogs decide
// whether an error is refused (messages 508 and 510) or only corrected.
//
// Channel offsets are digits only; 512 or more becomes 511.
//
// Thread: any; pure functions.

#include <cstdint>
#include <string>
#include <string_view>

namespace j4::ui::template_editor {

enum class DmxScale { Bits8, Bits16 };

inline constexpr int32_t fullScale(DmxScale scale) {
    return scale == DmxScale::Bits8 ? 255 : 65535;
}

struct DmxValue {
    int32_t value = 0;
    bool error = false;
    bool operator==(const DmxValue&) const = default;
};

DmxValue convertDmxValue(std::string_view text, DmxScale scale);

inline constexpr int32_t MAX_OFFSET = 511;
int32_t parseOffset(std::string_view text);

// A number as the dialogs write it back into a field ("%d").
std::string numberText(int32_t value);

}  // namespace j4::ui::template_editor
