/*
 * Checks the number parsing behind the diagnostic's entry fields and device argument. Typed text
 * is read as a leading integer that saturates instead of overflowing, then clamped into the
 * field's range. A device argument outside slots 0-7 means slot 0.
 */
#include "diag/number_entry.h"

#include <gtest/gtest.h>

#include <climits>

namespace j4::diag {
namespace {

TEST(NumberEntryTest, TypedTextsClampIntoTheFieldsRange) {
    struct Case {
        const char* text;
        int low, high, expected;
    } cases[] = {
        {"1", 1, 512, 1},
        {"512", 1, 512, 512},
        {"513", 1, 512, 512},
        {"0", 1, 512, 1},
        {"-7", 1, 512, 1},
        {"", 1, 512, 1},
        {"abc", 1, 512, 1},
        {"  42", 1, 512, 42},
        {"42x", 1, 512, 42},
        {"+9", 1, 512, 9},
        {"-", 1, 512, 1},
        {"99999999999999999999", 1, 512, 512},
        {"-99999999999999999999", 1, 512, 1},
        {"300", 0, 255, 255},
        {"x", 0, 255, 0},
        {"128", 0, 255, 128},
    };
    // Text with no leading digits gives the field's low end, as "", "abc" and "-" show; leading
    // spaces, a plus sign and trailing letters are accepted, as "  42", "+9" and "42x" show.
    for (const auto& c : cases)
        EXPECT_EQ(clampedEntry(c.text, c.low, c.high), c.expected) << '"' << c.text << '"';
}

TEST(NumberEntryTest, LeadingNumberSaturatesInsteadOfOverflowing) {
    EXPECT_EQ(leadingNumber("2147483647"), INT_MAX);
    EXPECT_EQ(leadingNumber("2147483648"), INT_MAX);
    EXPECT_EQ(leadingNumber("-2147483648"), INT_MIN);
    EXPECT_EQ(leadingNumber("-2147483649"), INT_MIN);
    // A sign with no digit after it is no number at all.
    EXPECT_FALSE(leadingNumber(" +").has_value());
}

TEST(NumberEntryTest, DeviceIndexOutsideTheSlotsMeansSlotZero) {
    struct Case {
        const char* argument;
        int expected;
    } cases[] = {{nullptr, 0}, {"", 0},  {"0", 0},  {"3", 3},   {"7", 7},
                 {"8", 0},     {"9", 0}, {"-1", 0}, {"abc", 0}, {"99999999999", 0}};
    for (const auto& c : cases)
        EXPECT_EQ(deviceIndexFromArgument(c.argument), c.expected)
            << (c.argument ? c.argument : "(none)");
}

}  // namespace
}  // namespace j4::diag
