#pragma once
// A MIDI backend the tests drive by hand: its port list, a refusal, and the sink it was
// given, to which a test (or a thread of the test) delivers bytes and port losses.

#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "midi/midi_backend.h"

namespace j4::midi::testing {

struct FakeService {
    std::vector<std::string> ports;
    std::string refusal;  // non-empty: open() refuses with this text
    BackendSink* sink = nullptr;
    int opened = -1;  // the open port's index, -1 when none
    int opens = 0;
    int closes = 0;

    // Delivers bytes as the service's thread would; false when no port is open.
    bool send(std::vector<uint8_t> bytes) {
        if (!sink) return false;
        sink->receive(bytes);
        return true;
    }
};

class FakeBackend final : public MidiBackend {
  public:
    explicit FakeBackend(std::shared_ptr<FakeService> service) : s_(std::move(service)) {}
    ~FakeBackend() override { close(); }
    std::vector<std::string> inputPorts() override { return s_->ports; }
    std::string open(unsigned index, BackendSink& sink) override {
        ++s_->opens;
        if (!s_->refusal.empty()) return s_->refusal;
        if (index >= s_->ports.size()) return "no such port";
        s_->sink = &sink;
        s_->opened = static_cast<int>(index);
        return {};
    }
    void close() override {
        if (!s_->sink) return;
        ++s_->closes;
        s_->sink = nullptr;
        s_->opened = -1;
    }

  private:
    std::shared_ptr<FakeService> s_;
};

}  // namespace j4::midi::testing
