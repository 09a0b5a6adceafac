/*
 * Forwards each AutomationPort call to the automation library's exported functions. The wake-up
 * event is registered through a callback that the library invokes with the event as its context.
 */
#include "console/automation_port.h"

#include "automation/console_exports.h"
#include "platform/event.h"

namespace j4::console {

namespace {

// The library hands back the context pointer given to AutoDllSetEvent, which is always a
// platform::Event here.
void setEventFromLibrary(void* event) {
    static_cast<platform::Event*>(event)->set();
}

}  // namespace

int LibraryAutomationPort::setEvent(platform::Event* event) {
    // A null event clears both the callback and its context.
    return event != nullptr ? AutoDllSetEvent(&setEventFromLibrary, event)
                            : AutoDllSetEvent(nullptr, nullptr);
}

int LibraryAutomationPort::getCommand(J4AutoCommand& command) {
    return AutoDllGetCommand(&command);
}

void LibraryAutomationPort::commandDone() {
    AutoDllCommandDone();
}

// The clock's mode, state and timecode enums are passed as 32-bit integers.
void LibraryAutomationPort::setTime(const common::ClockReading& r) {
    AutoDllSetTime(r.time, static_cast<int32_t>(r.mode), static_cast<int32_t>(r.state),
                   static_cast<int32_t>(r.timecode));
}

}  // namespace j4::console
