#pragma once
// The texts of the panel's cue dialogs.
//
// Edit Cues: every run of the digits 0-9 is one Cue number, limited to 0..1000000;
// everything else (letters, commas, a minus sign) only separates numbers, so "12, 5a7 -3"
// gives 12, 5, 7, 3. The list is shown as the numbers separated by one space.
//
// Assign Cues: one unsigned number per field, 0 when the field is empty or not a number;
// limited to 0..1000000, and a number too large for a signed 32-bit Cue counts as below 0
// and becomes 0 (it is not taken as 1000000).
//
// No toolkit, no state; any thread.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace j4::panel::dialogs {

inline constexpr int32_t PANEL_CUE_MAX = 1000000;

[[nodiscard]] std::vector<int32_t> parseCueList(std::string_view text);
[[nodiscard]] std::string formatCueList(const std::vector<int32_t>& cues);
[[nodiscard]] int32_t parseAssignedCue(std::string_view text);

}  // namespace j4::panel::dialogs
