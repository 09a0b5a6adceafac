/*
 * Converts engine values to a percentage limited to 0..100, and that percentage to a meter step
 * rounded to the nearest 5.
 */
#include "panel/face/meter_rules.h"

#include <cmath>

#include "panel/engine/panel_units.h"

namespace j4::panel::face {

namespace {
double limitPercent(double p) {
    return clampTo(p, 0.0, 100.0);
}
}  // namespace

double levelPercent(double level) {
    return limitPercent(level / FULL * 100.0);
}

double amountPercent(double amount) {
    return limitPercent(amount * 100.0);
}

double speedPercent(double speed) {
    const double span = SPEED_SLOWEST - SPEED_FASTEST;
    return limitPercent(100.0 - (clampSpeed(speed) - SPEED_FASTEST) / span * 100.0);
}

int meterStep(double percent) {
    // Adding 2.5 rounds to the nearest step: 47.4 gives trunc(9.98) = 9, step 45; 47.5 gives 10,
    // step 50.
    return 5 * static_cast<int>(std::trunc((limitPercent(percent) + 2.5) / 5.0));
}

int meterIndex(double percent) {
    return meterStep(percent) / 5;
}

}  // namespace j4::panel::face
