#include "panel/face/chaser_controls.h"

#include "panel/engine/panel_units.h"

namespace j4::panel::face {

namespace {

// A level rate runs toward 8192 when positive; a speed rate toward 500 ticks (slower).
// Speed "Up" means faster, so its rate is negative.
double levelRate(RateModifier m, bool up) {
    const double r = LEVEL_RATES[static_cast<int>(m)];
    return up ? r : -r;
}

double speedRate(RateModifier m, bool faster) {
    const double r = SPEED_RATES[static_cast<int>(m)];
    return faster ? -r : r;
}

}  // namespace

bool repeatsWhileHeld(ChaserControl c) {
    switch (c) {
        case ChaserControl::LevelUp:
        case ChaserControl::LevelDown:
        case ChaserControl::SpeedUp:
        case ChaserControl::SpeedDown:
            return true;
        default:
            return false;
    }
}

void pressChaserControl(Chaser& chaser, ChaserControl c, RateModifier held) {
    const bool rate = held != RateModifier::None;
    switch (c) {
        case ChaserControl::LevelUp:
        case ChaserControl::LevelFull:
        case ChaserControl::LevelDown:
        case ChaserControl::LevelOff: {
            const bool up = c == ChaserControl::LevelUp || c == ChaserControl::LevelFull;
            if (rate)
                chaser.setLevelRate(levelRate(held, up));
            else if (c == ChaserControl::LevelUp)
                chaser.levelUp(true, 1);
            else if (c == ChaserControl::LevelDown)
                chaser.levelDown(true, 1);
            else if (c == ChaserControl::LevelFull)
                chaser.levelFull();
            else
                chaser.levelOff();
            return;
        }
        case ChaserControl::SpeedUp:
        case ChaserControl::SpeedFull:
        case ChaserControl::SpeedDown:
        case ChaserControl::SpeedOff: {
            const bool faster = c == ChaserControl::SpeedUp || c == ChaserControl::SpeedFull;
            if (rate)
                chaser.setSpeedRate(speedRate(held, faster));
            else if (c == ChaserControl::SpeedUp)
                chaser.speedFaster(true, 1);
            else if (c == ChaserControl::SpeedDown)
                chaser.speedSlower(true, 1);
            else if (c == ChaserControl::SpeedFull)
                chaser.speedFastest();
            else
                chaser.speedSlowest();
            return;
        }
        case ChaserControl::Stop:
            chaser.setMode(ChaserMode::Stop);
            return;
        case ChaserControl::Forward:
            chaser.setMode(ChaserMode::Forward);
            return;
        case ChaserControl::Reverse:
            chaser.setMode(ChaserMode::Reverse);
            return;
        case ChaserControl::Bally:
            chaser.setMode(ChaserMode::Bally);
            return;
        case ChaserControl::Fade:
            chaser.toggleFade();
            return;
        case ChaserControl::Once:
            chaser.toggleOnce();
            return;
        case ChaserControl::BpmLock:
            chaser.toggleBpmLock();
            return;
        case ChaserControl::Step:
            chaser.restart();
            return;
        case ChaserControl::SongLink:
        case ChaserControl::Cues:
            return;
    }
}

void repeatChaserControl(Chaser& chaser, ChaserControl c, int units) {
    switch (c) {
        case ChaserControl::LevelUp:
            chaser.levelUp(false, units);
            return;
        case ChaserControl::LevelDown:
            chaser.levelDown(false, units);
            return;
        case ChaserControl::SpeedUp:
            chaser.speedFaster(false, units);
            return;
        case ChaserControl::SpeedDown:
            chaser.speedSlower(false, units);
            return;
        default:
            return;
    }
}

}  // namespace j4::panel::face
