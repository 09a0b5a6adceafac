// The fixed records of a skin file: exact bytes, family names as the locale's text, and
// every out-of-range or short record refused.

#include "panel/skin/skin_records.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "common/byte_writer.h"

namespace j4::panel::skin {
namespace {

// Checks the fixed records of a skin file against byte streams built by hand: fonts, the version,
// rectangles and sequence slots. Both helpers use the same byte writer as the encoders, so an
// encoding is compared byte for byte before it is decoded again. fontBytes writes a 64-bit size, a
// 32-bit colour, a 32-bit style and a 32-bit family length, then the family bytes with no
// terminator. Because the length is taken apart from the text, a case can store a length that the
// bytes do not match. Refusals are matched on a fragment of the error text.
std::vector<uint8_t> fontBytes(double points, int32_t n, std::string_view family) {
    common::ByteWriter w;
    w.float64(points);
    w.uint32(0xff102030);
    w.int32(FONT_BOLD | FONT_UNDERLINE);
    w.int32(n);
    w.raw({reinterpret_cast<const uint8_t*>(family.data()), family.size()});
    return w.take();
}

// Each value becomes one 32-bit integer, which is the form the version, rectangle and slot records
// use.
std::vector<uint8_t> ints(std::initializer_list<int32_t> values) {
    common::ByteWriter w;
    for (int32_t v : values) w.int32(v);
    return w.take();
}

TEST(SkinRecords, FontBytesAndBack) {
    const SkinFont font{12.5, 0xff102030, FONT_BOLD | FONT_UNDERLINE, "DejaVu Sans"};
    const std::vector<uint8_t> bytes = encodeFont(font);
    // The length field is 11, the byte count of the family name.
    EXPECT_EQ(bytes, fontBytes(12.5, 11, "DejaVu Sans"));
    const auto back = decodeFont(bytes);
    ASSERT_TRUE(back.ok()) << back.error;
    EXPECT_EQ(back.value.points, 12.5);
    EXPECT_EQ(back.value.colour, 0xff102030u);
    EXPECT_EQ(back.value.style, FONT_BOLD | FONT_UNDERLINE);
    EXPECT_EQ(back.value.family, "DejaVu Sans");
}

TEST(SkinRecords, FamilyNamesAreTheLocalesText) {
    struct Case {
        std::string stored;
        std::string family;
    };
    const Case cases[] = {
        {"", ""},
        {"Sans \xc3\xa4", "Sans \xc3\xa4"},  // UTF-8 as it is
        {std::string("Ab\0cd", 5), "Ab"},    // a C string ends at zero
        {"X\xff", "X\xef\xbf\xbd"},          // not UTF-8: a replacement character
        {std::string(MAX_FAMILY_BYTES, 'f'), std::string(MAX_FAMILY_BYTES, 'f')},
        // Replacement characters outgrow the cap: cut before a character, not through one.
        {std::string(MAX_FAMILY_BYTES, '\xff'),
         [] {
             // As many three-byte replacement characters as fit under the cap, and never a part of
             // one.
             std::string r;
             while (r.size() + 3 <= MAX_FAMILY_BYTES) r += "\xef\xbf\xbd";
             return r;
         }()},
    };
    for (const Case& c : cases) {
        const auto font =
            decodeFont(fontBytes(10, static_cast<int32_t>(c.stored.size()), c.stored));
        ASSERT_TRUE(font.ok()) << font.error;
        EXPECT_EQ(font.value.family, c.family);
    }
}

TEST(SkinRecords, OverlongFamilyIsWrittenCutBeforeACharacter) {
    std::string family = "x";
    for (int i = 0; i < 150; ++i) family += "\xc3\xa4";  // 301 bytes
    const auto back = decodeFont(encodeFont({10, 0, 0, family}));
    ASSERT_TRUE(back.ok()) << back.error;
    // The name is a one-byte x followed by two-byte characters. One byte under the cap is where it
    // can end between characters, so the writer shortens it to that length.
    EXPECT_EQ(back.value.family, family.substr(0, MAX_FAMILY_BYTES - 1));
}

TEST(SkinRecords, RefusesBadFonts) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    struct Case {
        const char* what;
        std::vector<uint8_t> bytes;
        const char* error;
    };
    // The fixed part is 20 bytes, so three integers (12 bytes) are short. The family length is
    // refused below zero, above the cap, or when it reaches past the bytes that follow, as a
    // length of 20 does over three bytes.
    const Case cases[] = {
        {"short", ints({1, 2, 3}), "font"},
        {"size not a number", fontBytes(nan, 0, ""), "font size"},
        {"size infinite", fontBytes(INFINITY, 0, ""), "font size"},
        {"size zero", fontBytes(0, 0, ""), "font size"},
        {"size negative", fontBytes(-9, 0, ""), "font size"},
        {"size absurd", fontBytes(1e9, 0, ""), "font size"},
        {"family length negative", fontBytes(10, -1, ""), "family length -1 out of range"},
        {"family length huge", fontBytes(10, 0x7fffffff, "abc"), "out of range"},
        {"family over the cap", fontBytes(10, MAX_FAMILY_BYTES + 1, std::string(300, 'a')),
         "out of range"},
        {"family past the stream", fontBytes(10, 20, "abc"), "beyond the stream"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const auto font = decodeFont(c.bytes);
        EXPECT_FALSE(font.ok());
        EXPECT_NE(font.error.find(c.error), std::string::npos) << font.error;
    }
}

TEST(SkinRecords, VersionAndRectangles) {
    EXPECT_EQ(encodeVersion(), ints({257}));
    EXPECT_TRUE(decodeVersion(ints({257, 99})).ok());  // bytes after a record are ignored
    EXPECT_FALSE(decodeVersion(ints({256})).ok());
    // Three bytes cannot hold the 32-bit version.
    EXPECT_FALSE(decodeVersion(std::vector<uint8_t>{1, 1, 0}).ok());

    // A negative x and a zero height are accepted; only negative sizes and values past the range
    // are refused below.
    const SequenceSlot slot{QRect(1, 2, 30, 40), QRect(-3, 4, 5, 0)};
    EXPECT_EQ(encodeSlot(slot), ints({1, 2, 30, 40, -3, 4, 5, 0}));
    const auto back = decodeSlot(encodeSlot(slot));
    ASSERT_TRUE(back.ok());
    EXPECT_EQ(back.value.button, slot.button);
    EXPECT_EQ(back.value.text, slot.text);
    EXPECT_EQ(decodeRect(encodeRect(QRect(5, 6, 7, 8))).value, QRect(5, 6, 7, 8));

    const std::vector<uint8_t> refused[] = {
        ints({1, 2, 3}),              // short
        ints({1, 2, -1, 4}),          // negative width
        ints({1, 2, 3, -4}),          // negative height
        ints({40000, 0, 1, 1}),       // beyond the coordinate range
        ints({0, 0, 0x7fffffff, 1}),  // absurd width
    };
    for (const auto& bytes : refused) EXPECT_FALSE(decodeRect(bytes).ok());
    // Seven integers are one short of two rectangles; with an eighth value of -8, the text
    // rectangle's height is negative.
    EXPECT_FALSE(decodeSlot(ints({1, 2, 3, 4, 5, 6, 7})).ok());
    EXPECT_FALSE(decodeSlot(ints({1, 2, 3, 4, 5, 6, 7, -8})).ok());
}

}  // namespace
}  // namespace j4::panel::skin
