#pragma once
// How a 7-bit MIDI value (0..127) becomes a panel value: a level 0..8192, a chaser speed
// from 500 ticks (0, slowest) to 2 ticks (127, fastest), a switch that is on above 64,
// and a choice of four (0..31, 32..63, 64..95, 96..127).

#include "panel/engine/chaser.h"
#include "panel/engine/panel_units.h"

namespace j4::panel::midi_control {

inline constexpr int MIDI_VALUE_MAX = 127;

inline double midiLevel(int v) {
    return v * FULL * (1.0 / MIDI_VALUE_MAX);
}
inline double midiSpeed(int v) {
    return SPEED_SLOWEST - (SPEED_SLOWEST - SPEED_FASTEST) * v * (1.0 / MIDI_VALUE_MAX);
}
inline bool midiSwitch(int v) {
    return v > 64;
}
inline int midiChoiceOfFour(int v) {
    return v / 32;
}
// The modes in the order the controllers and notes name them.
inline ChaserMode midiMode(int choice) {
    constexpr ChaserMode MODES[4] = {ChaserMode::Stop, ChaserMode::Reverse, ChaserMode::Bally,
                                     ChaserMode::Forward};
    return choice >= 0 && choice < 4 ? MODES[choice] : ChaserMode::Stop;
}

}  // namespace j4::panel::midi_control
