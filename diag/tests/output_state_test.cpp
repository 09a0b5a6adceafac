#include "diag/output_state.h"

#include <gtest/gtest.h>

namespace j4::diag {
namespace {

TEST(OutputStateTest, ValuesAreStoredAtTheSelectedUniverseAndChannelClamped) {
    OutputState s;
    s.selectUniverse(2);
    s.enterChannel("100");
    EXPECT_EQ(s.enterValue("300"), 255);  // typing 300 stores 255
    EXPECT_EQ(s.frame()[2 * 512 + 99], 255);
    EXPECT_EQ(s.enterValue("-4"), 0);
    EXPECT_EQ(s.enterValue("77"), 77);
    // Only that byte of the frame changed.
    int nonZero = 0;
    for (uint8_t b : s.frame()) nonZero += b != 0;
    EXPECT_EQ(nonZero, 1);
    // Another channel shows its own level; coming back shows the stored one.
    s.enterChannel("101");
    EXPECT_EQ(s.value(), 0);
    s.enterChannel("100");
    EXPECT_EQ(s.value(), 77);
}

TEST(OutputStateTest, SpinsClampTheValueAndWrapTheChannel) {
    struct Case {
        int channel, direction, expected;
    } channels[] = {{1, -1, 512}, {512, 1, 1}, {1, 1, 2}, {200, -1, 199}};
    for (const auto& c : channels) {
        OutputState s;
        s.enterChannel(std::to_string(c.channel));
        EXPECT_EQ(s.stepChannel(c.direction), c.expected) << c.channel << " " << c.direction;
    }
    OutputState s;
    EXPECT_EQ(s.stepValue(-1), 0);
    s.enterValue("255");
    EXPECT_EQ(s.stepValue(1), 255);
    EXPECT_EQ(s.stepValue(-1), 254);
}

TEST(OutputStateTest, AllFullAndAllOffTouchOnlyTheSelectedUniverse) {
    OutputState s;
    s.selectUniverse(1);
    s.setAll(255);
    for (int i = 0; i < DMX_DLL_FRAME_BYTES; ++i)
        ASSERT_EQ(s.frame()[i], i >= 512 && i < 1024 ? 255 : 0) << i;
    s.setAll(0);
    for (uint8_t b : s.frame()) ASSERT_EQ(b, 0);
    // A universe outside 1-4 is held at the nearest one.
    s.selectUniverse(9);
    EXPECT_EQ(s.universe(), 3);
    s.selectUniverse(-1);
    EXPECT_EQ(s.universe(), 0);
}

}  // namespace
}  // namespace j4::diag
