#pragma once
// One of the panel's four chasers: it steps through a list of console Cues on its own
// pair of console faders (X and Y fader `index`), loading the next Cue into the fader
// that is not live and crossfading (or cutting) between the two, on its speed timer or
// on beats.
//
// Threads: none of its own. The panel engine calls every operation with the panel lock
// held (see panel_engine.h); the chaser takes no lock. Console calls go through the
// ConsolePort while that lock is held.
//
// Values stay in range: level 0..8192 and speed 2..500 ticks whatever a caller passes
// (a value that is not a number counts as the low end), so the stepping arithmetic
// never divides by zero.

#include <cstdint>
#include <vector>

#include "panel/engine/console_port.h"
#include "panel/engine/panel_units.h"

namespace j4::panel {

enum class ChaserMode : int32_t { Stop = 0, Forward = 1, Reverse = 2, Bally = 3 };

// What the display shows of a chaser; cuesChanged and stepped are read and cleared.
struct ChaserDisplayState {
    double level = FULL;
    double fadePosition = 0;
    double fadeDirection = 1;
    double speed = SPEED_SLOWEST;
    bool bpmLock = false;
    bool fade = false;
    bool pendingFade = false;
    bool once = false;
    ChaserMode mode = ChaserMode::Stop;
    bool forward = true;
    int step = -1;
    bool cuesChanged = false;
    bool stepped = false;
};

class Chaser {
  public:
    // Taps or beats further apart than this start a new measurement.
    static constexpr uint32_t TAP_WINDOW_MS = 5000;

    Chaser(int index, ConsolePort& console) : index_(index), console_(console) {}

    int index() const { return index_; }

    // stopRate: when an automatic rate runs, only stop it.
    void levelUp(bool stopRate, int n);
    void levelDown(bool stopRate, int n);
    void setLevel(double v);  // and sends the levels at once
    void levelFull();
    void levelOff();
    void speedFaster(bool stopRate, int n);
    void speedSlower(bool stopRate, int n);
    void setSpeed(double v);
    void speedFastest();
    void speedSlowest();
    void setLevelRate(double r) { levelRate_ = r; }
    void setSpeedRate(double r) { speedRate_ = r; }

    void toggleFade();
    void toggleOnce() { once_ = !once_; }
    void toggleBpmLock() { bpmLock_ = !bpmLock_; }
    void setMode(ChaserMode m);
    // The Step button: finishes a running fade at once and steps to the next Cue.
    void restart();
    // `nowMs`: a millisecond count that only moves forward (wrapping is allowed).
    void tap(uint32_t nowMs);
    void beat(uint32_t nowMs);
    void setCues(std::vector<int32_t> cues);
    const std::vector<int32_t>& cues() const { return cues_; }
    ChaserDisplayState takeDisplayState();

    // What a recalled Sequence sets directly.
    void setOnce(bool on) { once_ = on; }
    void setBpmLock(bool on) { bpmLock_ = on; }
    // Sets the Fade setting; with `now` (or while stopped) it also takes effect at once.
    void setFade(bool on, bool now);

    double level() const { return level_; }
    double speed() const { return speed_; }
    bool fade() const { return fade_; }
    bool pendingFade() const { return pendingFade_; }
    bool once() const { return once_; }
    bool bpmLock() const { return bpmLock_; }
    ChaserMode mode() const { return mode_; }
    double levelRate() const { return levelRate_; }
    double speedRate() const { return speedRate_; }

    // One 20 ms tick with the share its crossfader gives it.
    void tick(double crossfaderLevel);

  private:
    double liveEnd() const { return fadeDirection_ > 0 ? FULL : 0.0; }
    // How a step comes about: the speed timer, a beat, or the user's Step button. Once
    // stops the first two at the end of the list; the user's Step still steps.
    enum class StepCause { Timer, Beat, User };
    void advance(StepCause cause);
    void restartFor(StepCause cause);
    bool onceHolds() const;
    void nextCue();
    void sendLevels();
    void adjustLevel(bool stopRate, double delta);
    void adjustSpeed(bool stopRate, double delta);

    const int index_;
    ConsolePort& console_;
    std::vector<int32_t> cues_;
    int step_ = -1;
    int32_t sentX_ = -1;  // the levels the console has; -1: none yet
    int32_t sentY_ = -1;
    double fadePosition_ = 0;
    double fadeDirection_ = 1;
    ChaserMode mode_ = ChaserMode::Stop;
    bool forward_ = true;
    double level_ = FULL;
    double speed_ = SPEED_SLOWEST;
    double levelRate_ = 0;
    double speedRate_ = 0;
    bool fade_ = false;
    bool pendingFade_ = false;
    bool once_ = false;
    bool bpmLock_ = false;
    double crossfaderLevel_ = FULL;
    bool haveTap_ = false;
    uint32_t lastTapTime_ = 0;
    bool haveBeat_ = false;
    uint32_t lastBeatTime_ = 0;
    bool skipNextStep_ = false;
    bool cuesChanged_ = false;
    bool stepped_ = false;
};

}  // namespace j4::panel
