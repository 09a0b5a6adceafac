#pragma once
// How the panel's meters and percentage labels read the engine's values. A meter shows
// "Percent %d" for 5 x trunc((p + 2.5) / 5), p the value in percent (0..100): levels and
// positions are level / 8192 x 100, the random amount is amount x 100, a chaser speed is
// 100 - (speed - 2) / 498 x 100 (the fastest speed fills the meter).
//
// Plain functions, no toolkit, no lock. Values outside their range (or not a number)
// are limited, so a meter index is always a valid picture.

namespace j4::panel::face {

double levelPercent(double level);    // 0..8192 -> 0..100
double amountPercent(double amount);  // 0..1 -> 0..100
double speedPercent(double speed);    // 2..500 ticks -> 100..0

// The meter's percentage step: 0, 5, ..., 100.
int meterStep(double percent);
// The index of that step's picture among "Percent 0" .. "Percent 100" (0..20).
int meterIndex(double percent);

}  // namespace j4::panel::face
