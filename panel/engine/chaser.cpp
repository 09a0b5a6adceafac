#include "panel/engine/chaser.h"

#include <cmath>
#include <utility>

namespace j4::panel {

namespace {
// A fade closer than 0.05 % of full scale to an end has reached it.
constexpr double END_TOLERANCE = 4.096;
}  // namespace

void Chaser::adjustLevel(bool stopRate, double delta) {
    if (!onlyStopsRate(stopRate, levelRate_)) level_ = clampLevel(level_ + delta);
}

void Chaser::adjustSpeed(bool stopRate, double delta) {
    if (!onlyStopsRate(stopRate, speedRate_)) speed_ = clampSpeed(speed_ + delta);
}

void Chaser::levelUp(bool stopRate, int n) {
    adjustLevel(stopRate, n * PERCENT_STEP);
}
void Chaser::levelDown(bool stopRate, int n) {
    adjustLevel(stopRate, -n * PERCENT_STEP);
}

void Chaser::setLevel(double v) {
    level_ = clampLevel(v);
    // A chaser without Cues sends nothing.
    if (!cues_.empty()) sendLevels();
}

void Chaser::levelFull() {
    levelRate_ = 0;
    level_ = FULL;
}

void Chaser::levelOff() {
    levelRate_ = 0;
    level_ = 0;
}

// Faster is a shorter step time.
void Chaser::speedFaster(bool stopRate, int n) {
    adjustSpeed(stopRate, -n);
}
void Chaser::speedSlower(bool stopRate, int n) {
    adjustSpeed(stopRate, n);
}
void Chaser::setSpeed(double v) {
    speed_ = clampSpeed(v);
}

void Chaser::speedFastest() {
    speedRate_ = 0;
    speed_ = SPEED_FASTEST;
}

void Chaser::speedSlowest() {
    speedRate_ = 0;
    speed_ = SPEED_SLOWEST;
}

void Chaser::toggleFade() {
    pendingFade_ = !pendingFade_;
    if (mode_ == ChaserMode::Stop) {
        fade_ = pendingFade_;
        fadePosition_ = liveEnd();
    }
}

void Chaser::setFade(bool on, bool now) {
    pendingFade_ = on;
    if (now || mode_ == ChaserMode::Stop) fade_ = on;
}

void Chaser::setMode(ChaserMode m) {
    const int count = static_cast<int>(cues_.size());
    if (m == ChaserMode::Stop) {
        // Without fade the live Cue shows at full at once; a fade in progress freezes.
        if (!fade_) fadePosition_ = liveEnd();
    } else if (m == ChaserMode::Forward && !forward_) {
        // The fade that ran toward the previous Cue runs back to it instead.
        if (fade_) {
            if (count >= 2) step_ = step_ + 1 >= count ? 0 : step_ + 1;
            fadeDirection_ = -fadeDirection_;
        }
        forward_ = true;
    } else if (m == ChaserMode::Reverse && forward_) {
        if (fade_) {
            if (count >= 2) step_ = step_ <= 0 ? count - 1 : step_ - 1;
            fadeDirection_ = -fadeDirection_;
        }
        forward_ = false;
    }
    mode_ = m;
}

void Chaser::restart() {
    restartFor(StepCause::User);
}

void Chaser::restartFor(StepCause cause) {
    if (cues_.empty()) return;
    skipNextStep_ = false;
    fadePosition_ = liveEnd();  // the running fade is finished at once
    advance(cause);
    sendLevels();
    // Stopped with fade on: exactly one fade runs to its end, then the chaser waits.
    if (mode_ == ChaserMode::Stop && fade_) skipNextStep_ = true;
}

void Chaser::tap(uint32_t nowMs) {
    // Unsigned difference: a millisecond count that wraps still measures correctly.
    const uint32_t interval = nowMs - lastTapTime_;
    if (haveTap_ && interval > 0 && interval < TAP_WINDOW_MS)
        speed_ = clampSpeed(std::trunc(interval * 0.05 + 0.5));
    // A first tap, or one after a long pause, starts a new measurement.
    haveTap_ = true;
    lastTapTime_ = nowMs;
}

void Chaser::beat(uint32_t nowMs) {
    if (!bpmLock_ || mode_ == ChaserMode::Stop) return;
    const uint32_t interval = nowMs - lastBeatTime_;
    // The first beat has nothing to measure against: it steps at the present speed.
    if (haveBeat_) speed_ = clampSpeed(interval * 0.05);
    haveBeat_ = true;
    lastBeatTime_ = nowMs;
    restartFor(StepCause::Beat);
}

void Chaser::setCues(std::vector<int32_t> cues) {
    cues_ = std::move(cues);
    step_ = -1;
    cuesChanged_ = true;
    if (cues_.empty()) {
        console_.setYCue(index_, 0);
        console_.setXCue(index_, 0);
        fadePosition_ = 0;
        sendLevels();
    }
}

ChaserDisplayState Chaser::takeDisplayState() {
    ChaserDisplayState s;
    s.level = level_;
    s.fadePosition = fadePosition_;
    s.fadeDirection = fadeDirection_;
    s.speed = speed_;
    s.bpmLock = bpmLock_;
    s.fade = fade_;
    s.pendingFade = pendingFade_;
    s.once = once_;
    s.mode = mode_;
    s.forward = forward_;
    s.step = step_;
    s.cuesChanged = std::exchange(cuesChanged_, false);
    s.stepped = std::exchange(stepped_, false);
    return s;
}

void Chaser::tick(double crossfaderLevel) {
    crossfaderLevel_ = clampLevel(crossfaderLevel);
    applyRate(level_, levelRate_, 0, FULL);
    applyRate(speed_, speedRate_, SPEED_FASTEST, SPEED_SLOWEST);
    if (cues_.empty()) return;
    if (skipNextStep_ || mode_ != ChaserMode::Stop) advance(StepCause::Timer);
    sendLevels();
}

void Chaser::advance(StepCause cause) {
    fadePosition_ += FULL / speed_ * fadeDirection_;
    bool reached = false;
    if (fadePosition_ >= FULL - END_TOLERANCE) {
        fadePosition_ = FULL;
        reached = true;
    } else if (fadePosition_ <= END_TOLERANCE) {
        fadePosition_ = 0;
        reached = true;
    }
    if (!reached) return;
    // A beat-locked chaser never steps on its own timer; it only ends a single fade.
    if (cause == StepCause::Timer && bpmLock_ && !skipNextStep_) return;
    // Once ends the stepping on the timer and on beats; the Step button still steps,
    // wrapping to the first Cue.
    if (cause != StepCause::User && onceHolds()) return;
    fade_ = pendingFade_;
    nextCue();
}

bool Chaser::onceHolds() const {
    if (!once_ || step_ == -1) return false;
    const int last = static_cast<int>(cues_.size()) - 1;
    if (forward_ ? step_ != last : step_ != 0) return false;
    return !fade_ || fadePosition_ == liveEnd();
}

void Chaser::nextCue() {
    if (skipNextStep_) {
        skipNextStep_ = false;  // the single fade of a stopped chaser has ended
        return;
    }
    const int count = static_cast<int>(cues_.size());
    if (count == 1) {
        step_ = 0;
    } else if (forward_) {
        if (step_ < 0 || step_ >= count) {
            step_ = 0;
        } else if (step_ < count - 1) {
            ++step_;
        } else if (mode_ == ChaserMode::Bally) {
            forward_ = false;
            step_ = count - 2;
        } else {
            step_ = 0;
        }
    } else {
        if (step_ < 0 || step_ >= count) {
            step_ = count - 1;
        } else if (step_ > 0) {
            --step_;
        } else if (mode_ == ChaserMode::Bally) {
            forward_ = true;
            step_ = 1;
        } else {
            step_ = count - 1;
        }
    }
    // The Cue always goes into the fader that is not live.
    if (fadeDirection_ > 0)
        console_.setYCue(index_, cues_[step_]);
    else
        console_.setXCue(index_, cues_[step_]);
    fadeDirection_ = fadeDirection_ > 0 ? -1.0 : 1.0;
    stepped_ = true;
}

void Chaser::sendLevels() {
    const double a = fade_ ? fadePosition_ : liveEnd();
    const double share = level_ / FULL * crossfaderLevel_ / FULL;
    const int32_t x = consoleValue(a * share);
    const int32_t y = consoleValue((FULL - a) * share);
    // Only changes travel; a level the console did not take is tried again next time.
    if (x != sentX_ && console_.setXLevel(index_, x)) sentX_ = x;
    if (y != sentY_ && console_.setYLevel(index_, y)) sentY_ = y;
}

}  // namespace j4::panel
