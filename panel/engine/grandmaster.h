#pragma once
// The panel's grandmaster: a level the console's grand master follows. Every change
// sends SetGrandmasterLevel (Up and Down also at a limit, so a controller held at the end
// re-asserts it); a call that only stops the running rate sends nothing, and neither
// does a tick without a rate.
//
// Threads: called with the panel lock held (panel_engine.h); no lock of its own.

#include "panel/engine/console_port.h"
#include "panel/engine/panel_units.h"

namespace j4::panel {

class Grandmaster {
  public:
    explicit Grandmaster(ConsolePort& console) : console_(console) {}

    void up(bool stopRate, int n) { adjust(stopRate, n * PERCENT_STEP); }
    void down(bool stopRate, int n) { adjust(stopRate, -n * PERCENT_STEP); }
    void set(double v);
    void full();
    void off();
    void setRate(double r) { rate_ = std::isfinite(r) ? r : 0.0; }
    double level() const { return level_; }
    double rate() const { return rate_; }

    void tick();

  private:
    void adjust(bool stopRate, double delta);
    void send() { console_.setGrandmasterLevel(consoleValue(level_)); }

    ConsolePort& console_;
    double level_ = FULL;
    double rate_ = 0;
};

}  // namespace j4::panel
