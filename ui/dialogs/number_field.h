#pragma once
// Reading the number fields of the console's dialogs. A field holds whatever the user
// typed or pasted; the dialogs decide what an empty field means (a Cue field reads it
// as the none Cue, the DMX input field shows the captions for channel 1), so the reading
// keeps empty, number and other text apart. Surrounding blanks are ignored; a number is
// plain decimal digits, no sign. A number too long for any field saturates at
// FIELD_NUMBER_CAP, which lies above every limit the dialogs check, so it is refused
// as out of range instead of wrapping into a valid value.
//
// Plain functions, no toolkit; any thread.

#include <cstdint>
#include <string_view>

namespace j4::ui::dialogs {

inline constexpr int64_t FIELD_NUMBER_CAP = 9'999'999'999;

enum class FieldKind { Empty, Number, Text };

struct FieldReading {
    FieldKind kind = FieldKind::Empty;
    int64_t value = 0;  // the number when kind is Number, otherwise 0

    bool operator==(const FieldReading&) const = default;
};

[[nodiscard]] FieldReading readNumberField(std::string_view text);

}  // namespace j4::ui::dialogs
