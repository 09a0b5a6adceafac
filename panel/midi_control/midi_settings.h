#pragma once
// The MIDI input the panel listens to: the port's device name, the map that decides what
// the messages mean and the channel. Kept in the user settings under the panel's key
// ("MIDI Port", "MIDI Map", "MIDI Channel").
//
// Ports are listed by the MIDI library as a two-character number, " - " and the device
// name; the panel stores and compares the device name alone, so a controller keeps its
// setting when it is plugged in at another place of the list.
//
// Threads: the window thread. Failure: a missing or out-of-range stored value reads as
// its default (no port, map 0, channel 0); a write that fails leaves the old values.

#include <string>

#include "platform/settings_store.h"

namespace j4::panel::midi_control {

enum class MidiMap { Notes = 0, ControllerValues = 1, ProgramChanges = 2 };
inline constexpr int MIDI_MAP_COUNT = 3;
inline constexpr int MIDI_CHANNEL_COUNT = 16;

struct MidiSettings {
    std::string port;  // device name; empty: none
    MidiMap map = MidiMap::Notes;
    int channel = 0;  // 0..15
    bool operator==(const MidiSettings&) const = default;
};

[[nodiscard]] MidiSettings readMidiSettings(const platform::SettingsStore& user);
// False when one of the three values could not be written.
[[nodiscard]] bool writeMidiSettings(platform::SettingsStore& user, const MidiSettings& s);

// The device name of a port label: the label without its first five characters
// (" 2 - Keyboard" gives "Keyboard"; a shorter label gives "").
[[nodiscard]] std::string deviceName(const std::string& portLabel);

}  // namespace j4::panel::midi_control
