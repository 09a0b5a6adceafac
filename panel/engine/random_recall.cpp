/*
 * Implements the random recall's amount, interval and picks on a single mt19937 generator: every
 * change of amount or row redraws the countdown from the interval the amount gives, tick() runs
 * the amount rate and counts the countdown down, and pick() chooses among the used columns. The
 * countdown is drawn from the bounds truncated to whole ticks.
 */
#include "panel/engine/random_recall.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "panel/engine/panel_units.h"

namespace j4::panel {

namespace {
// "30.0sec" or, from a minute on, "2.5min".
void boundText(double ticks, char (&out)[32]) {
    // Ticks are 20 ms each: 1500 ticks give 30.0 s ("30.0sec") and 7500 ticks give 150 s, shown as
    // "2.5min".
    const double seconds = ticks * TICK_MS / 1000.0;
    if (seconds >= 60)
        std::snprintf(out, sizeof out, "%1.1fmin", seconds / 60);
    else
        std::snprintf(out, sizeof out, "%1.1fsec", seconds);
}
}  // namespace

void RandomRecall::adjust(double delta) {
    // With stopRate set, a running rate is stopped and the amount stays where the rate left it for
    // this step.
    if (onlyStopsRate(true, rate_)) return;
    amount_ = clampTo(amount_ + delta, 0.0, 1.0);
    restartCountdown();
}

void RandomRecall::full() {
    rate_ = 0;
    amount_ = 1;
    restartCountdown();
}

void RandomRecall::off() {
    rate_ = 0;
    amount_ = 0;
    restartCountdown();
}

void RandomRecall::setRate(double r) {
    rate_ = std::isfinite(r) ? r : 0.0;
}

void RandomRecall::setRow(int row) {
    if (row < -1 || row > 3) return;
    row_ = row;
    restartCountdown();
}

double RandomRecall::lowBound() const {
    // Linear in the amount: 0 gives 3000 ticks, 1 gives 1 tick, 0.5 gives 1500.5.
    return (1 - amount_) * (3000 - 1) + 1;
}
double RandomRecall::highBound() const {
    // 0 gives 15000 ticks, 1 gives 5 ticks, 0.5 gives 7502.5.
    return (1 - amount_) * (15000 - 5) + 5;
}

std::string RandomRecall::intervalText() const {
    char lo[32], hi[32], text[80];
    boundText(lowBound(), lo);
    boundText(highBound(), hi);
    std::snprintf(text, sizeof text, "(%s - %s)", lo, hi);
    return text;
}

int RandomRecall::randomInt(int lo, int hi) {
    // The distribution needs lo <= hi, so reversed bounds are swapped rather than rejected.
    if (hi < lo) std::swap(lo, hi);
    return std::uniform_int_distribution<int>(lo, hi)(generator_);
}

void RandomRecall::restartCountdown() {
    // At amount 0.5 this draws uniformly from 1500..7502.
    countdown_ = randomInt(static_cast<int>(lowBound()), static_cast<int>(highBound()));
}

bool RandomRecall::tick() {
    if (rate_ != 0) {
        applyRate(amount_, rate_, 0, 1);
        // Only the upper end is enforced, so raising the amount cuts a long countdown short at
        // once while a countdown already below the new range is left alone.
        countdown_ = std::min(countdown_, static_cast<int>(highBound()));
    }
    if (row_ == -1) return false;  // the countdown stands still
    // A countdown of 1 fires on this tick; after stepNow() the countdown goes from 0 to -1 and
    // fires as well.
    if (--countdown_ > 0) return false;
    restartCountdown();
    return true;
}

std::optional<int> RandomRecall::pick(const std::array<bool, COLUMNS>& used) {
    // Packs the indexes of used columns into the front of the array, so one draw over 0..count-1
    // picks each used column equally.
    std::array<int, COLUMNS> columns{};
    int count = 0;
    for (int c = 0; c < COLUMNS; ++c)
        if (used[c]) columns[count++] = c;
    if (count == 0) return std::nullopt;
    return columns[randomInt(0, count - 1)];
}

}  // namespace j4::panel
