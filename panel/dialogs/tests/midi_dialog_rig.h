#pragma once
// The dialog tests' rig with MIDI control over the fake MIDI service: a test sets the
// ports the service offers and whether opening one is refused.

#include <memory>

#include "midi/tests/fake_backend.h"
#include "panel/dialogs/tests/panel_dialog_rig.h"
#include "panel/midi_control/midi_control.h"

namespace j4::panel::dialogs::testing {

struct MidiRig : PanelDialogRig {
    std::shared_ptr<midi::testing::FakeService> service =
        std::make_shared<midi::testing::FakeService>();
    midi::MidiIn in{std::make_unique<midi::testing::FakeBackend>(service)};
    midi_control::MidiControl control{engine, in, user, {}};
};

}  // namespace j4::panel::dialogs::testing
