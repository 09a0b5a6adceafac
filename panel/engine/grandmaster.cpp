/*
 * Keeps the grandmaster level in range and sends it to the console after every change, whether
 * made by hand or by a running rate.
 */
#include "panel/engine/grandmaster.h"

namespace j4::panel {

void Grandmaster::adjust(bool stopRate, double delta) {
    if (onlyStopsRate(stopRate, rate_)) return;
    level_ = clampLevel(level_ + delta);
    send();
}

void Grandmaster::set(double v) {
    level_ = clampLevel(v);
    send();
}

void Grandmaster::full() {
    rate_ = 0;
    level_ = FULL;
    send();
}

void Grandmaster::off() {
    rate_ = 0;
    level_ = 0;
    send();
}

void Grandmaster::tick() {
    // Without a rate nothing changes, so nothing is sent.
    if (rate_ == 0) return;
    applyRate(level_, rate_, 0, FULL);
    send();
}

}  // namespace j4::panel
