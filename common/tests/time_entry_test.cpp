#include "common/time_entry.h"

#include <gtest/gtest.h>

namespace j4::common {
namespace {

TEST(TimeEntry, ReadsFieldsFromTheEnd) {
    struct Case {
        const char* text;
        int seconds;
        int frames;
    };
    const Case cases[] = {
        {"5", 0, 5},
        {"123", 1, 23},                     // two digits a field, from the end
        {"1:02:03:04", 3600 + 120 + 3, 4},  //
        {"1.2.3", 62, 3},                   // any separator, one-digit fields
        {"99", 0, 29},                      // frames clamp to 29
        {"99:99:99:99", 23 * 3600 + 59 * 60 + 59, 29},
        {"::7:", 7, 0},                               // a trailing separator: frames 0
        {"abc", 0, 0},                                // text without digits is time 0
        {"123456789", 23 * 3600 + 45 * 60 + 59, 29},  // the rest of the text is ignored
    };
    for (const Case& c : cases) {
        const auto t = parseTimeEntry(c.text);
        ASSERT_TRUE(t) << c.text;
        EXPECT_EQ(t->seconds, c.seconds) << c.text;
        EXPECT_EQ(t->frames, c.frames) << c.text;
    }
    EXPECT_FALSE(parseTimeEntry(""));
}

}  // namespace
}  // namespace j4::common
