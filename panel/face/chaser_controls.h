#pragma once
// What the controls of a chaser panel do to their chaser: the Level and Speed buttons
// (plain step, or an automatic rate started by a modifier), the mode toggles, Fade,
// Once, BPM Lock and Step. "Cues" opens a dialog and "Song Link" does nothing; both are
// listed so that a panel can treat every control alike.
//
// Toolkit-free. Called on the window thread with the panel lock held (the caller's
// PanelEngine::Access); takes no lock itself. Never fails: the chaser limits its values.

#include "panel/engine/chaser.h"

namespace j4::panel::face {

enum class ChaserControl {
    LevelUp,
    LevelDown,
    LevelFull,
    LevelOff,
    SpeedUp,
    SpeedDown,
    SpeedFull,
    SpeedOff,
    Stop,
    Forward,
    Reverse,
    Bally,
    Fade,
    Once,
    BpmLock,
    SongLink,
    Cues,
    Step,
};

// The modifier held when a Level or Speed control goes down, in its order of
// precedence; it chooses how fast the automatic rate runs (full travel in 1, 2, 3 s).
enum class RateModifier { None = -1, Shift = 0, Ctrl = 1, Alt = 2 };

// Up/Down-type controls that repeat while held after a plain press.
bool repeatsWhileHeld(ChaserControl c);

// The press of a control. A Level or Speed control with a modifier starts a rate in its
// direction; without one, Up/Down first stop a running rate and otherwise step once,
// Full/Off jump to their end.
void pressChaserControl(Chaser& chaser, ChaserControl c, RateModifier held);

// One repeat of a held Up/Down control by `units` (percent steps or ticks). A repeat
// never merely stops a rate. Other controls do nothing.
void repeatChaserControl(Chaser& chaser, ChaserControl c, int units);

}  // namespace j4::panel::face
