#pragma once
// The modifier rule of the level-type buttons: the state of Shift, Ctrl and Alt is read
// when the button or key goes down, Shift before Ctrl before Alt. With a modifier the
// button starts an automatic rate in its direction (full travel in 1 s, 2 s or 3 s:
// the engine's rate tables in panel_units.h); without one it does its plain step.
//
// Plain values, no toolkit, no lock.

namespace j4::panel::face {

struct Modifiers {
    bool shift = false;
    bool ctrl = false;
    bool alt = false;
    bool any() const { return shift || ctrl || alt; }
    bool operator==(const Modifiers&) const = default;
};

enum class RateModifier { None = -1, Shift = 0, Ctrl = 1, Alt = 2 };

constexpr RateModifier rateModifier(const Modifiers& m) {
    if (m.shift) return RateModifier::Shift;
    if (m.ctrl) return RateModifier::Ctrl;
    if (m.alt) return RateModifier::Alt;
    return RateModifier::None;
}

enum class Direction { Down = -1, Up = 1 };

// The signed rate per tick of `table` (one entry for Shift, Ctrl, Alt) for the modifier;
// 0 without one.
constexpr double rateFor(const double (&table)[3], RateModifier m, Direction d) {
    if (m == RateModifier::None) return 0.0;
    return table[static_cast<int>(m)] * static_cast<int>(d);
}

}  // namespace j4::panel::face
