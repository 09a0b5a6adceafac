/*
 * Converts the Timecode Settings offset between signed milliseconds and the dialog's magnitude
 * text plus Subtract flag, using the shared time-entry parser; text that does not parse reads as 0
 * or as an empty field.
 */
#include "ui/event_table/timecode_offset.h"

#include <algorithm>

#include "common/time_entry.h"
#include "common/time_value.h"

namespace j4::ui::event_table {

// The offset is negated in 64 bits so the lowest int32 value cannot overflow, then capped at one
// day before it is narrowed back to int32.
OffsetFields offsetFields(int32_t ms) {
    // Shown within a day (23:59:59:29 at most), even for the most negative offset.
    const int64_t magnitude = std::min<int64_t>(ms < 0 ? -int64_t{ms} : ms, 86'399'967);
    return {common::TimeValue::fromMilliseconds(static_cast<int32_t>(magnitude)).longText(),
            ms < 0};
}

int32_t offsetFromFields(std::string_view text, bool subtract) {
    const auto entry = common::parseTimeEntry(text);
    const int32_t ms = entry ? entry->toMilliseconds() : 0;
    return subtract ? -ms : ms;
}

std::string reformattedTime(std::string_view text) {
    const auto entry = common::parseTimeEntry(text);
    return entry ? entry->longText() : std::string();
}

}  // namespace j4::ui::event_table
