/*
 * Searches the recorded broadcasts for any with the given message, whatever its wparam and lparam.
 */
#include "ui/cue_list/tests/running_console.h"

#include <algorithm>

namespace j4::ui::cue_list::testing {

bool BroadcastLog::heardMessage(int message) const {
    return std::any_of(heard.begin(), heard.end(),
                       [message](const Broadcast& b) { return b.message == message; });
}

}  // namespace j4::ui::cue_list::testing
