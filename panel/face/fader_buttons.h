#pragma once
// The four buttons of a level-type value (grandmaster level, crossfader position; a
// chaser's level through an adapter with the same calls): Up and Down step one percent
// and repeat while held, Full and Off jump to the end. The modifier held at the press
// (Shift before Ctrl before Alt) makes any of them start an automatic rate in its
// direction instead. A plain Up or Down first stops a running rate (and then does not
// step); its repeats always step.
//
// `Fader` has up(stopRate, n), down(stopRate, n), full(), off(), setRate(r). Called
// with the panel lock held (the caller's Access), window thread.

#include "panel/engine/panel_units.h"
#include "panel/face/modifier_rule.h"
#include "panel/face/repeat_rules.h"

namespace j4::panel::face {

enum class FaderButton { Up, Down, Full, Off };

constexpr Direction directionOf(FaderButton b) {
    return b == FaderButton::Up || b == FaderButton::Full ? Direction::Up : Direction::Down;
}

// The press; true when the button now repeats while held.
template <class Fader>
bool pressFaderButton(Fader& fader, FaderButton b, Modifiers modifiers,
                      const double (&rates)[3] = LEVEL_RATES) {
    const RateModifier m = rateModifier(modifiers);
    if (m != RateModifier::None) {
        fader.setRate(rateFor(rates, m, directionOf(b)));
        return false;
    }
    switch (b) {
        case FaderButton::Up:
            fader.up(true, 1);
            return true;
        case FaderButton::Down:
            fader.down(true, 1);
            return true;
        case FaderButton::Full:
            fader.full();
            return false;
        case FaderButton::Off:
            fader.off();
            return false;
    }
    return false;
}

// The n-th repeat tick of a held Up or Down.
template <class Fader>
void repeatFaderButton(Fader& fader, FaderButton b, int n) {
    if (b == FaderButton::Up) fader.up(false, levelRepeatUnits(n));
    if (b == FaderButton::Down) fader.down(false, levelRepeatUnits(n));
}

}  // namespace j4::panel::face
