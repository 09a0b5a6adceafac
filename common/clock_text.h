#pragma once
// The words for the show clock's fields, shared by the console's status line and the
// automation client. Values may come from a shared block any process of the user can
// write, so every function shows any value safely.

#include <cstdint>
#include <string>

namespace j4::common {

// "00:01:30:15"; "--:--:--:--" for -1 (no time); "invalid (N)" outside a day.
std::string clockTimeText(int32_t ms);
// "Internal", "Timecode", "Step", else "unknown (N)".
std::string clockModeText(int32_t mode);
// "stopped", "playing", "recording", else "unknown (N)".
std::string clockStateText(int32_t state);
// "none", "receiving", "lost, running free", else "unknown (N)".
std::string timecodeStatusText(int32_t status);

// The timecode status says something only in Timecode mode: in the other modes the
// clock's field is not about timecode (the software clock keeps 1 there), so it is
// shown as "-" instead of a "receiving" nobody is sending.
std::string timecodeStatusText(int32_t mode, int32_t status);

}  // namespace j4::common
