#pragma once
// The console calls over the automation library: each call posts one command to the
// running console. Used under the panel lock (one thread at a time), as J4Automation
// requires. A post that does not reach the console (none running, queue full past the
// post time-out) reports false; the engine then sends the value again later.

#include "automation/j4_automation.h"
#include "panel/engine/console_port.h"

namespace j4::panel {

class AutomationPort final : public ConsolePort {
  public:
    explicit AutomationPort(automation::J4Automation& automation) : automation_(automation) {}

    bool setXCue(int32_t fader, int32_t cue) override;
    bool setYCue(int32_t fader, int32_t cue) override;
    bool setXLevel(int32_t fader, int32_t level) override;
    bool setYLevel(int32_t fader, int32_t level) override;
    bool setGrandmasterLevel(int32_t level) override;
    bool setAuxSubCue(int32_t auxsub, int32_t cue) override;
    bool setAuxSubLevel(int32_t auxsub, int32_t level) override;

  private:
    automation::J4Automation& automation_;
};

}  // namespace j4::panel
