/*
 * Moves the crossfader position by steps, a set value or its rate, and on each tick turns the
 * position into two chaser shares.
 */
#include "panel/engine/crossfader.h"

namespace j4::panel {

void Crossfader::adjust(bool stopRate, double delta) {
    if (!onlyStopsRate(stopRate, rate_)) position_ = clampLevel(position_ + delta);
}

std::pair<double, double> Crossfader::tick() {
    applyRate(position_, rate_, 0, FULL);
    if (!active_) return {FULL, FULL};
    return {FULL - position_, position_};
}

}  // namespace j4::panel
