#pragma once
// The console's own show clock when no interface is attached: the shared clock rules
// (common::ClockRules), advanced 30 times a second by a timer thread that releases the
// frame semaphore. Ticks fall due at absolute deadlines n * 1000/30 ms from the start,
// so the clock keeps real time however late a tick runs (a fixed 33 ms period would
// run 1% fast, 36 s an hour). In Timecode mode it stands still: there is no timecode.
//
// The emulation lock guards the fields; it is a leaf. The semaphore is released
// outside it. Tests call tick() by hand instead of starting the timer.

#include <atomic>
#include <cstdint>
#include <mutex>

#include "common/clock_fields.h"
#include "common/clock_rules.h"
#include "platform/periodic_timer.h"
#include "platform/semaphore.h"

namespace j4::links {

class SoftwareClock {
  public:
    SoftwareClock() = default;
    ~SoftwareClock();
    SoftwareClock(const SoftwareClock&) = delete;
    SoftwareClock& operator=(const SoftwareClock&) = delete;

    // Stops a running timer, keeps the semaphore and starts ticking (unless `manual`:
    // then only tick() advances). False when the timer cannot be started.
    bool start(platform::Semaphore& frames, bool manual = false);
    // No tick runs after it returns; the semaphore is forgotten.
    void stop();
    // One frame: advances the clock and releases the semaphore by one.
    void tick();

    common::ClockReading read() const;
    // `time` below 0 keeps the time; false (nothing changes) for a time beyond the day.
    bool setTime(int32_t time, int32_t stopTime);
    bool setAutomationStop(int32_t stopTime);
    // False (nothing changes) for a value out of range. A mode change applies the
    // current state afresh, as a state change would.
    bool setState(int32_t state);
    bool setMode(int32_t mode);
    void setTimecodeOffset(int32_t offset);
    int32_t timecodeOffset() const;
    void setLostTimecodeSwitch(uint8_t value);
    uint8_t lostTimecodeSwitch() const;
    bool setInputBase(int32_t channel);
    int32_t inputBase() const;

  private:
    mutable std::mutex lock_;
    common::ClockRules clock_;
    int32_t offset_ = 0;
    uint8_t lostSwitch_ = 0;
    int32_t inputBase_ = 1;

    std::mutex timerLock_;  // start/stop
    platform::PeriodicTimer timer_;
    // Read by tick() (the timer thread, or a test ticking by hand while the console shuts
    // down) and cleared by stop(); the semaphore itself outlives the clock's use of it.
    std::atomic<platform::Semaphore*> frames_{nullptr};
};

}  // namespace j4::links
