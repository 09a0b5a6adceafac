/*
 * Turns one short message into at most one typed listener call: decode() classifies the message,
 * and its kind selects the single MidiListener method that receives the channel and the decoded
 * values.
 */
#include "midi/midi_listener.h"

#include "midi/decoder.h"

namespace j4::midi {

// Pitch wheel passes only value1, which the listener receives as its whole 0-16383 amount. Kind
// None, which covers system messages, calls nothing, so the listener has heard only the raw event
// from dispatch().
void deliverDecoded(MidiListener& listener, const ShortMessage& m) {
    const DecodedEvent e = decode(m);
    switch (e.kind) {
        case EventKind::NoteOn:
            listener.NoteOnEvent(e.channel, e.value1, e.value2);
            break;
        case EventKind::KeyPressure:
            listener.KeyPressureEvent(e.channel, e.value1, e.value2);
            break;
        case EventKind::ControlChange:
            listener.ControlChangeEvent(e.channel, e.value1, e.value2);
            break;
        case EventKind::ProgramChange:
            listener.ProgramChangeEvent(e.channel, e.value1);
            break;
        case EventKind::ChannelPressure:
            listener.ChannelPressureEvent(e.channel, e.value1);
            break;
        case EventKind::PitchWheel:
            listener.PitchWheelEvent(e.channel, e.value1);
            break;
        case EventKind::NoteOff:
            listener.NoteOffEvent(e.channel, e.value1, e.value2);
            break;
        case EventKind::None:
            break;
    }
}

}  // namespace j4::midi
