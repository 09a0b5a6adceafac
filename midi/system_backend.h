#pragma once
// The system's MIDI input through RtMidi, over ALSA's sequencer or JACK.
//
// Auto picks ALSA when the sequencer device exists (/dev/snd/seq) and JACK otherwise.
// JACK clients join the server named by JACK_DEFAULT_SERVER (the default server
// otherwise); the library never starts a server itself.
//
// Besides the service's own input thread, an open port has a watcher thread that looks
// for the port in the system's list a few times a second: a port that went away (the
// controller was unplugged, the sending program ended) is reported to the sink once, as
// the service itself says nothing about it.

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "midi/midi_backend.h"
#include "midi/midivane.h"

namespace j4::midi {

enum class BackendApi { Auto, Alsa, Jack };

MIDIVANE_API std::optional<BackendApi> parseBackendApi(
    std::string_view name);  // "auto" "alsa" "jack"
MIDIVANE_API const char* backendApiName(BackendApi api);
// The API Auto stands for on this machine now.
MIDIVANE_API BackendApi resolveBackendApi(BackendApi api);

// `clientName` is how this program shows in the MIDI service's client list.
MIDIVANE_API std::unique_ptr<MidiBackend> makeSystemBackend(
    BackendApi api = BackendApi::Auto, const std::string& clientName = "Midivane");

}  // namespace j4::midi
