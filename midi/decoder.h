#pragma once
// The decoded meaning of one short message: which event a client receives after the raw
// one, with its arguments. A note-on with velocity 0 stays a NoteOn with velocity 0
// (clients that treat it as a release do so themselves). System messages (0xF0-0xFF)
// decode to None: clients see them through the raw event only.
//
// Pure function, any thread.

#include <cstdint>

#include "midi/midivane.h"
#include "midi/short_message.h"

namespace j4::midi {

enum class EventKind : uint8_t {
    None = 0,  // system message: raw event only
    NoteOn = 1,
    KeyPressure = 2,
    ControlChange = 3,
    ProgramChange = 4,
    ChannelPressure = 5,
    PitchWheel = 6,
    NoteOff = 7,
};

struct DecodedEvent {
    EventKind kind = EventKind::None;
    int channel = 0;  // 0-15
    // NoteOn/NoteOff: pitch, velocity. KeyPressure: pitch, amount. ControlChange:
    // controller number, value. ProgramChange: program. ChannelPressure: amount.
    // PitchWheel: the 14-bit amount 0-16383 (8192 = centre) in value1.
    int value1 = 0;
    int value2 = 0;
    friend bool operator==(const DecodedEvent&, const DecodedEvent&) = default;
};

MIDIVANE_API DecodedEvent decode(const ShortMessage& m);

// The event's name as the listener interface spells it ("NoteOnEvent"); "" for None.
MIDIVANE_API const char* eventName(EventKind kind);

}  // namespace j4::midi
