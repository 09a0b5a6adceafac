/*
 * Implements MidiBackend on RtMidi over ALSA or JACK, plus parsing and naming of the API choice. A
 * long-lived lister RtInput, guarded by listerMutex_, answers every port listing, while each open
 * builds a fresh input RtInput whose RtMidi thread hands bytes to the sink through onMessage.
 * After a successful open, a watcher thread relists the ports every WATCH_PERIOD and calls
 * portLost once when the opened port's name disappears. close() joins the watcher before closing
 * and destroying the input, so neither thread reaches the sink once it returns.
 */
#include "midi/system_backend.h"

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <utility>
#include <vector>

#include <rtmidi/RtMidi.h>

#include "platform/thread_setup.h"

namespace j4::midi {

namespace {

constexpr auto WATCH_PERIOD = std::chrono::milliseconds(200);

// Auto is resolved first by probing the ALSA sequencer device; any result other than Alsa maps to
// RtMidi's JACK API.
RtMidi::Api rtApi(BackendApi api) {
    return resolveBackendApi(api) == BackendApi::Alsa ? RtMidi::LINUX_ALSA : RtMidi::UNIX_JACK;
}

// One RtMidiIn with its errors caught: RtMidi reports through a callback (or throws
// from its constructor); none of it may leave this file.
class RtInput {
  public:
    // The wrapper is heap-allocated before its address is registered with the error callback, so
    // that address stays valid as long as the RtMidiIn it owns.
    static std::unique_ptr<RtInput> make(BackendApi api, const std::string& clientName,
                                         std::string* error) {
        auto in = std::unique_ptr<RtInput>(new RtInput);
        try {
            in->rt_ = std::make_unique<RtMidiIn>(rtApi(api), clientName);
            in->rt_->setErrorCallback(&RtInput::onError, in.get());
        } catch (const std::exception& e) {
            if (error) *error = e.what();
            return nullptr;
        } catch (...) {
            if (error) *error = "the MIDI service could not be reached";
            return nullptr;
        }
        return in;
    }

    // An exception partway through yields an empty list rather than a partial one.
    std::vector<std::string> ports() {
        std::vector<std::string> names;
        try {
            const unsigned n = rt_->getPortCount();
            for (unsigned i = 0; i < n; ++i) names.push_back(rt_->getPortName(i));
        } catch (...) {
            names.clear();
        }
        return names;
    }

    RtMidiIn& rt() { return *rt_; }
    std::string takeError() {
        std::lock_guard lock(mutex_);
        return std::exchange(error_, {});
    }

  private:
    RtInput() = default;
    static void onError(RtMidiError::Type, const std::string& text, void* self) {
        auto* in = static_cast<RtInput*>(self);
        std::lock_guard lock(in->mutex_);
        in->error_ = text;
    }

    std::unique_ptr<RtMidiIn> rt_;
    std::mutex mutex_;
    std::string error_;
};

class RtMidiBackend final : public MidiBackend {
  public:
    RtMidiBackend(BackendApi api, std::string clientName)
        : api_(resolveBackendApi(api)), clientName_(std::move(clientName)) {}
    ~RtMidiBackend() override { close(); }

    std::vector<std::string> inputPorts() override {
        std::lock_guard lock(listerMutex_);
        return listLocked();
    }

    // Closes any earlier port, then keeps this listing so the new input's own numbering can be
    // checked against it below.
    std::string open(unsigned index, BackendSink& sink) override {
        close();
        const auto names = inputPorts();
        if (index >= names.size()) return "there is no MIDI input port " + std::to_string(index);
        std::string error;
        input_ = RtInput::make(api_, clientName_, &error);
        if (!input_) return error;
        sink_ = &sink;
        try {
            // SysEx and real-time bytes too: the parser skips SysEx itself and clients
            // see clock and active sensing as raw events.
            input_->rt().ignoreTypes(false, false, false);
            input_->rt().setCallback(&RtMidiBackend::onMessage, this);
            input_->rt().openPort(index, "input");
        } catch (const std::exception& e) {
            error = e.what();
        } catch (...) {
            error = "the MIDI service refused the port";
        }
        // A closed port without an exception means RtMidi reported through onError, so its text
        // becomes the reason.
        if (error.empty() && !input_->rt().isPortOpen()) error = input_->takeError();
        // The input numbers the ports by its own look at the list: a port that came or
        // went since ours would have opened another one.
        if (error.empty() && input_->ports() != names)
            error = "the list of MIDI input ports changed; choose the port again";
        // Catches a refusal whose callback left no text; returning "" would read as success.
        if (error.empty() && !input_->rt().isPortOpen())
            error = "the MIDI service refused the port";
        if (!error.empty()) {
            input_.reset();
            sink_ = nullptr;
            return error;
        }
        // The watcher matches by name, since indexes shift when other ports come or go.
        watched_ = names[index];
        stopWatch_ = false;
        watcher_ = std::thread([this] { watch(); });
        platform::nameThread(watcher_, "midivane-watch");
        return {};
    }

