#pragma once
// A listener that writes every event it hears as a line of text, with an optional hook
// run after each event (to close, reopen or leave from inside a call).

#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "midi/midi_listener.h"

namespace j4::midi::testing {

class RecordingListener : public MidiListener {
  public:
    std::vector<std::string> events;
    std::vector<uint32_t> times;  // of the raw events
    std::function<void(const std::string&)> after;
    bool withTime = false;

    void RawMidiEvent(int s, int b1, int b2, uint32_t t) override {
        times.push_back(t);
        add("Raw " + std::to_string(s) + " " + std::to_string(b1) + " " + std::to_string(b2) +
            (withTime ? " @" + std::to_string(t) : ""));
    }
    void NoteOnEvent(int c, int p, int v) override { add3("NoteOn", c, p, v); }
    void KeyPressureEvent(int c, int p, int a) override { add3("KeyPressure", c, p, a); }
    void ControlChangeEvent(int c, int n, int v) override { add3("ControlChange", c, n, v); }
    void ProgramChangeEvent(int c, int p) override { add2("ProgramChange", c, p); }
    void ChannelPressureEvent(int c, int a) override { add2("ChannelPressure", c, a); }
    void PitchWheelEvent(int c, int a) override { add2("PitchWheel", c, a); }
    void NoteOffEvent(int c, int p, int v) override { add3("NoteOff", c, p, v); }
    void MessagesLostEvent(uint64_t n) override { add("Lost " + std::to_string(n)); }
    void PortErrorEvent(const std::string& reason) override { add("PortError " + reason); }

  private:
    void add(const std::string& e) {
        events.push_back(e);
        if (after) after(e);
    }
    void add2(const char* n, int a, int b) {
        add(std::string(n) + " " + std::to_string(a) + " " + std::to_string(b));
    }
    void add3(const char* n, int a, int b, int c) {
        add(std::string(n) + " " + std::to_string(a) + " " + std::to_string(b) + " " +
            std::to_string(c));
    }
};

}  // namespace j4::midi::testing
