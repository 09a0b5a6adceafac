#pragma once
// What a typed number means to the diagnostic program's fields: the leading decimal
// number of the text (optional spaces and sign first, anything after the digits
// ignored), brought into the field's range. Whatever is typed gives a value inside the
// range: no digits count as 0, and a number too long for any integer counts as its sign's
// end of the range. Plain functions, any thread.

#include <optional>
#include <string_view>

namespace j4::diag {

// The leading number of `text`, saturated to the range of int; nothing without digits.
std::optional<int> leadingNumber(std::string_view text);

// The leading number clamped to low..high; text without digits counts as 0.
int clampedEntry(std::string_view text, int low, int high);

// The device slot the command line asks for: none or an empty one is slot 0, as is any
// number above 7, a negative one or a text without digits.
int deviceIndexFromArgument(const char* argument);

}  // namespace j4::diag
