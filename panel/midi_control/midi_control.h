#pragma once
// MidiControl: plays the panel from a MIDI controller. It listens to one MidiIn, takes
// the messages of one channel and turns them into engine operations through one of three
// maps:
//   every map      CC 7 grandmaster, 81/82 active chaser level/speed, 83..90 level and
//                  speed of chasers 1..4, 91/92 crossfaders (ignored while inactive)
//   maps 1 and 2   CC 16 tap, 17 active chaser mode, 18 restart, 19/21/23/25 modes of
//                  chasers 1..4, 20/22/24/26 restart like 18, 27 select a chaser
//   map 1          CC 93 recall 1..48, 94 page 1..24, 95..98 submasters on/off
//   map 2          program changes: 0..47 recall, 48..71 page, 72..79 submasters off/on
//   map 0          notes (velocity above 0): pages, chaser modes, selecting chasers,
//                  submaster toggles, tap, recall
// The controllers that tap or restart act only when their value rises above 64 (a knob
// sweeping through 65, 66, ... restarts once).
//
// Selecting a chaser (also by a recalled Sequence that saved its chaser) tells the window
// through `selectChaser`, which shows it as if its digit key was pressed.
//
// Ownership: the MidiIn belongs to the window and must outlive this object, which is its
// listener from start() until end() (called by the destructor too).
//
// Threads: the window thread only; the events come from MidiIn::dispatch() on it (see
// midi_event_pump.h). Each event takes the panel lock through PanelEngine::lock() for
// its engine work and releases it before calling back the window.
//
// Failure: a port that cannot be opened at start is silently left closed; a port that
// goes away is reported once through `portLost` and the panel plays on without it.

#include <functional>
#include <string>

#include "midi/midi_in.h"
#include "midi/midi_listener.h"
#include "panel/engine/controller_switch.h"
#include "panel/engine/panel_engine.h"
#include "panel/midi_control/midi_settings.h"
#include "platform/settings_store.h"

namespace j4::panel::midi_control {

struct MidiControlCallbacks {
    // Chaser 0..3 became the active chaser by MIDI.
    std::function<void(int chaser)> selectChaser;
    // The open port stopped working; `reason` as the MIDI library gives it.
    std::function<void(const std::string& reason)> portLost;
};

class MidiControl final : public midi::MidiListener {
  public:
    MidiControl(PanelEngine& engine, midi::MidiIn& in, platform::SettingsStore& user,
                MidiControlCallbacks callbacks);
    ~MidiControl() override;
    MidiControl(const MidiControl&) = delete;
    MidiControl& operator=(const MidiControl&) = delete;

    // Reads the settings, listens to the MidiIn and opens the port whose device name is
    // the stored one (when there is one; a refusal leaves it closed).
    void start();
    // Closes the port and stops listening.
    void end();

    const MidiSettings& settings() const { return settings_; }
    midi::MidiIn& midiIn() { return in_; }

    enum class SetupResult { Applied, PortRefused };
    // The MIDI Setup dialog's OK. `inputLine` 0 is "None", line k is port k - 1. The
    // port is closed first; map and channel take effect at once. When the chosen port
    // does not open, nothing is written and it stays closed (PortRefused); otherwise the
    // three settings are stored.
    [[nodiscard]] SetupResult applySetup(int inputLine, MidiMap map, int channel);

    void NoteOnEvent(int channel, int pitch, int velocity) override;
    void ControlChangeEvent(int channel, int number, int value) override;
    void ProgramChangeEvent(int channel, int program) override;
    void PortErrorEvent(const std::string& reason) override;

  private:
    void controllerAnyMap(int number, int value);
    void controllerSwitchMaps(int number, int value);
    void controllerMap1(int number, int value);
    // Number 1..48 of the current page; a saved chaser is selected.
    void recall(int number);
    void selectChaser(int chaser);
    void turnPage(int page);

    PanelEngine& engine_;
    midi::MidiIn& in_;
    platform::SettingsStore& user_;
    MidiControlCallbacks callbacks_;
    MidiSettings settings_;
    bool listening_ = false;
    bool lossReported_ = false;
    // Controllers 20, 22, 24 and 26, each with its own rising edge.
    ControllerSwitch extraRestart_[4];
};

}  // namespace j4::panel::midi_control
