/*
 * Builds the status line in two steps. readConsoleStatus takes a snapshot from the engine, and
 * statusLineText only formats that snapshot without touching the engine.
 */
#include "console/headless/status_line.h"

#include "common/clock_text.h"
#include "engine/engine.h"

namespace j4::console {

ConsoleStatus readConsoleStatus(engine::Engine& engine) {
    ConsoleStatus s;
    // When the clock cannot be read, clockRead stays false, s.clock keeps its default, and the
    // text shows the unavailable form.
    s.clockRead = engine.clock().read(s.clock);
    // A missing list leaves its slot at the array's zero, so each list still gets a number.
    for (int k = 0; k < common::EVENT_LIST_COUNT; ++k)
        if (const engine::EventList* list = engine.eventLists().list(k))
            s.currentEvents[k] = list->markers().current;
    return s;
}

std::string statusLineText(const ConsoleStatus& s) {
    std::string line;
    if (s.clockRead) {
        const auto mode = static_cast<int32_t>(s.clock.mode);
        // A negative time is shown as zero.
        line = common::clockTimeText(s.clock.time >= 0 ? s.clock.time : 0);
        line += "  ";
        line += common::clockModeText(mode);
        line += "  ";
        line += common::clockStateText(static_cast<int32_t>(s.clock.state));
        line += "  timecode ";
        line += common::timecodeStatusText(mode, static_cast<int32_t>(s.clock.timecode));
    } else {
        line = "--:--:--:--  clock unavailable";
    }
    line += "  events";
    // One number per Event List in index order, as in the header's example " 3 0 0 0".
    for (const int32_t e : s.currentEvents) line += " " + std::to_string(e);
    return line;
}

}  // namespace j4::console
