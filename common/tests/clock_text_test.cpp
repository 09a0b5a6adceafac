// How the clock's fields are shown, including values no console would publish.

#include "common/clock_text.h"

#include <gtest/gtest.h>

namespace j4::common {
namespace {

TEST(ClockText, ValuesAndNonsense) {
    EXPECT_EQ(clockTimeText(0), "00:00:00:00");
    EXPECT_EQ(clockTimeText(90'500), "00:01:30:15");
    EXPECT_EQ(clockTimeText(86'399'967), "23:59:59:29");
    EXPECT_EQ(clockTimeText(-1), "--:--:--:--");
    EXPECT_EQ(clockTimeText(-5), "invalid (-5)");
    EXPECT_EQ(clockTimeText(86'400'000), "invalid (86400000)");
    EXPECT_EQ(clockModeText(0), "Internal");
    EXPECT_EQ(clockModeText(2), "Step");
    EXPECT_EQ(clockModeText(3), "unknown (3)");
    EXPECT_EQ(clockStateText(1), "playing");
    EXPECT_EQ(clockStateText(-1), "unknown (-1)");
    EXPECT_EQ(timecodeStatusText(2), "lost, running free");
    EXPECT_EQ(timecodeStatusText(1 << 30), "unknown (1073741824)");
}

TEST(ClockText, TimecodeStatusOnlyInTimecodeMode) {
    struct Case {
        int32_t mode, status;
        const char* text;
    };
    const Case cases[] = {
        {0, 1, "-"},  // Internal: the software clock's field is 1, no timecode is meant
        {2, 1, "-"},  // Step
        {0, 0, "-"},
        {1, 0, "none"},
        {1, 1, "receiving"},
        {1, 2, "lost, running free"},
        {7, 1, "-"},  // an unknown mode says nothing about timecode either
    };
    for (const Case& c : cases)
        EXPECT_EQ(timecodeStatusText(c.mode, c.status), c.text) << c.mode << " " << c.status;
}

}  // namespace
}  // namespace j4::common
