#pragma once
// The panel's units. Levels, fade and crossfader positions are doubles on the console's
// level scale (0..8192, one percent = 81.92); a chaser's speed is its step time in
// ticks of 20 ms (2..500). The console takes whole numbers: a value is sent as the
// double plus 0.5, truncated.

#include <cmath>
#include <cstdint>

namespace j4::panel {

inline constexpr double FULL = 8192.0;
inline constexpr double PERCENT_STEP = 81.92;
inline constexpr double SPEED_FASTEST = 2.0;
inline constexpr double SPEED_SLOWEST = 500.0;
inline constexpr int TICK_MS = 20;

inline constexpr int CHASER_COUNT = 4;
inline constexpr int CROSSFADER_COUNT = 2;
inline constexpr int SUBMASTER_COUNT = 4;

// Automatic rates per tick: full travel in 1 s, 2 s and 3 s (Shift, Ctrl, Alt).
inline constexpr double LEVEL_RATES[3] = {163.84, 81.92, FULL / 150.0};
inline constexpr double SPEED_RATES[3] = {9.96, 4.98, (SPEED_SLOWEST - SPEED_FASTEST) / 150.0};
inline constexpr double RANDOM_AMOUNT_RATES[3] = {1.0 / 30.0, 1.0 / 15.0, 0.1};

// A value that is not a number counts as the low end, so nothing downstream ever sees one.
inline double clampTo(double v, double lo, double hi) {
    if (!(v >= lo)) return lo;
    return v > hi ? hi : v;
}
inline double clampLevel(double v) {
    return clampTo(v, 0.0, FULL);
}
inline double clampSpeed(double v) {
    return clampTo(v, SPEED_FASTEST, SPEED_SLOWEST);
}

// An automatic rate moves `value` once per tick; at either end of lo..hi the value stays
// there and the rate stops.
inline void applyRate(double& value, double& rate, double lo, double hi) {
    if (!std::isfinite(rate)) rate = 0;
    if (rate == 0) return;
    value += rate;
    if (value >= hi || value <= lo) {
        value = clampTo(value, lo, hi);
        rate = 0;
    }
}

// A step asked with stopRate while a rate runs only stops the rate (true then).
inline bool onlyStopsRate(bool stopRate, double& rate) {
    if (!stopRate || rate == 0) return false;
    rate = 0;
    return true;
}

// The whole number the console receives for a level.
inline int32_t consoleValue(double v) {
    return static_cast<int32_t>(clampLevel(v) + 0.5);
}

}  // namespace j4::panel
