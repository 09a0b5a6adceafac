#pragma once
// The line j4midi prints for one message: its time in seconds, its bytes in hex, and
// what it means, with channels numbered 1-16 as controllers label them:
//    12.345  90 3C 7F  ch 1   Note On          60 (C4)  velocity 127
// System messages are named from their status byte.

#include <string>

#include "midi/short_message.h"

namespace j4::midi::monitor {

std::string messageText(const ShortMessage& m, bool withTime);
// A note number as a name with its octave, middle C (60) being C4.
std::string noteName(int note);

}  // namespace j4::midi::monitor
