/*
 * Reads the typed time from its end, filling frames, seconds, minutes and hours in turn, and
 * converts the four fields to a TimeValue through milliseconds.
 */
#include "common/time_entry.h"

#include <algorithm>

namespace j4::common {

namespace {
bool isDigit(char c) {
    return c >= '0' && c <= '9';
}
}  // namespace

std::optional<TimeValue> parseTimeEntry(std::string_view text) {
    if (text.empty()) return std::nullopt;
    // fields[0] frames, [1] seconds, [2] minutes, [3] hours.
    int fields[4] = {0, 0, 0, 0};
    size_t end = text.size();  // characters [0, end) are still to be read
    for (int& field : fields) {
        if (end > 0 && isDigit(text[end - 1])) {
            field = text[end - 1] - '0';
            --end;
            if (end > 0 && isDigit(text[end - 1])) {
                field += 10 * (text[end - 1] - '0');
                --end;
            }
        }
        // Only one separator is skipped per field. For "::7:" the last ':' leaves frames 0, '7'
        // gives seconds 7 and the next ':' is skipped, so minutes and hours stay 0.
        if (end > 0 && !isDigit(text[end - 1])) --end;
    }
    const ShowTime ms = fieldsToMilliseconds(fields[3], fields[2], fields[1], fields[0]);
    return TimeValue::fromMilliseconds(ms);
}

}  // namespace j4::common
