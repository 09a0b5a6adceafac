/*
 * Builds the monitor's one-line text for a MIDI short message: an optional seconds column, the
 * status and data bytes in hex padded to a fixed width, then what the message means. messageText
 * takes the count of data bytes from dataLength and the channel event from decode. When decode
 * reports EventKind::None, the status byte is named by systemName instead, and Song Position and
 * Song Select also get their value.
 */
#include "tools/j4midi/message_text.h"

#include <cstdio>

#include "midi/decoder.h"

namespace j4::midi::monitor {

namespace {

// Any status not listed here, F0 and F7 among them, is named plain "System".
const char* systemName(uint8_t status) {
    switch (status) {
        case 0xF1:
            return "Time Code Quarter Frame";
        case 0xF2:
            return "Song Position";
        case 0xF3:
            return "Song Select";
        case 0xF6:
            return "Tune Request";
        case 0xF8:
            return "Timing Clock";
        case 0xFA:
            return "Start";
        case 0xFB:
            return "Continue";
        case 0xFC:
            return "Stop";
        case 0xFE:
            return "Active Sensing";
        case 0xFF:
            return "System Reset";
        default:
            return "System";
    }
}

// A result longer than 127 characters is cut short by snprintf, because buf also holds the
// terminating zero.
std::string format(const char* f, auto... args) {
    char buf[128];
    std::snprintf(buf, sizeof buf, f, args...);
    return buf;
}

}  // namespace

std::string noteName(int note) {
    static const char* const NAMES[] = {"C",  "C#", "D",  "D#", "E",  "F",
                                        "F#", "G",  "G#", "A",  "A#", "B"};
    // Note 60: 60 % 12 = 0 gives "C" and 60 / 12 - 1 = 4, so "C4". Note 0 gives "C-1" and note 127
    // gives "G9".
    return format("%s%d", NAMES[note % 12], note / 12 - 1);
}

std::string messageText(const ShortMessage& m, bool withTime) {
    std::string line;
    // The time is stored in milliseconds and printed as seconds, right-aligned in ten characters.
    // For example, 12345 ms becomes "    12.345" followed by two spaces.
    if (withTime) line = format("%10.3f  ", m.timeMs / 1000.0);
    const int n = dataLength(m.status);
    line += format("%02X", m.status);
    // A missing data byte becomes three spaces, so the meaning column starts at the same place
    // whether the message has 0, 1 or 2 data bytes.
    line += n >= 1 ? format(" %02X", m.byte1) : std::string("   ");
    line += n >= 2 ? format(" %02X", m.byte2) : std::string("   ");
    const DecodedEvent e = decode(m);
    // decode numbers channels from 0. They are printed from 1 to 16.
    const int ch = e.channel + 1;
    const auto note = [&](const char* what, const char* amount) {
        return format("  ch %-2d  %-16s %3d (%s)  %s %d", ch, what, e.value1,
                      noteName(e.value1).c_str(), amount, e.value2);
    };
    switch (e.kind) {
        case EventKind::NoteOn:
            return line + note("Note On", "velocity");
        case EventKind::NoteOff:
            return line + note("Note Off", "velocity");
        case EventKind::KeyPressure:
            return line + note("Key Pressure", "amount");
        case EventKind::ControlChange:
            return line + format("  ch %-2d  %-16s %3d  value %d", ch, "Control Change", e.value1,
                                 e.value2);
        case EventKind::ProgramChange:
            return line + format("  ch %-2d  %-16s %3d", ch, "Program Change", e.value1);
        case EventKind::ChannelPressure:
            return line + format("  ch %-2d  %-16s %3d", ch, "Channel Pressure", e.value1);
        case EventKind::PitchWheel:
            // The raw 14-bit value is followed by its distance from the centre 8192. A value of 0
            // prints as "0 (-8192)" and 8192 as "8192 (+0)".
            return line + format("  ch %-2d  %-16s %5d (%+d)", ch, "Pitch Wheel", e.value1,
                                 e.value1 - 8192);
        case EventKind::None:
            break;
    }
    // Nine spaces are as wide as "  ch %-2d  " with a one-digit channel, so system names start in
    // the same column as channel event names.
    line += std::string("         ") + systemName(m.status);
    // Song Position joins two 7-bit bytes, byte1 low and byte2 high. Bytes 00 01 give 0 | 1 << 7 =
    // 128.
    if (m.status == 0xF2) line += format(" %d", m.byte1 | m.byte2 << 7);
    if (m.status == 0xF3) line += format(" %d", m.byte1);
    return line;
}

}  // namespace j4::midi::monitor
