#pragma once
// Delivers a MidiIn's messages on the window thread: a socket notifier watches the
// MidiIn's event descriptor (readable while messages wait) and calls dispatch(), which
// hands them to the listener (MidiControl) in arrival order.
//
// Threads: created, used and destroyed on the window thread. The MidiIn must outlive
// the pump. Failure: none; a descriptor that never becomes readable delivers nothing.

#include <QObject>

#include "midi/midi_in.h"

class QSocketNotifier;

namespace j4::panel::midi_control {

class MidiEventPump final : public QObject {
  public:
    explicit MidiEventPump(midi::MidiIn& in, QObject* parent = nullptr);

  private:
    midi::MidiIn& in_;
    QSocketNotifier* notifier_;
};

}  // namespace j4::panel::midi_control
