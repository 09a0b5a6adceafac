// The "Region" stream: exact bytes of a written shape, the shapes other writers may
// store (unsorted, overlapping, lying bounds), and every hostile block refused.

#include "panel/skin/region_block.h"

#include <gtest/gtest.h>

#include "common/byte_writer.h"

namespace j4::panel::skin {
namespace {

// Each value goes through ByteWriter::int32, so these bytes use the same integer layout as the
// rest of the skin streams.
std::vector<uint8_t> ints(std::initializer_list<int32_t> values) {
    common::ByteWriter w;
    for (int32_t v : values) w.int32(v);
    return w.take();
}

// Offset, header for `count` rectangles (bounds left zero: readers must not trust them).
std::vector<uint8_t> block(int32_t x, int32_t y, int32_t count,
                           std::initializer_list<int32_t> rects) {
    // The ten header ints are the offset x and y, then 32, 1, the count, count * 16 and four zero
    // bounds. The refusal cases show that 32 is the header size and 1 is the type. count * 16 is
    // the byte length of the rectangles, at four 32-bit ints each, and the eight ints after the
    // offset make the 32-byte header.
    std::vector<uint8_t> out = ints({x, y, 32, 1, count, count * 16, 0, 0, 0, 0});
    const std::vector<uint8_t> r = ints(rects);
    out.insert(out.end(), r.begin(), r.end());
    return out;
}

// Rectangles are written as left, top, right, bottom relative to the offset, with right and bottom
// exclusive. The L at (10, 20) becomes (0, 0, 4, 2) for the 4 x 2 bar and (0, 2, 2, 4) for the 2 x
// 2 block. The bounds are (0, 0, 4, 4), and the rectangle bytes are 2 * 16 = 32.
TEST(RegionBlock, WritesTheShapeRelativeToItsPicture) {
    // An L at (10, 20): a 4 x 2 bar above a 2 x 2 block.
    const QRegion shape = QRegion(10, 20, 4, 2) | QRegion(10, 22, 2, 2);
    EXPECT_EQ(encodeRegion(QPoint(10, 20), shape),
              ints({10, 20, 32, 1, 2, 32, 0, 0, 4, 4, 0, 0, 4, 2, 0, 2, 2, 4}));
    // An empty shape still writes its offset and a full header, with a count, size and bounds of
    // zero.
    EXPECT_EQ(encodeRegion(QPoint(-5, 7), QRegion()), ints({-5, 7, 32, 1, 0, 0, 0, 0, 0, 0}));
}

// Each case's rectangles, plus the block's offset, must give exactly the expected shape, whatever
// order or overlap the writer used. In "overlapping", offset (1, 1) turns (2, 2, 6, 6) into a 4 x
// 4 square at (3, 3).
TEST(RegionBlock, ReadsShapesOfEveryWriter) {
    struct Case {
        const char* what;
        std::vector<uint8_t> bytes;
        QRegion shape;
    };
    const Case cases[] = {
        {"banded L", block(10, 20, 2, {0, 0, 4, 2, 0, 2, 2, 4}),
         QRegion(10, 20, 4, 2) | QRegion(10, 22, 2, 2)},
        {"no rectangles", block(3, 3, 0, {}), QRegion()},
        {"unsorted", block(0, 0, 2, {0, 5, 1, 6, 0, 0, 1, 1}),
         QRegion(0, 5, 1, 1) | QRegion(0, 0, 1, 1)},
        {"overlapping", block(1, 1, 2, {0, 0, 4, 4, 2, 2, 6, 6}),
         QRegion(1, 1, 4, 4) | QRegion(3, 3, 4, 4)},
        {"touching in a band", block(0, 0, 2, {0, 0, 2, 2, 2, 0, 4, 2}), QRegion(0, 0, 4, 2)},
        {"bytes after the last rectangle",
         [] {
             auto b = block(0, 0, 1, {0, 0, 1, 1});
             b.resize(b.size() + 7, 0xEE);
             return b;
         }(),
         QRegion(0, 0, 1, 1)},
    };
    // Each case decodes on its own, and SCOPED_TRACE names the case in any failure.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const auto decoded = decodeRegion(c.bytes);
        ASSERT_TRUE(decoded.ok()) << decoded.error;
        EXPECT_EQ(decoded.value.shape, c.shape);
        // Equal regions should also answer point tests alike, so the centre of each expected
        // rectangle must lie inside the decoded shape.
        for (const QRect& r : c.shape)  // the hit test answers as the shape does
            EXPECT_TRUE(decoded.value.shape.contains(r.center()));
    }
}

// Every block here must fail, and its error must contain the given fragment, so size, header,
// count, stream-length and coordinate checks are each reached.
TEST(RegionBlock, RefusesHostileBlocks) {
    struct Case {
        const char* what;
        std::vector<uint8_t> bytes;
        const char* error;
    };
    // The expected messages show the limits: the count cap makes MAX_REGION_RECTS + 1 read as
    // 65537. A coordinate of 40000 is refused inside a rectangle and as an offset.
    const Case cases[] = {
        {"empty", {}, "region of 0 bytes"},
        {"only the offset", ints({1, 2}), "region of 8 bytes"},
        {"short header", ints({0, 0, 32, 1, 1}), "region header"},
        {"header size 28", ints({0, 0, 28, 1, 0, 0, 0, 0, 0, 0}), "not a rectangle list"},
        {"type 2", ints({0, 0, 32, 2, 0, 0, 0, 0, 0, 0}), "not a rectangle list"},
        {"negative count", block(0, 0, -1, {}), "region count -1"},
        {"count over the cap", block(0, 0, MAX_REGION_RECTS + 1, {}), "region count 65537"},
        {"huge count", block(0, 0, 0x7fffffff, {0, 0, 1, 1}), "region count"},
        {"count beyond the stream", block(0, 0, 3, {0, 0, 1, 1}), "region rectangles"},
        {"empty rectangle", block(0, 0, 1, {4, 0, 4, 2}), "empty or out of range"},
        {"inverted rectangle", block(0, 0, 1, {0, 5, 3, 1}), "empty or out of range"},
        {"coordinate too far", block(0, 0, 1, {0, 0, 40000, 1}), "empty or out of range"},
        {"offset too far", block(-40000, 0, 1, {0, 0, 1, 1}), "region offset"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const auto decoded = decodeRegion(c.bytes);
        EXPECT_FALSE(decoded.ok());
        // Only a fragment is matched, so the decoder's messages may carry more detail around it.
        EXPECT_NE(decoded.error.find(c.error), std::string::npos) << decoded.error;
    }
}

}  // namespace
}  // namespace j4::panel::skin
