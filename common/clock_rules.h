#pragma once
// The show clock's fields and the rules that change them, kept once for every clock
// the console runs on: the driver's (moved by the interface's status packets), the
// binding's software clock (no interface) and the hand-stepped clock of the tests and
// headless tools. What a state change does, how a frame moves the time, when a stop
// time ends playback and what the timecode status says are decided here, so the
// engine's tests run against the rules the product keeps.
//
// Plain data and logic, no lock and no allocation: the owner guards an instance with
// its own clock lock and calls in from whichever thread holds that lock. The setters
// check their arguments; a refused one changes nothing and returns false.

#include <array>
#include <cstdint>

#include "common/clock_fields.h"
#include "common/time_value.h"

namespace j4::common {

// Milliseconds of frame n within its second at N frames per second: round(n * 1000 / N).
template <int N>
constexpr std::array<int32_t, N> frameOffsets() {
    std::array<int32_t, N> out{};
    for (int n = 0; n < N; ++n) out[n] = (n * 2000 + N) / (2 * N);
    return out;
}

// Milliseconds from frame n to frame n + 1 (frame N being the next second's 0). Each
// table sums to 1000, so a second of frames moves the clock by exactly one second.
template <int N>
constexpr std::array<int32_t, N> frameSteps() {
    const auto off = frameOffsets<N>();
    std::array<int32_t, N> out{};
    for (int n = 0; n < N; ++n) out[n] = (n + 1 == N ? 1000 : off[n + 1]) - off[n];
    return out;
}

// The 33/34 ms steps of the clock's own 30 frames per second.
inline constexpr std::array<int32_t, FRAMES_PER_SECOND> FRAME_STEPS =
    frameSteps<FRAMES_PER_SECOND>();

class ClockRules {
  public:
    ShowTime time = 0;           // 0 <= time < MS_PER_DAY at all times
    int32_t mode = 0;            // a ClockMode
    int32_t state = 0;           // a ClockState
    int32_t timecodeStatus = 0;  // a TimecodeStatus
    ShowTime stopTime = NO_TIME;
    ShowTime automationStopTime = NO_TIME;
    // Frame of the current second: the next internal frame takes the step after it.
    int32_t frameIndex = 0;
    // Following received timecode: set when a timecode is taken, dropped by every state
    // change; frames run free since the last timecode while locked.
    bool locked = false;
    int32_t freeRunCount = 0;

    bool running() const;
    ClockReading reading() const;

    // A state change: the timecode lock and status go; stopping clears both stop times,
    // starting in Timecode mode starts from 0 (the timecode then says where it is).
    void changeState(int32_t newState);
    // The same after checking the value.
    [[nodiscard]] bool setState(int32_t newState);
    // A mode change applies the current state afresh.
    [[nodiscard]] bool setMode(int32_t newMode);
    // `newTime` below 0 keeps the time; a stop time below 0 means none. A time beyond
    // the day is refused whole.
    [[nodiscard]] bool setTime(ShowTime newTime, ShowTime newStopTime);
    void setAutomationStop(ShowTime newStopTime);

    // Whether this frame's status says timecode arrives; once running free after a loss
    // (LostFreeRunning) the status stays until the next state change.
    void noteTimecode(bool present);
    // Moves the time on, wrapping at midnight.
    void addToTime(int32_t ms);
    // One frame of the clock's own 30 per second: the next 33/34 ms step.
    void stepFrame();
    // The time a received timecode gives (ms, below 0 taken as 0, wrapped into the
    // day) and its frame within the second (0 when out of range); the clock is then
    // locked to timecode.
    void takeTimecode(int64_t timeOfDay, int32_t frameInSecond);
    // While running: when the time has reached the stop time or the automation stop
    // time, the clock stops (state 0, both stop times cleared). True when it stopped.
    bool endAtStopTimes();

    // One frame of a clock without an interface: while running outside Timecode mode
    // the time takes the next step (Timecode mode receives nothing and stands still).
    // The status says timecode is received in Internal mode, running or not, as its
    // own generator's; the interface reports it only while its generator runs. True
    // when a stop time ended playback.
    bool internalFrame();
};

}  // namespace j4::common
