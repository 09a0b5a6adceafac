// How j4ctl shows the clock, including values no console would publish.

#include "tools/j4ctl/status_text.h"

#include <gtest/gtest.h>

namespace j4::automation {
namespace {

TEST(StatusText, ReportAndLine) {
    const ClockValues c{90'500, 1, 2, 1};
    EXPECT_EQ(statusReport(true, c),
              "console:  running\n"
              "time:     00:01:30:15\n"
              "ms:       90500\n"
              "mode:     Timecode\n"
              "state:    recording\n"
              "timecode: receiving\n");
    EXPECT_EQ(statusLine(false, c),
              "00:01:30:15 (90500 ms)  Timecode  recording  timecode receiving  [console not running]");
    // Outside Timecode mode the field is not about timecode and is not shown.
    EXPECT_EQ(statusLine(true, {90'500, 0, 1, 1}),
              "00:01:30:15 (90500 ms)  Internal  playing  timecode -  [console running]");
}

}  // namespace
}  // namespace j4::automation
