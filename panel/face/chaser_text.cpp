/*
 * Formats a chaser's step time as seconds and as beats per minute, and steps the indicator frame.
 */
#include "panel/face/chaser_text.h"

#include <cmath>
#include <cstdio>

#include "panel/engine/panel_units.h"

namespace j4::panel::face {

namespace {

std::string format(const char* pattern, double value) {
    char text[64];
    const int n = std::snprintf(text, sizeof text, pattern, value);
    // A negative snprintf result (an encoding error) gives an empty text. Longer output is cut at
    // 63 characters.
    return n < 0 ? std::string() : std::string(text);
}

constexpr double SECONDS_PER_TICK = TICK_MS / 1000.0;

}  // namespace

std::string speedSecondsText(double speed) {
    return format("%1.2fsec", speed * SECONDS_PER_TICK);
}

std::string speedBpmText(double speed) {
    const double seconds = speed * SECONDS_PER_TICK;
    // For example, a speed of 25 ticks gives 0.5 s and 120 bpm. A zero, negative or non-finite
    // time shows 0.
    const double bpm = seconds > 0 && std::isfinite(seconds) ? 60.0 / seconds : 0.0;
    return format("%1.0fbpm", bpm);
}

int IndicatorFrames::refresh(bool stepped) {
    // A step resets the frame to 1; otherwise the frame advances and stops at LAST.
    if (stepped)
        frame_ = FIRST;
    else if (frame_ < LAST)
        ++frame_;
    return frame_;
}

}  // namespace j4::panel::face
