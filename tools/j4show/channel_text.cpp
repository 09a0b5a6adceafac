/*
 * Converts between absolute channel indices and "U.C" text, using the universe, channel and index
 * helpers from the DMX frame header. Parsing accepts exactly one spelling per channel by refusing
 * signs, spaces and leading zeros.
 */
#include "tools/j4show/channel_text.h"

#include "common/dmx_frame.h"

namespace j4::show::tool {

namespace {

// A decimal number without sign or leading zero, at most four digits.
std::optional<int> plainNumber(std::string_view text) {
    // "0" alone is accepted but "07" is not. At most four digits keeps the value at or below 9999,
    // so it cannot overflow an int.
    if (text.empty() || text.size() > 4 || (text[0] == '0' && text.size() > 1)) return std::nullopt;
    int value = 0;
    for (char c : text) {
        if (c < '0' || c > '9') return std::nullopt;
        value = value * 10 + (c - '0');
    }
    return value;
}

}  // namespace

std::string addressText(int32_t index) {
    return std::to_string(common::universeOf(index)) + "." +
           std::to_string(common::channelOf(index));
}

std::optional<int32_t> addressFromText(std::string_view text) {
    const size_t dot = text.find('.');
    // The text is split at the first dot. In "1.2.3" the channel part "2.3" then fails the digit
    // check.
    if (dot == std::string_view::npos) return std::nullopt;
    const auto universe = plainNumber(text.substr(0, dot));
    const auto channel = plainNumber(text.substr(dot + 1));
    // Both parts must parse and be in range. For example, "0.1", "17.1" and "1.513" are refused.
    if (!universe || !channel || *universe < 1 || *universe > common::UNIVERSES || *channel < 1 ||
        *channel > common::CHANNELS_PER_UNIVERSE)
        return std::nullopt;
    return common::channelIndex(*universe, *channel);
}

}  // namespace j4::show::tool
