/*
 * Checks parseVersion on real release strings and malformed text, and atLeast's part-by-part
 * comparison against the kernel and C library minimums.
 */
#include "installcheck/version_number.h"

#include <gtest/gtest.h>

namespace j4::installcheck {
namespace {

// Both sides of each case are parsed. "3.2" against "3.15" is refused because 2 < 15 in the second
// part, even though the text "3.2" sorts after "3.15".
TEST(VersionNumberTest, ReportedVersionsCompareAsNumbersAgainstTheMinimum) {
    struct Case {
        const char* reported;
        const char* minimum;
        bool accepted;
    } cases[] = {
        // older, equal, newer
        {"3.14.79", "3.15", false},
        {"2.33", "2.34", false},
        {"2.6.32-754.el6.x86_64", "3.15", false},
        {"3.15", "3.15", true},
        {"3.15.0", "3.15", true},
        {"2.34", "2.34", true},
        {"2.36", "2.34", true},
        {"6.1.0-18-amd64", "3.15", true},
        // compared as numbers, not as text: 10 > 9, 100 > 34, 3.15 > 3.2
        {"10.0", "9.99", true},
        {"2.100", "2.34", true},
        {"3.2", "3.15", false},
        {"4.0", "3.15", true},
        // odd formats of newer systems are still newer
        {"5.15.0+", "3.15", true},
        {"6.8.0-rc3", "3.15", true},
        {"6.18.44-fc-v1607", "3.15", true},
        {"4.19.0_1", "3.15", true},
        {"6", "3.15", true},
        {"v6.1", "3.15", true},
        {"  2.36", "2.34", true},
        {"6.1.0.1.2", "3.15", true},
        {"99999999999999.1", "3.15", true},
        {"2.34.", "2.34", true},
        {"2.33.9999", "2.34", false},
    };
    for (const auto& c : cases) {
        const auto reported = parseVersion(c.reported);
        const auto minimum = parseVersion(c.minimum);
        // Every string here must parse; an unparsable one stops the test before an empty optional
        // is read.
        ASSERT_TRUE(reported && minimum) << c.reported;
        EXPECT_EQ(atLeast(*reported, *minimum), c.accepted) << c.reported << " vs " << c.minimum;
    }
}

// Missing parts come back as 0 and a fourth part is dropped. "3.x" stops at the dot because no
// digit follows it.
TEST(VersionNumberTest, PartsAndTextsWithoutAVersion) {
    struct Case {
        const char* text;
        int major, minor, patch;
    } cases[] = {{"6.1.0-18-amd64", 6, 1, 0},
                 {"2.36", 2, 36, 0},
                 {"5.15.0+", 5, 15, 0},
                 {"6.8.0-rc3", 6, 8, 0},
                 {"7", 7, 0, 0},
                 {"1.2.3.4", 1, 2, 3},
                 {"3.x", 3, 0, 0}};
    for (const auto& c : cases) {
        const auto v = parseVersion(c.text);
        ASSERT_TRUE(v) << c.text;
        EXPECT_EQ(v->parts, (std::array<int, 3>{c.major, c.minor, c.patch})) << c.text;
    }
    // None of these has a leading digit once spaces and one 'v' are skipped: "-1.2" and ".5" start
    // with punctuation, and "vx" has a letter after the 'v'.
    for (const char* none : {"", "abc", "-1.2", ".5", "  ", "vx"})
        EXPECT_FALSE(parseVersion(none)) << '"' << none << '"';
}

}  // namespace
}  // namespace j4::installcheck
