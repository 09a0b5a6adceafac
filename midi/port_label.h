#pragma once
// The text a port is listed with: its number right-aligned in two places, " - ", and
// the name the system gives it (" 2 - Keyboard:out"), so lists of up to 100 ports line
// up and a user can type the number shown.

#include <string>

#include "midi/midivane.h"

namespace j4::midi {

MIDIVANE_API std::string portLabel(int index, const std::string& name);

}  // namespace j4::midi
