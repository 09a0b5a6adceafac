#pragma once
// The percent texts of the live controls. Both never show "0" for a level above 0, so
// the operator can tell a faint level from none.

#include <string>

#include "common/cue_number.h"
#include "common/level.h"

namespace j4::ui::live {

// value × 100 ÷ max truncated; 1 when value is above 0 but that gives 0.
int faderPercent(common::Level value, common::Level max);
// "%d%%" of faderPercent: the fader strip's text under its down arrow.
std::string faderPercentText(common::Level value, common::Level max);

// level × 100 ÷ max rounded to the nearest integer; 1 when level is at least 1 but
// rounds to 0.
int roundedPercent(common::Level level, common::Level max);
// An XY status line: the Cue number and its layer's level, "%d - %d%%" (the text of
// string STR_XY_STATUS).
std::string xyStatusText(common::CueNumber cue, common::Level level, common::Level max);

}  // namespace j4::ui::live
