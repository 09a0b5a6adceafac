#pragma once
// Random recall: while a row (0..3) is chosen, recalls a random used Sequence of that
// row of the current page at random intervals. The amount (0..1) sets the interval:
// 3000..15000 ticks (60 s .. 300 s) at 0, 1..5 ticks at 1, drawn uniformly from the
// whole range each time the countdown restarts. An automatic amount rate moves the
// amount every tick like the grandmaster's rate moves its level, and a countdown longer
// than the new range allows is shortened to it, so turning the amount up takes effect
// at once.
//
// Threads: called with the panel lock held (panel_engine.h); no lock of its own.

#include <array>
#include <cstdint>
#include <optional>
#include <random>
#include <string>

namespace j4::panel {

class RandomRecall {
  public:
    static constexpr int COLUMNS = 12;

    // The generator is seeded once (the engine passes the system tick count; tests a
    // fixed seed).
    explicit RandomRecall(uint32_t seed) : generator_(seed) {}

    // While a rate runs they only stop it; otherwise they move the amount by n %.
    void amountUp(int n) { adjust(n * 0.01); }
    void amountDown(int n) { adjust(-n * 0.01); }
    void full();
    void off();
    void setRate(double r);
    // -1 (none) .. 3; another value is ignored. Restarts the countdown.
    void setRow(int row);
    void stepNow() { countdown_ = 0; }

    double amount() const { return amount_; }
    double rate() const { return rate_; }
    int row() const { return row_; }
    int countdown() const { return countdown_; }
    // The interval's bounds in ticks for the present amount (untruncated).
    double lowBound() const;
    double highBound() const;
    // "(30.0sec - 2.5min)": the bounds as the display shows them.
    std::string intervalText() const;

    // One tick. True when the countdown ran out: the caller then picks a column with
    // pick(); the countdown has restarted already.
    bool tick();
    // One of the columns whose Sequence is used, uniformly; none when no column is.
    std::optional<int> pick(const std::array<bool, COLUMNS>& used);

    // A whole number in lo..hi, every value equally likely.
    int randomInt(int lo, int hi);

  private:
    void adjust(double delta);
    void restartCountdown();

    std::mt19937 generator_;
    double amount_ = 0;
    double rate_ = 0;
    int row_ = -1;
    int countdown_ = 0;
};

}  // namespace j4::panel
