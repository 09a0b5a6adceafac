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
    size_t count = 0, i = 0;
    const auto separator = [](char c) { return c == ',' || c == ' ' || c == '\t'; };
    while (i < text.size()) {
        if (separator(text[i])) {
            ++i;
            continue;
        }
        size_t end = i;
        while (end < text.size() && !separator(text[end])) ++end;
        const std::string_view entry = text.substr(i, end - i);
        i = end;
        if (count == map.size())
            return {std::nullopt, "more than " + std::to_string(map.size()) + " universes"};
        if (entry == "-") {
            ++count;
            continue;
        }
        long value = 0;
        const auto [rest, error] =
            std::from_chars(entry.data(), entry.data() + entry.size(), value);
        if (error != std::errc() || rest != entry.data() + entry.size())
            return {std::nullopt, "\"" + std::string(entry) + "\" is not a universe number"};
        if (value < lowest || value > highest)
            return {std::nullopt, "universe " + std::string(entry) + " is outside " +
                                      std::to_string(lowest) + ".." + std::to_string(highest)};
        for (size_t k = 0; k < count; ++k)
            if (map[k] == value)
                return {std::nullopt, "universe " + std::string(entry) + " is given twice"};
        map[count++] = value;
    }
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
