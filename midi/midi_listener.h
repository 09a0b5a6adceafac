#pragma once
// MidiListener: what a client of MidiIn implements to hear its port. Every call comes on
// the client's own thread, from MidiIn::dispatch(), in the order the messages arrived;
// never on the MIDI backend's thread. Each message fires RawMidiEvent first, then the
// decoded event of its channel-message type (none for system messages). Every method has
// an empty default, so a client overrides only what it uses.
//
// A listener may call MidiIn (ClosePort, OpenInPort, setListener) from inside any of
// these calls: once it closed the port or left, nothing more is delivered to it.

#include <cstdint>
#include <string>

#include "midi/midivane.h"
#include "midi/short_message.h"

namespace j4::midi {

class MIDIVANE_API MidiListener {
  public:
    virtual ~MidiListener() = default;

    // status 0-255, data bytes 0-127 (0 when the message has fewer); timeMs since the
    // port was started.
    virtual void RawMidiEvent(int /*status*/, int /*byte1*/, int /*byte2*/, uint32_t /*timeMs*/) {}
    virtual void NoteOnEvent(int /*channel*/, int /*pitch*/, int /*velocity*/) {}
    virtual void KeyPressureEvent(int /*channel*/, int /*pitch*/, int /*amount*/) {}
    virtual void ControlChangeEvent(int /*channel*/, int /*number*/, int /*value*/) {}
    virtual void ProgramChangeEvent(int /*channel*/, int /*program*/) {}
    virtual void ChannelPressureEvent(int /*channel*/, int /*amount*/) {}
    // amount 0-16383, 8192 = centre.
    virtual void PitchWheelEvent(int /*channel*/, int /*amount*/) {}
    virtual void NoteOffEvent(int /*channel*/, int /*pitch*/, int /*velocity*/) {}

    // `count` messages arrived while the queue was full and were not kept; they belong
    // at this place in the sequence (everything before and after is complete).
    virtual void MessagesLostEvent(uint64_t /*count*/) {}
    // The open port stopped working (the controller was unplugged, the MIDI service
    // went away). The port is already closed when this comes; OpenInPort may be called
    // again, also from inside this call.
    virtual void PortErrorEvent(const std::string& /*reason*/) {}
};

// Fires the decoded event of `m` (nothing for a system message). The raw event comes
// first, from the caller, which checks in between that the listener still wants events.
void deliverDecoded(MidiListener& listener, const ShortMessage& m);

}  // namespace j4::midi
