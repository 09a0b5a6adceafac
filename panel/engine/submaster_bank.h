#pragma once
// The four submaster buttons: each holds a console Cue for one of the console's aux
// submasters 0..3 and switches it between off and full. Levels are only ever 0 or 8192.
//
// Threads: called with the panel lock held (panel_engine.h); no lock of its own. An
// index outside 0..3 is ignored.

#include <array>
#include <cstdint>

#include "panel/engine/console_port.h"
#include "panel/engine/panel_units.h"

namespace j4::panel {

class SubmasterBank {
  public:
    explicit SubmasterBank(ConsolePort& console) : console_(console) {}

    void setCue(int i, int32_t cue);
    // Any level above 0 is full.
    void setLevel(int i, int32_t level);
    void toggle(int i);
    int32_t cue(int i) const { return valid(i) ? cues_[i] : 0; }
    int32_t level(int i) const { return valid(i) ? levels_[i] : 0; }
    // Cues and levels 0 without telling the console (new panel data was loaded).
    void resetAll();
    // After resetAll: the Cues read from the panel data, also without telling the console
    // (it keeps what its aux submasters had until the user switches one).
    void restoreCues(const std::array<int32_t, SUBMASTER_COUNT>& cues) { cues_ = cues; }

  private:
    static bool valid(int i) { return i >= 0 && i < SUBMASTER_COUNT; }

    ConsolePort& console_;
    std::array<int32_t, SUBMASTER_COUNT> cues_{};
    std::array<int32_t, SUBMASTER_COUNT> levels_{};
};

}  // namespace j4::panel
