/*
 * Turns a level on a 0..max scale into the fader strip's truncated percent and the XY pad's
 * rounded percent, both using the track's clamp and its guard against a max below 1.
 */
#include "ui/live/level_text.h"

#include <cstdint>

#include "ui/live/fader_track.h"

namespace j4::ui::live {

int faderPercent(common::Level value, common::Level max) {
    const int64_t v = clampLevel(value, max);
    const int percent = static_cast<int>(v * 100 / validMax(max));
    return percent == 0 && v > 0 ? 1 : percent;
}

std::string faderPercentText(common::Level value, common::Level max) {
    return std::to_string(faderPercent(value, max)) + "%";
}

int roundedPercent(common::Level level, common::Level max) {
    const int64_t v = clampLevel(level, max);
    // (v × 100 ÷ max + 0.5) truncated, in integers: (200 v + max) ÷ 2 max.
    const int percent = static_cast<int>((200 * v + validMax(max)) / (2 * int64_t{validMax(max)}));
    // With max 8192, level 40 gives 16192 ÷ 16384 = 0, so the floor of 1 applies; level 41 gives
    // exactly 1.
    return percent == 0 && v >= 1 ? 1 : percent;
}

std::string xyStatusText(common::CueNumber cue, common::Level level, common::Level max) {
    return std::to_string(cue) + " - " + std::to_string(roundedPercent(level, max)) + "%";
}

}  // namespace j4::ui::live
