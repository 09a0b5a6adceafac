// The C entry points over MidiIn.

#include <cstring>
#include <new>

#include "midi/midi_in.h"
#include "midi/midivane.h"
#include "midi/system_backend.h"

namespace {

using namespace j4::midi;

// Forwards the listener's calls to the client's C callbacks.
class CallbackListener final : public MidiListener {
  public:
    // Copies the callback table, so the caller's struct need not outlive this listener; user is
    // passed back unchanged as each callback's first argument.
    CallbackListener(const MidivaneCallbacks& c, void* user) : c_(c), user_(user) {}
    // Each override calls its callback only when that pointer is set, so a client may leave any
    // entry null to ignore that event.
    void RawMidiEvent(int s, int b1, int b2, uint32_t t) override {
        if (c_.raw) c_.raw(user_, s, b1, b2, t);
    }
    void NoteOnEvent(int ch, int p, int v) override {
        if (c_.note_on) c_.note_on(user_, ch, p, v);
    }
    void KeyPressureEvent(int ch, int p, int a) override {
        if (c_.key_pressure) c_.key_pressure(user_, ch, p, a);
    }
    void ControlChangeEvent(int ch, int n, int v) override {
        if (c_.control_change) c_.control_change(user_, ch, n, v);
    }
    void ProgramChangeEvent(int ch, int p) override {
        if (c_.program_change) c_.program_change(user_, ch, p);
    }
    void ChannelPressureEvent(int ch, int a) override {
        if (c_.channel_pressure) c_.channel_pressure(user_, ch, a);
    }
    void PitchWheelEvent(int ch, int a) override {
        if (c_.pitch_wheel) c_.pitch_wheel(user_, ch, a);
    }
    void NoteOffEvent(int ch, int p, int v) override {
        if (c_.note_off) c_.note_off(user_, ch, p, v);
    }
    void MessagesLostEvent(uint64_t n) override {
        if (c_.messages_lost) c_.messages_lost(user_, n);
    }
    void PortErrorEvent(const std::string& reason) override {
        if (c_.port_error) c_.port_error(user_, reason.c_str());
    }

  private:
    MidivaneCallbacks c_;
    void* user_;
};

}  // namespace

// The opaque handle given to C callers; it owns one MidiIn built over the system backend for the
// chosen api.
struct MidivaneIn {
    explicit MidivaneIn(BackendApi api) : in(makeSystemBackend(api)) {}
    MidiIn in;
};

extern "C" {

// A null api means "auto". A name parseBackendApi rejects, or any exception from allocation or
// construction, gives null instead of a handle.
MidivaneIn* midivane_open(const char* api) {
    const auto parsed = parseBackendApi(api != nullptr ? api : "auto");
    if (!parsed) return nullptr;
    try {
        return new MidivaneIn(*parsed);
    } catch (...) {  // out of memory: no exception crosses into C
        return nullptr;
    }
}

// Deleting null does nothing, so closing a null handle is allowed.
void midivane_close(MidivaneIn* in) {
    delete in;
}

// Each accessor treats a null handle as empty: no ports, port 0, not open, descriptor -1.
int32_t midivane_port_count(MidivaneIn* in) {
    return in != nullptr ? in->in.PortCount() : 0;
}

int32_t midivane_get_port(const MidivaneIn* in) {
    return in != nullptr ? in->in.Port() : 0;
}

// A port setPort rejects is reported as MIDIVANE_INVALID_PORT, and a null handle as
// MIDIVANE_FAILED.
int midivane_set_port(MidivaneIn* in, int32_t port) {
    if (in == nullptr) return MIDIVANE_FAILED;
    return in->in.setPort(port) ? MIDIVANE_OK : MIDIVANE_INVALID_PORT;
}

// Copies at most size - 1 bytes and always ends the text with a terminator. It returns the full
// name length, so a result of size or more means the name was cut: a 10-byte name with size 4
// copies 3 bytes plus the terminator and returns 10. It returns -1 for bad arguments or when there
// is no name.
int midivane_port_name(MidivaneIn* in, char* text, int size) {
    if (in == nullptr || text == nullptr || size <= 0) return -1;
    const auto label = in->in.PortName();
    if (!label) return -1;
    const std::size_t n = std::min(label->size(), static_cast<std::size_t>(size - 1));
    std::memcpy(text, label->data(), n);
    text[n] = '\0';
    return static_cast<int>(label->size());
}

int midivane_open_in_port(MidivaneIn* in) {
    if (in == nullptr) return MIDIVANE_FAILED;
    // Only Opened and Refused get their own codes; InvalidPort falls through to
    // MIDIVANE_INVALID_PORT.
    switch (in->in.OpenInPort()) {
        case OpenResult::Opened:
            return MIDIVANE_OK;
        case OpenResult::Refused:
            return MIDIVANE_REFUSED;
        case OpenResult::InvalidPort:
            break;
    }
    return MIDIVANE_INVALID_PORT;
}

void midivane_close_port(MidivaneIn* in) {
    if (in != nullptr) in->in.ClosePort();
}

int midivane_is_open(const MidivaneIn* in) {
    return in != nullptr && in->in.isOpen() ? 1 : 0;
}

// A null handle gets a fixed message instead of the input's last error.
const char* midivane_error(const MidivaneIn* in) {
    return in != nullptr ? in->in.lastError().c_str() : "no MIDI input";
}

int midivane_event_fd(const MidivaneIn* in) {
    return in != nullptr ? in->in.eventFd() : -1;
}

// Delivers waiting input and returns the count that dispatch reports. The listener lives on this
// stack frame, so it is installed for this one dispatch call only and removed before returning.
// With null callbacks, dispatch runs with no listener at all.
int midivane_dispatch(MidivaneIn* in, const MidivaneCallbacks* callbacks, void* user) {
    if (in == nullptr) return -1;
    if (callbacks == nullptr) {
        in->in.setListener(nullptr);
        return static_cast<int>(in->in.dispatch());
    }
    CallbackListener listener(*callbacks, user);
    in->in.setListener(&listener);
    const std::size_t n = in->in.dispatch();
    in->in.setListener(nullptr);
    return static_cast<int>(n);
}

// Any of the out pointers may be null to skip that count.
int midivane_stats(const MidivaneIn* in, uint64_t* received, uint64_t* lost, uint64_t* sysex,
                   uint64_t* malformed) {
    if (in == nullptr) return MIDIVANE_FAILED;
    const QueueStats s = in->in.stats();
    if (received) *received = s.received;
    if (lost) *lost = s.lost;
    if (sysex) *sysex = s.sysex;
    if (malformed) *malformed = s.malformed;
    return MIDIVANE_OK;
}
}
