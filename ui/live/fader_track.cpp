#include "ui/live/fader_track.h"

#include <algorithm>

namespace j4::ui::live {

int stepFor(common::Level max) {
    // Floating point as the step was always computed, so odd maxima give the same step.
    const int step = static_cast<int>(validMax(max) * 0.0101);
    return std::max(step, 1);
}

common::Level clampLevel(int64_t v, common::Level max) {
    return static_cast<common::Level>(std::clamp<int64_t>(v, 0, validMax(max)));
}

int knobBottom(common::Level value, common::Level max) {
    const int64_t v = clampLevel(value, max);
    return TRACK_BOTTOM - static_cast<int>(KNOB_TRAVEL * v / validMax(max));
}

common::Level valueAtKnobBottom(int64_t bottom, common::Level max) {
    // Division truncates toward zero; a pointer below the track gives a negative value,
    // which the clamp turns into 0.
    return clampLevel((TRACK_BOTTOM - bottom) * validMax(max) / KNOB_TRAVEL, max);
}

}  // namespace j4::ui::live
