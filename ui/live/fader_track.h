#pragma once
// The vertical fader column that the fader strip and both columns of the XY pad share:
// its rows (label, up arrow, track, down arrow), where the knob sits for a value, the
// value under the pointer, and the step of the arrows and keys.
//
// The knob is 32 rows high and travels the whole 150-row track, so a value moves the
// knob over 118 rows. Values are on a 0..max scale; every function clamps its result to
// that range and takes max below 1 as 1, so no input divides by zero or overflows.

#include <cstdint>

#include "common/level.h"

namespace j4::ui::live {

inline constexpr int LABEL_TOP = 0;
inline constexpr int UP_ARROW_TOP = 16;
inline constexpr int TRACK_TOP = 44;
inline constexpr int TRACK_BOTTOM = 194;
inline constexpr int DOWN_ARROW_BOTTOM = 222;
inline constexpr int KNOB_HEIGHT = 32;
inline constexpr int KNOB_TRAVEL = TRACK_BOTTOM - TRACK_TOP - KNOB_HEIGHT;  // 118
// Where a knob's bottom edge can be: at max it touches the track's top.
inline constexpr int KNOB_BOTTOM_HIGHEST = TRACK_TOP + KNOB_HEIGHT;  // 76
inline constexpr int KNOB_BOTTOM_LOWEST = TRACK_BOTTOM;
// The knob's centre, which the pointer holds while dragging, is this far above its bottom.
inline constexpr int KNOB_GRIP = KNOB_HEIGHT / 2;

// Repeat of a held arrow: the fader strip's and the XY pad's first delays differ.
inline constexpr int FADER_REPEAT_DELAY_MS = 250;
inline constexpr int XY_REPEAT_DELAY_MS = 500;
inline constexpr int REPEAT_PERIOD_MS = 50;
// A wheel message moves a fader by this many steps.
inline constexpr int WHEEL_STEPS = 3;

// max usable as a divisor.
constexpr common::Level validMax(common::Level max) {
    return max < 1 ? 1 : max;
}

// max × 0.0101 truncated, at least 1 (82 for 8192).
int stepFor(common::Level max);

// v clamped to 0..max.
common::Level clampLevel(int64_t v, common::Level max);

// The knob's bottom row for `value`.
int knobBottom(common::Level value, common::Level max);

// The value whose knob has its bottom at row `bottom` (clamped).
common::Level valueAtKnobBottom(int64_t bottom, common::Level max);

// The value when the pointer at row `y` holds the knob by its centre (clamped).
inline common::Level valueAtPointer(int y, common::Level max) {
    return valueAtKnobBottom(int64_t{y} + KNOB_GRIP, max);
}

}  // namespace j4::ui::live
