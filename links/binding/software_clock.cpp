/*
 * Runs the show clock without hardware: a ClockRules guarded by lock_, advanced one internal frame
 * per tick, plus the settings the driver would otherwise hold (timecode offset, lost-timecode
 * switch, input base). start and stop, serialised by timerLock_, arm or disarm the frame timer and
 * publish or clear the semaphore pointer. tick and framesDue advance the rules under lock_ and
 * release the semaphore only after letting go of it. Every accessor takes lock_, so a reading from
 * another thread is never half-updated.
 */
#include "links/binding/software_clock.h"

#include <algorithm>
#include <cstdint>

namespace j4::links {

namespace {
// 1000/30 ms; the third of a nanosecond it lacks adds up to 36 microseconds an hour.
constexpr int64_t FRAME_NS = 1'000'000'000 / 30;
}  // namespace

SoftwareClock::~SoftwareClock() {
    // Disarms the timer and drops the semaphore before the members go away.
    stop();
}

bool SoftwareClock::start(platform::Semaphore& frames, bool manual) {
    std::lock_guard g(timerLock_);
    // Disarming first lets a repeated start replace a running timer. The semaphore is published
    // before arming, so the first expiry already finds it.
    timer_.disarm();
    frames_ = &frames;
    if (manual) return true;
    if (timer_.arm(FRAME_NS)) return true;
    // Clearing it on failure leaves the clock stopped, so framesDue refuses every later call.
    frames_ = nullptr;
    return false;
}

void SoftwareClock::stop() {
    std::lock_guard g(timerLock_);
    timer_.disarm();
    frames_ = nullptr;
}

void SoftwareClock::tick() {
    {
        std::lock_guard g(lock_);
        clock_.internalFrame();
    }
    // A manual tick advances the clock even when stopped (frames_ null) but then releases nothing.
    // The release happens after lock_ is dropped, keeping the lock a leaf.
    if (platform::Semaphore* frames = frames_.load()) frames->release(1);
}

bool SoftwareClock::framesDue(uint64_t due) {
    platform::Semaphore* frames = frames_.load();
    // frames_ is loaded once. If stop() clears it after this point, this call still finishes with
    // the old pointer.
    if (due == 0 || frames == nullptr) return false;
    {
        std::lock_guard g(lock_);
        for (uint64_t i = 0; i < due; ++i) clock_.internalFrame();
    }
    // The semaphore saturates at its maximum, as it does for any frame source.
    if (due > 1) frames->release(static_cast<int>(std::min<uint64_t>(due - 1, INT32_MAX)));
    return true;
}

common::ClockReading SoftwareClock::read() const {
    std::lock_guard g(lock_);
    return clock_.reading();
}

bool SoftwareClock::setTime(int32_t time, int32_t stopTime) {
    std::lock_guard g(lock_);
    return clock_.setTime(time, stopTime);
}

bool SoftwareClock::setAutomationStop(int32_t stopTime) {
    std::lock_guard g(lock_);
    clock_.setAutomationStop(stopTime);
    return true;
}

bool SoftwareClock::setState(int32_t state) {
    std::lock_guard g(lock_);
    return clock_.setState(state);
}

bool SoftwareClock::setMode(int32_t mode) {
    std::lock_guard g(lock_);
    return clock_.setMode(mode);
}

void SoftwareClock::setTimecodeOffset(int32_t offset) {
    std::lock_guard g(lock_);
    offset_ = offset;
}

int32_t SoftwareClock::timecodeOffset() const {
    std::lock_guard g(lock_);
    return offset_;
}

void SoftwareClock::setLostTimecodeSwitch(uint8_t value) {
    std::lock_guard g(lock_);
    lostSwitch_ = value;
}

uint8_t SoftwareClock::lostTimecodeSwitch() const {
    std::lock_guard g(lock_);
    return lostSwitch_;
}

bool SoftwareClock::setInputBase(int32_t channel) {
    // Only 1 to 512 is accepted, checked before locking; a refused channel leaves the stored base
    // as it was.
    if (channel < 1 || channel > 512) return false;
    std::lock_guard g(lock_);
    inputBase_ = channel;
    return true;
}

int32_t SoftwareClock::inputBase() const {
    std::lock_guard g(lock_);
    return inputBase_;
}

}  // namespace j4::links
