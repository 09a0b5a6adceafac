#pragma once
// MidiIn: opens one of the system's MIDI input ports and reports every short message it
// receives to a MidiListener on the client's own thread.
//
// Ports are numbered 0 to PortCount()-1 in the system's order. Port() selects one
// (out-of-range values are ignored); OpenInPort() opens it. Only one port is open in a
// process at a time: opening one in any MidiIn first closes the port another MidiIn has
// open (the active-port rule). ClosePort() and destruction close only this object's
// own port.
//
// Delivery: the backend's thread only queues (InputQueue); the client watches eventFd()
// (readable while messages wait) in its own event loop and calls dispatch(), which fires
// the listener's events in arrival order on the calling thread. Nothing is delivered
// after the port was closed or the listener removed, even from inside a listener call.
// When the port stops working (controller unplugged) the listener gets PortErrorEvent
// after every message that came before; the port is closed by then and may be reopened.
//
// Threads: one client thread uses a MidiIn (all methods). Several MidiIn objects of one
// process may live on different threads. Locks: the process-wide active-port lock
// guards opening and closing (of every MidiIn); under it the queue's leaf lock is taken.
// Listener calls run with no lock held.
// Failure: nothing throws. A refused open says so (OpenResult::Refused, lastError()).

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "midi/input_queue.h"
#include "midi/midi_backend.h"
#include "midi/midi_listener.h"
#include "midi/midivane.h"

namespace j4::midi {

enum class OpenResult {
    Opened = 0,
    Refused = 1,      // the system refused to open the device (lastError() says why)
    InvalidPort = 2,  // the selected port is not below PortCount(): nothing changed
};

struct MidiInOptions {
    // Messages held for the client; at 1000 messages/s the default covers 4 s of a
    // client that does not drain.
    std::size_t queueCapacity = 4096;
    // Time stamps are taken from this clock (the steady clock when empty).
    MonotonicClock clock;
};

class MIDIVANE_API MidiIn {
  public:
    explicit MidiIn(std::unique_ptr<MidiBackend> backend, MidiInOptions options = {});
    ~MidiIn();
    MidiIn(const MidiIn&) = delete;
    MidiIn& operator=(const MidiIn&) = delete;

    // The number of MIDI input ports of the system now, and their names in its order.
    int32_t PortCount();
    std::vector<std::string> portNames();
    int32_t Port() const { return port_; }
    // Stores `port` when 0 <= port < PortCount(); returns whether it did.
    bool setPort(int32_t port);
    // portLabel() of the selected port; nothing when the port is not valid now.
    std::optional<std::string> PortName();
    // Opens the selected port (closing whatever port is open in the process first).
    [[nodiscard]] OpenResult OpenInPort();
    // Closes this object's port, if it is open; what was not yet dispatched is dropped.
    void ClosePort();
    bool isOpen() const;
    // Why the last OpenInPort was refused; "" after a successful one.
    const std::string& lastError() const { return lastError_; }

    // The listener hears this object's events; nullptr removes it. The listener must
    // stay alive until it is removed or this object is gone.
    void setListener(MidiListener* listener);
    // Readable while messages wait for dispatch().
    int eventFd() const;
    // Delivers what is waiting to the listener (drops it when there is none); returns
    // how many messages were delivered.
    std::size_t dispatch();
    QueueStats stats() const;

  private:
    friend struct ActivePort;
    // Closes the backend and the queue; the caller holds the active-port lock.
    void closeLocked();

    std::unique_ptr<MidiBackend> backend_;
    InputQueue queue_;
    int32_t port_ = 0;
    bool open_ = false;  // guarded by the active-port lock
    // Changes with every open and close, and with every listener change, so a dispatch
    // in progress sees that what it delivers to is no longer there. Atomic: another
    // MidiIn's OpenInPort closes this one's port from its own thread.
    std::atomic<uint64_t> generation_{0};
    MidiListener* listener_ = nullptr;
    std::string lastError_;
};

}  // namespace j4::midi
