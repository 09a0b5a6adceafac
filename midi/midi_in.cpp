#include "midi/midi_in.h"

#include <mutex>

#include "midi/port_label.h"

namespace j4::midi {

// The process-wide active-port rule: one port open in a process.
struct ActivePort {
    static std::mutex& mutex() {
        static std::mutex m;
        return m;
    }
    static MidiIn*& owner() {
        static MidiIn* active = nullptr;
        return active;
    }
};

MidiIn::MidiIn(std::unique_ptr<MidiBackend> backend, MidiInOptions options)
    : backend_(std::move(backend)), queue_(options.queueCapacity, std::move(options.clock)) {}

MidiIn::~MidiIn() {
    ClosePort();
}

int32_t MidiIn::PortCount() {
    return static_cast<int32_t>(backend_->inputPorts().size());
}

std::vector<std::string> MidiIn::portNames() {
    return backend_->inputPorts();
}

bool MidiIn::setPort(int32_t port) {
    if (port < 0 || port >= PortCount()) return false;
    port_ = port;
    return true;
}

std::optional<std::string> MidiIn::PortName() {
    const auto ports = backend_->inputPorts();
    if (port_ < 0 || static_cast<std::size_t>(port_) >= ports.size()) return std::nullopt;
    return portLabel(port_, ports[static_cast<std::size_t>(port_)]);
}

OpenResult MidiIn::OpenInPort() {
    if (port_ < 0 || port_ >= PortCount()) return OpenResult::InvalidPort;
    std::lock_guard lock(ActivePort::mutex());
    if (MidiIn* active = ActivePort::owner()) active->closeLocked();
    ++generation_;
    queue_.start();
    lastError_ = backend_->open(static_cast<unsigned>(port_), queue_);
    if (!lastError_.empty()) {
        queue_.stop();
        return OpenResult::Refused;
    }
    open_ = true;
    ActivePort::owner() = this;
    return OpenResult::Opened;
}

void MidiIn::ClosePort() {
    std::lock_guard lock(ActivePort::mutex());
    closeLocked();
}

void MidiIn::closeLocked() {
    if (!open_) return;
    // The backend first: once it returns no thread of it touches the queue, which
    // then drops what the client has not taken yet.
    backend_->close();
    queue_.stop();
    open_ = false;
    ++generation_;
    if (ActivePort::owner() == this) ActivePort::owner() = nullptr;
}

bool MidiIn::isOpen() const {
    std::lock_guard lock(ActivePort::mutex());
    return open_;
}

int MidiIn::eventFd() const {
    return queue_.fd();
}

QueueStats MidiIn::stats() const {
    return queue_.stats();
}

void MidiIn::setListener(MidiListener* listener) {
    listener_ = listener;
    ++generation_;
}

std::size_t MidiIn::dispatch() {
    queue_.clearWake();
    const uint64_t generation = generation_;
    // What arrives while this runs waits for the next call, so a fast sender cannot keep
    // the client's thread here forever (the wake signal is set again for it).
    const std::size_t limit = queue_.capacity() * 2 + 2;
    std::size_t delivered = 0;
    InputQueue::Item item;
    for (std::size_t n = 0; n < limit; ++n) {
        if (generation_ != generation) {
            // The listener closed, reopened or left: the rest is for a later call.
            queue_.rewake();
            return delivered;
        }
        if (!queue_.pop(item)) return delivered;
        MidiListener* listener = listener_;
        switch (item.kind) {
            case InputQueue::Item::Kind::Message:
                if (!listener) break;
                listener->RawMidiEvent(item.message.status, item.message.byte1, item.message.byte2,
                                       item.message.timeMs);
                ++delivered;
                // A listener that closed or left during the raw event hears no more.
                if (generation_ == generation) deliverDecoded(*listener, item.message);
                break;
            case InputQueue::Item::Kind::Lost:
                if (listener) listener->MessagesLostEvent(item.lost);
                break;
            case InputQueue::Item::Kind::PortGone:
                ClosePort();
                // The listener may reopen from inside this call.
                if (listener) listener->PortErrorEvent(item.reason);
                return delivered;
        }
    }
    queue_.rewake();
    return delivered;
}

}  // namespace j4::midi
