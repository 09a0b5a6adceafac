#pragma once
// Where each console universe goes on an output that numbers universes its own way
// (sACN universes, OLA universes): one entry per console universe 1..16, read from a
// setting written as a list such as "1, 2, 3" (entry k for console universe k; "-"
// sends that universe nowhere; console universes past the end of the list are not
// sent).
//
// Threads: plain values, parsed on the UI thread before a sender starts.
// Failure: a list that does not parse is refused whole with the reason, and the caller
// keeps the default map; nothing is taken from half a list.

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "common/dmx_frame.h"

namespace j4::links {

// -1: the console universe is not sent.
using UniverseMap = std::array<long, common::UNIVERSES>;
inline constexpr long NOT_SENT = -1;

// Calls take(entry) for each entry of a list whose entries are separated by commas
// and/or spaces (empty entries are skipped); stops as soon as take returns false and
// then returns false.
template <class Take>
bool forEachListEntry(std::string_view text, Take take) {
    const auto separator = [](char c) { return c == ',' || c == ' ' || c == '\t'; };
    size_t i = 0;
    while (i < text.size()) {
        if (separator(text[i])) {
            ++i;
            continue;
        }
        size_t end = i;
        while (end < text.size() && !separator(text[end])) ++end;
        if (!take(text.substr(i, end - i))) return false;
        i = end;
    }
    return true;
}

// Console universe k -> first + k - 1.
UniverseMap consecutiveUniverses(long first);

struct ParsedUniverseMap {
    std::optional<UniverseMap> map;
    std::string error;
};

// Entries separated by commas and/or spaces, each a number in [lowest, highest] or "-";
// at most 16, no number twice.
ParsedUniverseMap parseUniverseMap(std::string_view text, long lowest, long highest);

// The list as parseUniverseMap reads it ("1,2,-,4").
std::string universeMapText(const UniverseMap& map);

}  // namespace j4::links
