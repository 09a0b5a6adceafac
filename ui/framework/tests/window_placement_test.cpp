// The stored window placement: what is written reads back, and a damaged record is
// refused so the window takes its default place.

#include "ui/framework/window_placement.h"

#include <gtest/gtest.h>

#include "common/byte_writer.h"
#include "testing/temp_folder.h"

namespace j4::ui {
namespace {

// Writes eleven 32-bit fields with ByteWriter: the length, a zero, the show state, four -1 fields,
// then left, top, right and bottom. The bytes are then cut or zero-padded to `size`, so a case can
// be short or long.
std::vector<uint8_t> record(int32_t length, int32_t state, int32_t l, int32_t t, int32_t r,
                            int32_t b, size_t size = PLACEMENT_RECORD_BYTES) {
    common::ByteWriter out;
    for (const int32_t v : {length, 0, state, -1, -1, -1, -1, l, t, r, b}) out.int32(v);
    std::vector<uint8_t> bytes = out.take();
    bytes.resize(size);
    return bytes;
}

TEST(WindowPlacement, RoundTripAndByteLayout) {
    const WindowPlacement p{ShowState::Maximised, 10, 20, 810, 620};
    const std::vector<uint8_t> bytes = encodePlacement(p);
    ASSERT_EQ(bytes.size(), 44u);
    // Eleven 4-byte fields make the 44 bytes; the length field holds 44 and Maximised is written
    // as 3.
    EXPECT_EQ(bytes, record(44, 3, 10, 20, 810, 620));
    EXPECT_EQ(decodePlacement(bytes), p);
}

TEST(WindowPlacement, DamagedRecordsAreRefused) {
    struct Case {
        const char* what;
        std::vector<uint8_t> bytes;
    };
    // Each case changes one thing from a sound record: the byte count, the length field, a show
    // state of 7, right and bottom before left and top, a width of 10, or a place two million
    // pixels off.
    const Case cases[] = {
        {"short", record(44, 1, 0, 0, 800, 600, 40)},
        {"long", record(44, 1, 0, 0, 800, 600, 48)},
        {"empty", {}},
        {"length field", record(40, 1, 0, 0, 800, 600)},
        {"show state", record(44, 7, 0, 0, 800, 600)},
        {"inside out", record(44, 1, 800, 600, 0, 0)},
        {"too small", record(44, 1, 0, 0, 10, 600)},
        {"far away", record(44, 1, 2'000'000, 0, 2'000'800, 600)},
    };
    for (const Case& c : cases) EXPECT_FALSE(decodePlacement(c.bytes).has_value()) << c.what;
    // Slightly negative left and top are accepted, so a window partly off the main screen still
    // decodes.
    EXPECT_TRUE(decodePlacement(record(44, 2, -40, -10, 760, 590)).has_value())
        << "a second screen";
}

TEST(WindowPlacement, KeptInTheUserSettingsPerWindow) {
    j4::testing::TempFolder folder;
    platform::SettingsStore user(platform::SettingsScope::User, folder.path());
    // A name with nothing stored reads as no value.
    EXPECT_FALSE(loadPlacement(user, "MainWindow").has_value());
    const WindowPlacement main{ShowState::Normal, 5, 6, 771, 640};
    ASSERT_TRUE(savePlacement(user, "MainWindow", main));
    ASSERT_TRUE(savePlacement(user, "DeviceWindow", {ShowState::Normal, 0, 0, 400, 300}));
    EXPECT_EQ(loadPlacement(user, "MainWindow"), main);
    // Records are kept per name; saving DeviceWindow does not replace MainWindow's record.
    EXPECT_EQ(loadPlacement(user, "DeviceWindow")->width(), 400);
}

}  // namespace
}  // namespace j4::ui
