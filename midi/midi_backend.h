#pragma once
// MidiBackend: the system's MIDI input service as MidiIn uses it. The real one speaks
// ALSA's sequencer or JACK (RtMidiBackend); tests use a fake that they drive by hand.
//
// Threads: MidiIn calls every method from the client's thread, under its open/close
// lock. Between a successful open() and the return of close(), the backend calls its
// BackendSink from threads of its own (the MIDI service's input thread, a watcher);
// after close() returns it never calls the sink again.
// Failure: nothing throws; open() says why it refused.

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace j4::midi {

class BackendSink {
  public:
    virtual ~BackendSink() = default;
    // Bytes as the service delivered them: normally one whole message.
    virtual void receive(std::span<const uint8_t> bytes) = 0;
    // The open port stopped working (its device or client went away).
    virtual void portLost(const std::string& reason) = 0;
};

class MidiBackend {
  public:
    virtual ~MidiBackend() = default;
    // The system's MIDI input ports now, in its order; empty when there are none or the
    // service cannot be reached.
    virtual std::vector<std::string> inputPorts() = 0;
    // Opens input port `index` and starts delivering to `sink`. Returns "" on success,
    // otherwise why the system refused (nothing is then open).
    [[nodiscard]] virtual std::string open(unsigned index, BackendSink& sink) = 0;
    // Closes the open port, if any; the sink is never called after this returns.
    virtual void close() = 0;
};

}  // namespace j4::midi
