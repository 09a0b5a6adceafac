/*
 * Maps a short message's high status nibble to an event kind, with the low nibble as channel 0-15,
 * and names each kind. Both data bytes are masked to 7 bits. A status below 0x80, or one from 0xF0
 * to 0xFF, gives a default DecodedEvent of kind None. Program change and channel pressure carry
 * only byte1.
 */
#include "midi/decoder.h"

namespace j4::midi {

DecodedEvent decode(const ShortMessage& m) {
    // Data bytes are 7-bit; the parser never lets a larger one through, the mask keeps
    // a message built by hand from decoding outside the ranges either.
    const int channel = m.status & 0x0F;
    const int b1 = m.byte1 & 0x7F;
    const int b2 = m.byte2 & 0x7F;
    switch (m.status & 0xF0) {
        case 0x80:
            return {EventKind::NoteOff, channel, b1, b2};
        case 0x90:
            return {EventKind::NoteOn, channel, b1, b2};
        case 0xA0:
            return {EventKind::KeyPressure, channel, b1, b2};
        case 0xB0:
            return {EventKind::ControlChange, channel, b1, b2};
        case 0xC0:
            return {EventKind::ProgramChange, channel, b1, 0};
        case 0xD0:
            return {EventKind::ChannelPressure, channel, b1, 0};
        case 0xE0:
            // byte1 is the low 7 bits and byte2 the high 7: bytes 0x00, 0x40 give 0 + 64 * 128 =
            // 8192.
            return {EventKind::PitchWheel, channel, b1 | b2 << 7, 0};
        default:
            return {};
    }
}

const char* eventName(EventKind kind) {
    switch (kind) {
        case EventKind::NoteOn:
            return "NoteOnEvent";
        case EventKind::KeyPressure:
            return "KeyPressureEvent";
        case EventKind::ControlChange:
            return "ControlChangeEvent";
        case EventKind::ProgramChange:
            return "ProgramChangeEvent";
        case EventKind::ChannelPressure:
            return "ChannelPressureEvent";
        case EventKind::PitchWheel:
            return "PitchWheelEvent";
        case EventKind::NoteOff:
            return "NoteOffEvent";
        case EventKind::None:
            break;
    }
    // None, and any value outside the enumerators, falls through to the empty name.
    return "";
}

}  // namespace j4::midi
