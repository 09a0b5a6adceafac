#pragma once
// The console's own show clock when no interface is attached: the shared clock rules
// (common::ClockRules), advanced 30 times a second. Frames fall due at absolute
// deadlines n * 1000/30 ms from the start, so the clock keeps real time however late a
// frame runs (a fixed 33 ms period would run 1% fast, 36 s an hour). In Timecode mode
// it stands still: there is no timecode.
//
// No thread of its own: the engine thread waits on frameTicks() beside the frame
// semaphore. Taking it advances the clock by every frame that fell due since the last
// take and counts as the first of those frames; the others are released to the frame
// semaphore, so a late engine runs one tick per frame as with the semaphore alone. One
// wake-up a frame instead of a timer thread's wake-up, its semaphore release and the
// engine's wake-up after it.
//
// The emulation lock guards the fields; it is a leaf. The semaphore is released
// outside it. Tests call tick() by hand instead of arming the timer (manual start).

#include <atomic>
#include <cstdint>
#include <mutex>

#include "common/clock_fields.h"
#include "common/clock_rules.h"
#include "platform/frame_timer.h"
#include "platform/semaphore.h"

namespace j4::links {

class SoftwareClock {
  public:
    SoftwareClock() = default;
    ~SoftwareClock();
    SoftwareClock(const SoftwareClock&) = delete;
    SoftwareClock& operator=(const SoftwareClock&) = delete;

    // Keeps the semaphore and arms the frame timer (unless `manual`: then only tick()
    // advances). False when the timer cannot be armed.
    bool start(platform::Semaphore& frames, bool manual = false);
    // Disarms the timer and forgets the semaphore: frameTicks() is taken no more.
    void stop();
    // One frame by hand: advances the clock and releases the semaphore by one.
    void tick();
    // What the engine thread waits on beside the frame semaphore (see above).
    platform::Waitable& frameTicks() { return ticks_; }
    // `due` frames fell due: the clock advances by each and the semaphore is released
    // by all but one. False (nothing changes) when none did or the clock is stopped.
    bool framesDue(uint64_t due);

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

    // The timer as the engine thread sees it: taking it takes the frames that fell due.
    class FrameTicks final : public platform::Waitable {
      public:
        explicit FrameTicks(SoftwareClock& clock) : clock_(clock) {}
        int fd() const override { return clock_.timer_.fd(); }
        bool tryAcquire() override { return clock_.framesDue(clock_.timer_.take()); }

      private:
        SoftwareClock& clock_;
    };

    std::mutex timerLock_;  // start/stop
    platform::FrameTimer timer_;
    FrameTicks ticks_{*this};
    // Read by the engine thread (or a test ticking by hand while the console shuts down)
    // and cleared by stop(); the semaphore itself outlives the clock's use of it.
    std::atomic<platform::Semaphore*> frames_{nullptr};
};

}  // namespace j4::links
