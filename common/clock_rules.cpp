#include "common/clock_rules.h"

namespace j4::common {

namespace {
// The fields hold the numbers every interface carries; these name the ones the rules test.
constexpr int32_t INTERNAL = static_cast<int32_t>(ClockMode::Internal);
constexpr int32_t TIMECODE = static_cast<int32_t>(ClockMode::Timecode);
constexpr int32_t STOPPED = static_cast<int32_t>(ClockState::Stopped);
constexpr int32_t PLAYING = static_cast<int32_t>(ClockState::Playing);
constexpr int32_t RECORDING = static_cast<int32_t>(ClockState::Recording);
constexpr int32_t NO_TIMECODE = static_cast<int32_t>(TimecodeStatus::None);
constexpr int32_t RECEIVING = static_cast<int32_t>(TimecodeStatus::Receiving);
constexpr int32_t LOST_FREE_RUNNING = static_cast<int32_t>(TimecodeStatus::LostFreeRunning);
}  // namespace

static_assert(frameOffsets<FRAMES_PER_SECOND>() == FRAME_OFFSETS,
              "the clock's steps and the displayed frames share one division of the second");

bool ClockRules::running() const {
    return state == PLAYING || state == RECORDING;
}

ClockReading ClockRules::reading() const {
    ClockReading r;
    r.time = time;
    r.mode = static_cast<ClockMode>(mode);
    r.state = static_cast<ClockState>(state);
    r.timecode = static_cast<TimecodeStatus>(timecodeStatus);
    return r;
}

void ClockRules::changeState(int32_t newState) {
    locked = false;
    freeRunCount = 0;
    state = newState;
    timecodeStatus = NO_TIMECODE;
    if (newState == STOPPED) {
        stopTime = NO_TIME;
        automationStopTime = NO_TIME;
    } else if (mode == TIMECODE) {
        time = 0;
    }
}

bool ClockRules::setState(int32_t newState) {
    if (!isClockState(newState)) return false;
    changeState(newState);
    return true;
}

bool ClockRules::setMode(int32_t newMode) {
    if (!isClockMode(newMode)) return false;
    mode = newMode;
    changeState(state);
    return true;
}

bool ClockRules::setTime(ShowTime newTime, ShowTime newStopTime) {
    if (newTime >= MS_PER_DAY) return false;
    if (newTime >= 0) time = newTime;
    stopTime = newStopTime < 0 ? NO_TIME : newStopTime;
    return true;
}

void ClockRules::setAutomationStop(ShowTime newStopTime) {
    automationStopTime = newStopTime < 0 ? NO_TIME : newStopTime;
}

void ClockRules::noteTimecode(bool present) {
    if (timecodeStatus == LOST_FREE_RUNNING) return;
    timecodeStatus = present ? RECEIVING : NO_TIMECODE;
}

void ClockRules::addToTime(int32_t ms) {
    // The clock is a day long: it wraps at midnight, keeping the part of the step that
    // lies beyond, instead of leaving the range every reader of show time relies on.
    time += ms;
    if (time >= MS_PER_DAY) time -= MS_PER_DAY;
}

void ClockRules::stepFrame() {
    if (++frameIndex >= FRAMES_PER_SECOND) frameIndex = 0;
    addToTime(FRAME_STEPS[frameIndex]);
}

void ClockRules::takeTimecode(int64_t timeOfDay, int32_t frameInSecond) {
    locked = true;
    freeRunCount = 0;
    // An index the step table does not have would be read out of bounds at the next step.
    frameIndex = frameInSecond >= 0 && frameInSecond < FRAMES_PER_SECOND ? frameInSecond : 0;
    time = static_cast<ShowTime>((timeOfDay < 0 ? 0 : timeOfDay) % MS_PER_DAY);
}

bool ClockRules::endAtStopTimes() {
    if (!running()) return false;
    const bool reached = (stopTime != NO_TIME && time >= stopTime) ||
                         (automationStopTime != NO_TIME && time >= automationStopTime);
    if (!reached) return false;
    changeState(STOPPED);
    return true;
}

bool ClockRules::internalFrame() {
    noteTimecode(mode == INTERNAL);
    if (!running() || mode == TIMECODE) return false;
    stepFrame();
    return endAtStopTimes();
}

}  // namespace j4::common
