/*
 * Forwards each ConsolePort call to the matching automation call and reduces the library's post
 * result to yes or no. Posted or Executed counts as taken; every other result counts as not taken,
 * and the engine sends that value again later.
 */
#include "panel/engine/automation_port.h"

namespace j4::panel {

namespace {
// A command that was only queued and one already carried out both count as accepted.
bool taken(automation::PostResult r) {
    return r == automation::PostResult::Posted || r == automation::PostResult::Executed;
}
}  // namespace

bool AutomationPort::setXCue(int32_t fader, int32_t cue) {
    return taken(automation_.SetXCue(fader, cue));
}
bool AutomationPort::setYCue(int32_t fader, int32_t cue) {
    return taken(automation_.SetYCue(fader, cue));
}
bool AutomationPort::setXLevel(int32_t fader, int32_t level) {
    return taken(automation_.SetXLevel(fader, level));
}
bool AutomationPort::setYLevel(int32_t fader, int32_t level) {
    return taken(automation_.SetYLevel(fader, level));
}
bool AutomationPort::setGrandmasterLevel(int32_t level) {
    return taken(automation_.SetGrandmasterLevel(level));
}
bool AutomationPort::setAuxSubCue(int32_t auxsub, int32_t cue) {
    return taken(automation_.SetAuxSubCue(auxsub, cue));
}
bool AutomationPort::setAuxSubLevel(int32_t auxsub, int32_t level) {
    return taken(automation_.SetAuxSubLevel(auxsub, level));
}

}  // namespace j4::panel
