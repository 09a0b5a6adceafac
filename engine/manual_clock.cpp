/*
 * Puts common::ClockRules behind the Clock interface so tests can drive time by hand. Every method
 * takes the one leaf lock. While the failing flag is set, the Clock interface methods return false
 * or nothing. advanceFrame and feedTimecode ignore that flag and keep moving the rules. The
 * lost-timecode switch and the timecode offset are only stored and read back here; the rules never
 * see them.
 */
#include "engine/manual_clock.h"

namespace j4::engine {

using common::ShowTime;

bool ManualClock::read(common::ClockReading& out) {
    std::lock_guard guard(lock_);
    if (failing_) return false;
    out = clock_.reading();
    return true;
}

bool ManualClock::setTime(ShowTime time, ShowTime stopTime) {
    std::lock_guard guard(lock_);
    if (failing_) return false;
    // Counted only after the failing check, whether or not the rules then accept the time, so a
    // test sees how many requests reached the rules.
    ++setTimeCalls_;
    return clock_.setTime(time, stopTime);
}

bool ManualClock::setState(common::ClockState state) {
    std::lock_guard guard(lock_);
    // The failing check short-circuits, so a failing clock leaves the rules untouched; the enum
    // goes to the rules as its integer value.
    return !failing_ && clock_.setState(static_cast<int32_t>(state));
}

bool ManualClock::setMode(common::ClockMode mode) {
    std::lock_guard guard(lock_);
    return !failing_ && clock_.setMode(static_cast<int32_t>(mode));
}

bool ManualClock::setAutomationStop(ShowTime stopTime) {
    std::lock_guard guard(lock_);
    if (failing_) return false;
    clock_.setAutomationStop(stopTime);
    return true;
}

bool ManualClock::setLostTimecodeSwitch(bool on) {
    std::lock_guard guard(lock_);
    if (failing_) return false;
    lostSwitch_ = on;
    return true;
}

std::optional<bool> ManualClock::lostTimecodeSwitch() {
    std::lock_guard guard(lock_);
    if (failing_) return std::nullopt;
    return lostSwitch_;
}

bool ManualClock::setTimecodeOffset(int32_t milliseconds) {
    std::lock_guard guard(lock_);
    if (failing_) return false;
    offset_ = milliseconds;
    return true;
}

std::optional<int32_t> ManualClock::timecodeOffset() {
    std::lock_guard guard(lock_);
    if (failing_) return std::nullopt;
    return offset_;
}

void ManualClock::advanceFrame() {
    std::lock_guard guard(lock_);
    // Not gated by the failing flag: frames still advance while the interface operations fail.
    clock_.internalFrame();
}

void ManualClock::advanceFrames(int count) {
    // Each frame takes and releases the lock on its own, so another thread may read a time between
    // frames.
    for (int i = 0; i < count; ++i) advanceFrame();
}

void ManualClock::feedTimecode(ShowTime time) {
    std::lock_guard guard(lock_);
    // Noted before the running check, so a stopped clock still records that timecode arrives
    // though its time stays put.
    clock_.noteTimecode(true);
    if (!clock_.running()) return;
    // The frame count comes from the same milliseconds, so time and frames agree.
    clock_.takeTimecode(time, common::TimeValue::fromMilliseconds(time).frames);
    // Checked after taking the time, so a timecode that reaches a stop time stops the clock on
    // this same call.
    clock_.endAtStopTimes();
}

void ManualClock::setFailing(bool failing) {
    std::lock_guard guard(lock_);
    failing_ = failing;
}

ShowTime ManualClock::stopTime() const {
    std::lock_guard guard(lock_);
    return clock_.stopTime;
}

ShowTime ManualClock::automationStopTime() const {
    std::lock_guard guard(lock_);
    return clock_.automationStopTime;
}

int ManualClock::setTimeCalls() const {
    std::lock_guard guard(lock_);
    return setTimeCalls_;
}

}  // namespace j4::engine
