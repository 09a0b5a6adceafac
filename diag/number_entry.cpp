/*
 * Reads an optional run of spaces or tabs, an optional sign and then digits from the front of the
 * text, ignoring whatever follows. Callers either clamp the result into a range or fall back to 0
 * for a device index.
 */
#include "diag/number_entry.h"

#include <algorithm>
#include <climits>

namespace j4::diag {

std::optional<int> leadingNumber(std::string_view text) {
    size_t i = 0;
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '-' || text[i] == '+')) negative = text[i++] == '-';
    const size_t firstDigit = i;
    // Accumulated in a wider type and held at the limit, so no length of digits overflows.
    long long value = 0;
    // The negative limit is one larger so INT_MIN itself parses: "-2147483648" stops at 2147483648
    // and negates exactly.
    const long long limit = negative ? -static_cast<long long>(INT_MIN) : INT_MAX;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i)
        value = std::min(limit, value * 10 + (text[i] - '0'));
    // Text with no digits after the optional sign, such as "", "-" or "x5", gives no number.
    if (i == firstDigit) return std::nullopt;
    return static_cast<int>(negative ? -value : value);
}

int clampedEntry(std::string_view text, int low, int high) {
    // No number counts as 0, which then clamps up to low when low is above 0.
    return std::clamp(leadingNumber(text).value_or(0), low, high);
}

int deviceIndexFromArgument(const char* argument) {
    if (!argument) return 0;
    const int index = leadingNumber(argument).value_or(0);
    // For example, "3x" gives 3, while "8" and "-1" both fall back to 0.
    return index >= 0 && index <= 7 ? index : 0;
}

}  // namespace j4::diag
