/*
 * Turns each chaser control into an operation on the given chaser. The Level and Speed buttons go
 * through two small adapters, LevelFader and SpeedFader, so one shared fader-button routine can
 * drive either value with its own rate table. The remaining controls switch on the control to set
 * a mode, flip a setting or restart the chaser. A press reports whether the control now repeats,
 * and the panel then calls the repeat function once per tick with the count since the press.
 */
#include "panel/face/chaser_controls.h"

#include "panel/engine/panel_units.h"
#include "panel/face/fader_buttons.h"
#include "panel/face/repeat_rules.h"

namespace j4::panel::face {

namespace {

// A chaser's level as the four fader buttons see it.
struct LevelFader {
    Chaser& chaser;
    void up(bool stopRate, int n) { chaser.levelUp(stopRate, n); }
    void down(bool stopRate, int n) { chaser.levelDown(stopRate, n); }
    void full() { chaser.levelFull(); }
    void off() { chaser.levelOff(); }
    void setRate(double r) { chaser.setLevelRate(r); }
};

// Its speed: "up" is faster, a shorter step time, so an upward rate is a negative
// change of the step time.
struct SpeedFader {
    Chaser& chaser;
    void up(bool stopRate, int n) { chaser.speedFaster(stopRate, n); }
    void down(bool stopRate, int n) { chaser.speedSlower(stopRate, n); }
    void full() { chaser.speedFastest(); }
    void off() { chaser.speedSlowest(); }
    void setRate(double r) { chaser.setSpeedRate(-r); }
};

// The eight fader controls collapse onto four FaderButton values. The default returns Off, and
// from the callers only LevelOff and SpeedOff reach it, because they test isLevel/isSpeed first.
FaderButton faderButtonOf(ChaserControl c) {
    switch (c) {
        case ChaserControl::LevelUp:
        case ChaserControl::SpeedUp:
            return FaderButton::Up;
        case ChaserControl::LevelDown:
        case ChaserControl::SpeedDown:
            return FaderButton::Down;
        case ChaserControl::LevelFull:
        case ChaserControl::SpeedFull:
            return FaderButton::Full;
        default:
            return FaderButton::Off;
    }
}

// These range tests rely on the enum order: LevelUp..LevelOff are the first four values and
// SpeedUp..SpeedOff the next four. Reordering ChaserControl would misroute controls.
bool isLevel(ChaserControl c) {
    return c >= ChaserControl::LevelUp && c <= ChaserControl::LevelOff;
}
bool isSpeed(ChaserControl c) {
    return c >= ChaserControl::SpeedUp && c <= ChaserControl::SpeedOff;
}

}  // namespace

bool pressChaserControl(Chaser& chaser, ChaserControl c, Modifiers held) {
    if (isLevel(c)) {
        LevelFader level{chaser};
        // The result is pressFaderButton's own, so only a press that should repeat makes the panel
        // start its repeat timer.
        return pressFaderButton(level, faderButtonOf(c), held, LEVEL_RATES);
    }
    if (isSpeed(c)) {
        SpeedFader speed{chaser};
        return pressFaderButton(speed, faderButtonOf(c), held, SPEED_RATES);
    }
    switch (c) {
        case ChaserControl::Stop:
            chaser.setMode(ChaserMode::Stop);
            break;
        case ChaserControl::Forward:
            chaser.setMode(ChaserMode::Forward);
            break;
        case ChaserControl::Reverse:
            chaser.setMode(ChaserMode::Reverse);
            break;
        case ChaserControl::Bally:
            chaser.setMode(ChaserMode::Bally);
            break;
        case ChaserControl::Fade:
            chaser.toggleFade();
            break;
        case ChaserControl::Once:
            chaser.toggleOnce();
            break;
        case ChaserControl::BpmLock:
            chaser.toggleBpmLock();
            break;
        case ChaserControl::Step:
            chaser.restart();
            break;
        // Only SongLink and Cues land here. They fall through to return false, so they never
        // repeat.
        default:  // Song Link does nothing; Cues is a dialog, not an engine operation.
            break;
    }
    return false;
}

void repeatChaserControl(Chaser& chaser, ChaserControl c, int n) {
    if (isLevel(c)) {
        LevelFader level{chaser};
        repeatFaderButton(level, faderButtonOf(c), n);
    } else if (c == ChaserControl::SpeedUp) {
        chaser.speedFaster(false, speedRepeatTicks(n));
    } else if (c == ChaserControl::SpeedDown) {
        chaser.speedSlower(false, speedRepeatTicks(n));
    }
}

}  // namespace j4::panel::face
