#include "tools/j4ctl/status_text.h"

#include "common/clock_text.h"

namespace j4::automation {

namespace {

const char* consoleText(bool connected) {
    return connected ? "running" : "not running";
}

}  // namespace

std::string statusReport(bool connected, const ClockValues& c) {
    return std::string("console:  ") + consoleText(connected) + "\n" +
           "time:     " + common::clockTimeText(c.time) + "\n" +
           "mode:     " + common::clockModeText(c.mode) + "\n" +
           "state:    " + common::clockStateText(c.state) + "\n" +
           "timecode: " + common::timecodeStatusText(c.mode, c.timecode) + "\n";
}

std::string statusLine(bool connected, const ClockValues& c) {
    return common::clockTimeText(c.time) + "  " + common::clockModeText(c.mode) + "  " +
           common::clockStateText(c.state) + "  timecode " +
           common::timecodeStatusText(c.mode, c.timecode) + "  [console " + consoleText(connected) +
           "]";
}

}  // namespace j4::automation
