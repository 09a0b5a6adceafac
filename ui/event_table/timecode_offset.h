#pragma once
// The Timecode Settings dialog's offset: shown as the long time text of its magnitude
// with Subtract chosen for a negative offset; read back as a time entry (0 when
// empty), negative when Subtract is chosen.
//
// Plain C++, no toolkit; any thread.

#include <cstdint>
#include <string>
#include <string_view>

namespace j4::ui::event_table {

struct OffsetFields {
    std::string magnitude;  // "hh:mm:ss:ff"
    bool subtract = false;

    bool operator==(const OffsetFields&) const = default;
};

[[nodiscard]] OffsetFields offsetFields(int32_t milliseconds);
[[nodiscard]] int32_t offsetFromFields(std::string_view text, bool subtract);
// The field's text after it lost the focus: the entry reformatted, an empty one kept.
[[nodiscard]] std::string reformattedTime(std::string_view text);

}  // namespace j4::ui::event_table
