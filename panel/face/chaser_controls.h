#pragma once
// What the controls of a chaser panel do to their chaser: the Level and Speed buttons
// (plain step, or an automatic rate started by a modifier; fader_buttons.h), the mode
// toggles, Fade, Once, BPM Lock and Step. "Cues" opens a dialog and "Song Link" does
// nothing; both are listed so that a panel can treat every control alike.
//
// The Speed buttons read "up" as faster: Up and Full move toward the shortest step time
// (2 ticks), their rates run toward it, and the meter rises.
//
// Toolkit-free. Called on the window thread with the panel lock held (the caller's
// PanelEngine::Access); takes no lock itself. Never fails: the chaser limits its values.

#include "panel/engine/chaser.h"
#include "panel/face/modifier_rule.h"

namespace j4::panel::face {

// In the order of the panel's controls.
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
inline constexpr int CHASER_CONTROL_COUNT = static_cast<int>(ChaserControl::Step) + 1;

// The press of a control with the modifiers held; true when it now repeats while held
// (a plain Up or Down of Level or Speed).
bool pressChaserControl(Chaser& chaser, ChaserControl c, Modifiers held);

// The n-th repeat tick of a held Up or Down (1, 2, 4, 6 percent steps of level or 1,
// 2, 5, 10 ticks of speed as the hold goes on). A repeat never merely stops a rate.
// Other controls do nothing.
void repeatChaserControl(Chaser& chaser, ChaserControl c, int n);

}  // namespace j4::panel::face
