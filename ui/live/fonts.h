#pragma once
// Text sizes of the live controls in pixels. The family is the painter's choice (a plain
// sans-serif); only sizes and weights are fixed so the texts fit their rows.

namespace j4::ui::live {

struct TextStyle {
    int pixelSize;
    bool bold;
};

inline constexpr TextStyle LABEL_TEXT{15, false};          // "GM", submaster numbers, "X", "Y"
inline constexpr TextStyle PERCENT_TEXT{14, false};        // a fader's percent
inline constexpr TextStyle BUMP_TEXT{16, true};            // the Cue number on a bump button
inline constexpr TextStyle CUE_NAME_TEXT{15, false};       // the line under the bump button
inline constexpr TextStyle STATUS_TEXT{11, false};         // XY status lines (13 rows each)
inline constexpr TextStyle CURRENT_STATUS_TEXT{11, true};  // the current Event List's line
inline constexpr TextStyle MODE_LABEL_TEXT{11, false};     // "Flash", "Latch", "Solo"

}  // namespace j4::ui::live
