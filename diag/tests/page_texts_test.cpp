#include "diag/page_texts.h"

#include <gtest/gtest.h>

#include <array>

namespace j4::diag {
namespace {

TEST(PageTextsTest, InputLevelsShowInFourBlocksOfSix) {
    std::array<uint8_t, 48> levels{};
    for (size_t i = 0; i < levels.size(); ++i) levels[i] = static_cast<uint8_t>(i * 11);
    EXPECT_EQ(inputLevelsText(levels),
              "s01 s02 s03 s04 s05 s06\n"
              "  0  11  22  33  44  55\n"
              "\n"
              "s07 s08 s09 s10 s11 s12\n"
              " 66  77  88  99 110 121\n"
              "\n"
              "s13 s14 s15 s16 s17 s18\n"
              "132 143 154 165 176 187\n"
              "\n"
              "s19 s20 s21 s22 s23 s24\n"
              "198 209 220 231 242 253");
    // Fewer levels than shown: the rest are 0, nothing is read beyond them.
    const uint8_t few[] = {255};
    EXPECT_EQ(inputLevelsText(few).substr(24, 23), "255   0   0   0   0   0");
}

TEST(PageTextsTest, SmpteTextFromTheDriversClock) {
    struct Case {
        int32_t time, mode, status, rate;
        const char* expected;
    } cases[] = {
        // 01:02:03 and 600 ms (15 frames at 25) is recounted at 30 a second: 18.
        {3'723'600, 1, 1, 3, "R25  01:02:03:18"},
        {0, 0, 1, 1, "W30  00:00:00:00"},
        {1'033, 0, 1, 2, "W29  00:00:01:01"},
        {1'067, 0, 1, 4, "W24  00:00:01:02"},
        {86'399'999, 1, 1, 0, "R30  23:59:59:29"},
        {5'000, 1, 0, 3, "R ??:??:??:??"},
        {5'000, 0, 2, 3, "W ??:??:??:??"},
        {5'000, 2, 0, 1, "R ??:??:??:??"},
        // A time the driver should never report shows no time rather than a wrong one.
        {-1, 1, 1, 1, "R ??:??:??:??"},
        {86'400'000, 1, 1, 1, "R ??:??:??:??"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(smpteText(c.time, c.mode, c.status, c.rate), c.expected) << c.time;
}

TEST(PageTextsTest, WriteButtonsGiveTheDriversRateCodes) {
    EXPECT_EQ(writeRateCode(0), 1);
    EXPECT_EQ(writeRateCode(1), 2);
    EXPECT_EQ(writeRateCode(2), 3);
    EXPECT_EQ(writeRateCode(3), 4);
    EXPECT_EQ(writeRateCode(7), 1);
}

}  // namespace
}  // namespace j4::diag
