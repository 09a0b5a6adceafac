#pragma once
// A crossfader balancing a pair of chasers: crossfader q serves chasers 2q and 2q+1.
// While active, chaser 2q gets the share 8192 - position and chaser 2q+1 the share
// position; while inactive both play at their own level (share 8192) wherever the
// position stands.
//
// Threads: called with the panel lock held (panel_engine.h); no lock of its own.

#include <utility>

#include "panel/engine/panel_units.h"

namespace j4::panel {

class Crossfader {
  public:
    // stopRate: when an automatic rate runs, only stop it.
    void up(bool stopRate, int n) { adjust(stopRate, n * PERCENT_STEP); }
    void down(bool stopRate, int n) { adjust(stopRate, -n * PERCENT_STEP); }
    // Ignored while inactive (a controller must not move a crossfader nobody uses).
    void set(double v) {
        if (active_) position_ = clampLevel(v);
    }
    void full() { rate_ = 0, position_ = FULL; }
    void off() { rate_ = 0, position_ = 0; }
    void setRate(double r) { rate_ = std::isfinite(r) ? r : 0.0; }
    bool toggleActive() { return active_ = !active_; }
    bool active() const { return active_; }
    double position() const { return position_; }
    double rate() const { return rate_; }

    // One tick: applies the rate; the shares of chasers 2q and 2q+1.
    std::pair<double, double> tick();

  private:
    void adjust(bool stopRate, double delta);

    bool active_ = false;
    double position_ = 0;
    double rate_ = 0;
};

}  // namespace j4::panel
