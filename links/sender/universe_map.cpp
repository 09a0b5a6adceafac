/*
 * Builds universe maps, parses them from a list and writes them back as text. parseUniverseMap
 * walks the list with forEachListEntry and fills slots in order, with "-" using up a slot as
 * NOT_SENT. It returns a map only when every entry passed, and otherwise the reason for the first
 * entry that failed. universeMapText writes all slots, so its text always has common::UNIVERSES
 * entries.
 */
#include "links/sender/universe_map.h"

#include <charconv>

namespace j4::links {

UniverseMap consecutiveUniverses(long first) {
    UniverseMap map{};
    for (int k = 0; k < common::UNIVERSES; ++k) map[k] = first + k;
    return map;
}

ParsedUniverseMap parseUniverseMap(std::string_view text, long lowest, long highest) {
    UniverseMap map;
    map.fill(NOT_SENT);
    size_t count = 0;
    std::string error;
    const bool parsed = forEachListEntry(text, [&](std::string_view entry) {
        if (count == map.size()) {
            error = "more than " + std::to_string(map.size()) + " universes";
            return false;
        }
        if (entry == "-") {
            ++count;
            return true;
        }
        long value = 0;
        const auto [rest, failed] =
            std::from_chars(entry.data(), entry.data() + entry.size(), value);
        // from_chars takes an optional leading minus but no plus or spaces. rest falling short of
        // the end refuses trailing text such as "1x", and a number too large for long fails with
        // result_out_of_range.
        if (failed != std::errc() || rest != entry.data() + entry.size()) {
            error = "\"" + std::string(entry) + "\" is not a universe number";
            return false;
        }
        if (value < lowest || value > highest) {
            error = "universe " + std::string(entry) + " is outside " + std::to_string(lowest) +
                    ".." + std::to_string(highest);
            return false;
        }
        // Compares only against slots filled so far.
        for (size_t k = 0; k < count; ++k)
            if (map[k] == value) {
                error = "universe " + std::string(entry) + " is given twice";
                return false;
            }
        map[count++] = value;
        return true;
    });
    if (!parsed) return {std::nullopt, error};
    return {map, {}};
}

std::string universeMapText(const UniverseMap& map) {
    std::string text;
    for (long u : map) {
        if (!text.empty()) text += ',';
        text += u == NOT_SENT ? std::string("-") : std::to_string(u);
    }
    return text;
}

}  // namespace j4::links
