/*
 * Builds the text j4ctl prints for the console's clock. statusReport gives one labelled line per
 * value for a single `status` query, and statusLine packs the same values into the single line
 * that the watch loop rewrites at each interval. Both use the common clock_text formatters and add
 * the time in milliseconds.
 */
#include "tools/j4ctl/status_text.h"

#include <string>

#include "common/clock_text.h"

namespace j4::automation {

namespace {

const char* consoleText(bool connected) {
    return connected ? "running" : "not running";
}

// The clock time in milliseconds: exact at every timecode rate, where the label counts
// 30 frames a second. "-" without a time.
std::string millisecondsText(int32_t time) {
    // A negative time means there is no time to show, so it prints as "-". For example, 90500
    // prints as "90500" and -1 prints as "-".
    return time >= 0 ? std::to_string(time) : "-";
}

}  // namespace

std::string statusReport(bool connected, const ClockValues& c) {
    return std::string("console:  ") + consoleText(connected) + "\n" +
           "time:     " + common::clockTimeText(c.time) + "\n" +
           "ms:       " + millisecondsText(c.time) + "\n" +
           "mode:     " + common::clockModeText(c.mode) + "\n" +
           "state:    " + common::clockStateText(c.state) + "\n" +
           "timecode: " + common::timecodeStatusText(c.mode, c.timecode) + "\n";
}

std::string statusLine(bool connected, const ClockValues& c) {
    return common::clockTimeText(c.time) + " (" + millisecondsText(c.time) + " ms)  " +
           common::clockModeText(c.mode) + "  " + common::clockStateText(c.state) + "  timecode " +
           common::timecodeStatusText(c.mode, c.timecode) + "  [console " + consoleText(connected) +
           "]";
}

}  // namespace j4::automation
