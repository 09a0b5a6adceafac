/*
 * Wires the MidiIn's event descriptor to a Qt read notifier, so waiting messages are dispatched
 * from the event loop.
 */
#include "panel/midi_control/midi_event_pump.h"

#include <QSocketNotifier>

namespace j4::panel::midi_control {

MidiEventPump::MidiEventPump(midi::MidiIn& in, QObject* parent)
    : QObject(parent),
      in_(in),
      notifier_(new QSocketNotifier(in.eventFd(), QSocketNotifier::Read, this)) {
    connect(notifier_, &QSocketNotifier::activated, this, [this] { in_.dispatch(); });
}

}  // namespace j4::panel::midi_control
