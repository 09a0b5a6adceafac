#pragma once
// How j4ctl shows the console's clock. The values come from a shared block any process
// of the user can write, so every one is shown safely whatever it holds.

#include <string>

#include "automation/clock_board.h"

namespace j4::automation {

// The timecode status is shown only in Timecode mode (common/clock_text.h).
// Several lines, one value each, for `j4ctl status`.
std::string statusReport(bool connected, const ClockValues& clock);
// One line for `j4ctl status --watch`.
std::string statusLine(bool connected, const ClockValues& clock);

}  // namespace j4::automation
