/*
 * Turns the clock's raw integer fields into text: each enumerated field takes its word by index
 * from a list, anything outside the list reads "unknown (N)", and a time is checked for NO_TIME
 * and the day's range before it is formatted.
 */
#include "common/clock_text.h"

#include <initializer_list>

#include "common/clock_fields.h"
#include "common/time_value.h"

namespace j4::common {

namespace {

std::string named(int32_t value, std::initializer_list<const char*> names) {
    // The sign is tested before the size_t cast, so a negative value cannot wrap into a huge
    // index; a state of 3 against the three state names gives "unknown (3)".
    if (value >= 0 && static_cast<size_t>(value) < names.size()) return names.begin()[value];
    return "unknown (" + std::to_string(value) + ")";
}

}  // namespace

std::string clockTimeText(int32_t ms) {
    if (ms == NO_TIME) return "--:--:--:--";
    if (ms < 0 || ms >= MS_PER_DAY) return "invalid (" + std::to_string(ms) + ")";
    return TimeValue::fromMilliseconds(ms).longText();
}

std::string clockModeText(int32_t mode) {
    return named(mode, {"Internal", "Timecode", "Step"});
}

std::string clockStateText(int32_t state) {
    return named(state, {"stopped", "playing", "recording"});
}

std::string timecodeStatusText(int32_t status) {
    return named(status, {"none", "receiving", "lost, running free"});
}

std::string timecodeStatusText(int32_t mode, int32_t status) {
    return mode == static_cast<int32_t>(ClockMode::Timecode) ? timecodeStatusText(status) : "-";
}

}  // namespace j4::common
