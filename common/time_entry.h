#pragma once
// A time typed by the user ("5", "123", "1:02:03:04", "1.2.3"): read from its end,
// frames first, then seconds, minutes and hours. Each field is the one or two digits
// found there; one character that is not a digit separates it from the next field.
// Fields left without digits are 0; each is clamped to its range (hours 0..23, minutes
// and seconds 0..59, frames 0..29). Every text but the empty one is a time entry.
//
// Used by the Event List's time field, the event table's Time cells and the dialogs
// that ask for a time.

#include <optional>
#include <string_view>

#include "common/time_value.h"

namespace j4::common {

// Nothing for an empty text.
std::optional<TimeValue> parseTimeEntry(std::string_view text);

}  // namespace j4::common
