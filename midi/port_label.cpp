/*
 * Right-aligns the index to two characters with %2d, then appends " - " and the name.
 */
#include "midi/port_label.h"

#include <cstdio>

namespace j4::midi {

std::string portLabel(int index, const std::string& name) {
    char number[16];
    std::snprintf(number, sizeof number, "%2d", index);
    return std::string(number) + " - " + name;
}

}  // namespace j4::midi
