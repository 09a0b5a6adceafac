// The universe lists of the sACN and OLA settings: what parses, what is refused whole.
#include <gtest/gtest.h>

#include "links/sender/universe_map.h"

namespace j4::links {
namespace {

// Puts the given entries in the first slots and NOT_SENT in every later slot, matching what
// parseUniverseMap builds from a list shorter than the map.
UniverseMap mapOf(std::initializer_list<long> entries) {
    UniverseMap m;
    m.fill(NOT_SENT);
    size_t k = 0;
    for (long e : entries) m[k++] = e;
    return m;
}

TEST(UniverseMap, ParsesListsAndRefusesBadOnesWhole) {
    struct Case {
        const char* text;
        std::optional<UniverseMap> expected;  // nothing: refused
    };
    // Every case parses with the range 1..63999. A refused case must give no map and a non-empty
    // error; an accepted one must give exactly the expected map and an empty error.
    const Case cases[] = {
        {"1,2,3", mapOf({1, 2, 3})},
        {" 7  9,, 8 ", mapOf({7, 9, 8})},
        {"-, 5", mapOf({NOT_SENT, 5})},
        {"", mapOf({})},
        {"1,2,3,4,5,6,7,8,9,10,11,12,13,14,15,16", consecutiveUniverses(1)},
        {"1,2,3,4,5,6,7,8,9,10,11,12,13,14,15,16,17", std::nullopt},  // 17 entries
        {"0", std::nullopt},                                          // below the range
        {"64000", std::nullopt},                                      // above it
        {"3,3", std::nullopt},                                        // twice
        {"1x", std::nullopt},
        {"-1", std::nullopt},
        {"99999999999999999999", std::nullopt},  // does not fit
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const ParsedUniverseMap parsed = parseUniverseMap(c.text, 1, 63999);
        EXPECT_EQ(parsed.map, c.expected);
        EXPECT_EQ(parsed.error.empty(), c.expected.has_value()) << parsed.error;
    }
}

TEST(UniverseMap, TextReadsBackAsTheSameMap) {
    // Round trip through universeMapText with the range 0..65535, so consecutiveUniverses(0)
    // starting at universe 0 stays in range, and the "-" written for NOT_SENT reads back as
    // NOT_SENT.
    for (const UniverseMap& m : {consecutiveUniverses(0), mapOf({4, NOT_SENT, 2})}) {
        const ParsedUniverseMap parsed = parseUniverseMap(universeMapText(m), 0, 65535);
        EXPECT_EQ(parsed.map, m) << universeMapText(m);
    }
}

}  // namespace
}  // namespace j4::links