    void close() override {
        // stopWatch_ is set under watchMutex_ so the wakeup cannot fall between the watcher's
        // predicate check and its wait.
        if (watcher_.joinable()) {
            {
                std::lock_guard lock(watchMutex_);
                stopWatch_ = true;
            }
            watchWake_.notify_all();
            watcher_.join();
        }
        if (input_) {
            try {
                input_->rt().closePort();
            } catch (...) {
            }
            // Destroying the RtMidiIn ends its service client and with it every thread
            // that could still call onMessage.
            input_.reset();
        }
        sink_ = nullptr;
    }

  private:
    // Created lazily under its own client name; if creation fails, the result is an empty list and
    // the next call tries again.
    std::vector<std::string> listLocked() {
        if (!lister_) lister_ = RtInput::make(api_, clientName_ + " list", nullptr);
        if (!lister_) return {};
        auto names = lister_->ports();
        lister_->takeError();  // "no server" warnings: an empty list says it
        return names;
    }

    // watchMutex_ is released while listing, so close() can set the flag, and listerMutex_ is
    // never taken while watchMutex_ is held.
    void watch() {
        std::unique_lock lock(watchMutex_);
        while (!watchWake_.wait_for(lock, WATCH_PERIOD, [this] { return stopWatch_; })) {
            lock.unlock();
            std::vector<std::string> names;
            {
                std::lock_guard listLock(listerMutex_);
                names = listLocked();
            }
            // An empty listing, as when the service cannot be reached, also counts as the port
            // being gone.
            if (std::find(names.begin(), names.end(), watched_) == names.end()) {
                // Reports once and ends the thread; close() still joins it because the thread
                // object stays joinable.
                sink_->portLost("the MIDI input port \"" + watched_ + "\" is gone");
                return;
            }
            lock.lock();
        }
    }

    // The time stamp is ignored, and empty messages are dropped.
    static void onMessage(double, std::vector<unsigned char>* message, void* self) {
        auto* backend = static_cast<RtMidiBackend*>(self);
        if (message && !message->empty())
            backend->sink_->receive(std::span<const uint8_t>(message->data(), message->size()));
    }

    BackendApi api_;
    std::string clientName_;
    std::mutex listerMutex_;  // leaf: guards lister_
    std::unique_ptr<RtInput> lister_;
    std::unique_ptr<RtInput> input_;
    BackendSink* sink_ = nullptr;
    std::string watched_;
    std::thread watcher_;
    std::mutex watchMutex_;  // leaf: guards stopWatch_
    std::condition_variable watchWake_;
    bool stopWatch_ = false;
};

}  // namespace

std::optional<BackendApi> parseBackendApi(std::string_view name) {
    if (name == "auto") return BackendApi::Auto;
    if (name == "alsa") return BackendApi::Alsa;
    if (name == "jack") return BackendApi::Jack;
    return std::nullopt;
}

const char* backendApiName(BackendApi api) {
    switch (api) {
        case BackendApi::Alsa:
            return "alsa";
        case BackendApi::Jack:
            return "jack";
        case BackendApi::Auto:
            break;
    }
    return "auto";
}

// Checked each call: Auto picks ALSA only when the sequencer device is readable and writable.
BackendApi resolveBackendApi(BackendApi api) {
    if (api != BackendApi::Auto) return api;
    return ::access("/dev/snd/seq", R_OK | W_OK) == 0 ? BackendApi::Alsa : BackendApi::Jack;
}

std::unique_ptr<MidiBackend> makeSystemBackend(BackendApi api, const std::string& clientName) {
    return std::make_unique<RtMidiBackend>(api, clientName);
}

}  // namespace j4::midi
