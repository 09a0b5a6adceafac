// The messages the OLA output streams to olad, byte for byte. The expected bytes are
// what protocol buffers' own encoder (OLA's python classes) writes for the same
// RpcMessage and DmxData, behind the header olad reads (written in the machine's byte
// order, as olad reads it: little-endian on every machine the console runs on).
#include "links/ola/ola_stream_encoder.h"

#include <gtest/gtest.h>

#include <array>
#include <string_view>
#include <vector>

namespace j4::links {
namespace {

using Bytes = std::vector<uint8_t>;

Bytes levels(size_t n, uint8_t first, uint8_t step) {
    Bytes b(n);
    for (size_t i = 0; i < n; ++i) b[i] = static_cast<uint8_t>(first + i * step);
    return b;
}

// head: header, type, id, name's key and length; then the name; then middle: the
// buffer's key and length, universe, data's key and length; then the levels; then tail:
// the priority, when there is one.
struct Case {
    const char* what;
    OlaDmxMessage message;
    Bytes head, middle, levels, tail;
};

Bytes expected(const Case& c) {
    constexpr std::string_view name = "StreamDmxData";
    Bytes b = c.head;
    b.insert(b.end(), name.begin(), name.end());
    b.insert(b.end(), c.middle.begin(), c.middle.end());
    b.insert(b.end(), c.levels.begin(), c.levels.end());
    b.insert(b.end(), c.tail.begin(), c.tail.end());
    return b;
}

TEST(OlaStreamEncoder, WritesWhatProtocolBuffersWrite) {
    const Bytes three{0x00, 0xff, 0x10}, none{}, one{7}, full = levels(512, 0, 1),
                                                         nines = Bytes(512, 9);
    const std::vector<Case> cases = {
        {"three levels, no priority",
         {.id = 1, .universe = 1, .levels = three, .priority = {}},
         {0x1c, 0x00, 0x00, 0x10, 0x08, 0x0a, 0x10, 0x01, 0x1a, 0x0d},
         {0x22, 0x07, 0x08, 0x01, 0x12, 0x03},
         three,
         {}},
        {"no levels, a two-byte id, priority 100",
         {.id = 300, .universe = 0, .levels = none, .priority = 100},
         {0x1c, 0x00, 0x00, 0x10, 0x08, 0x0a, 0x10, 0xac, 0x02, 0x1a, 0x0d},
         {0x22, 0x06, 0x08, 0x00, 0x12, 0x00},
         none,
         {0x18, 0x64}},
        {"the largest positive universe, priority 0",
         {.id = 5, .universe = 0x7fffffff, .levels = one, .priority = 0},
         {0x20, 0x00, 0x00, 0x10, 0x08, 0x0a, 0x10, 0x05, 0x1a, 0x0d},
         {0x22, 0x0b, 0x08, 0xff, 0xff, 0xff, 0xff, 0x07, 0x12, 0x01},
         one,
         {0x18, 0x00}},
        {"a universe above 2^31 is a negative int32: ten bytes",
         {.id = 0xffffffff, .universe = 0xffffffff, .levels = one, .priority = 200},
         {0x2a, 0x00, 0x00, 0x10, 0x08, 0x0a, 0x10, 0xff, 0xff, 0xff, 0xff, 0x0f, 0x1a, 0x0d},
         {0x22, 0x11, 0x08, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0x01, 0x12, 0x01},
         one,
         {0x18, 0xc8, 0x01}},
        {"a full universe: two-byte lengths",
         {.id = 2, .universe = 16, .levels = full, .priority = {}},
         {0x1b, 0x02, 0x00, 0x10, 0x08, 0x0a, 0x10, 0x02, 0x1a, 0x0d},
         {0x22, 0x85, 0x04, 0x08, 0x10, 0x12, 0x80, 0x04},
         full,
         {}},
        {"the longest message there is",
         {.id = 0xffffffff, .universe = 0xffffffff, .levels = nines, .priority = 255},
         {0x2b, 0x02, 0x00, 0x10, 0x08, 0x0a, 0x10, 0xff, 0xff, 0xff, 0xff, 0x0f, 0x1a, 0x0d},
         {0x22, 0x91, 0x04, 0x08, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0x01, 0x12,
          0x80, 0x04},
         nines,
         {0x18, 0xff, 0x01}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::array<uint8_t, OLA_STREAM_MESSAGE_MAX> out{};
        const size_t n = encodeOlaStreamDmx(c.message, out);
        EXPECT_EQ(Bytes(out.begin(), out.begin() + n), expected(c));
    }
}

TEST(OlaStreamEncoder, RefusesTooManyLevelsAndTooLittleRoomWritingNothing) {
    const Bytes tooMany(513, 1), full(512, 1);
    struct Refusal {
        const char* what;
        OlaDmxMessage message;
        size_t room;
    };
    const std::vector<Refusal> refusals = {
        {"513 levels",
         {.id = 1, .universe = 1, .levels = tooMany, .priority = {}},
         OLA_STREAM_MESSAGE_MAX + 100},
        // 4 + 2 + 2 + 15 + 3 + (2 + 3 + 512) bytes needed.
        {"one byte short", {.id = 1, .universe = 1, .levels = full, .priority = {}}, 542},
        {"no room at all", {.id = 1, .universe = 1, .levels = {}, .priority = {}}, 0},
    };
    for (const Refusal& r : refusals) {
        SCOPED_TRACE(r.what);
        std::vector<uint8_t> out(r.room, 0xee);
        EXPECT_EQ(encodeOlaStreamDmx(r.message, out), 0u);
        EXPECT_EQ(out, std::vector<uint8_t>(r.room, 0xee));
    }
    std::vector<uint8_t> exact(543);
    EXPECT_EQ(encodeOlaStreamDmx({.id = 1, .universe = 1, .levels = full, .priority = {}}, exact),
              543u);
}

}  // namespace
}  // namespace j4::links
