#pragma once
// How a held button repeats. Every repeat tick (200 ms) moves the value by a number of
// units that grows with the repeat count n since the press, so a long hold travels
// faster: level-type values (levels, positions, the random amount) 1, 2, 4, 6 percent
// steps for n in 1-5, 6-10, 11-15 and from 16 on; a chaser's speed 1, 2, 5, 10 ticks in
// the same bands.
//
// RepeatUsers counts the held keys of repeating controls: the key repeat timer runs
// while at least one is held. A release without a press (a key that went down before the
// window had focus) never drives the count below zero.
//
// Plain values, no toolkit; used by the window thread only.

namespace j4::panel::face {

int levelRepeatUnits(int n);
int speedRepeatTicks(int n);

class RepeatUsers {
  public:
    // True when this user started the count (the timer must start).
    bool add() { return ++users_ == 1; }
    // True when this was the last user (the timer must stop).
    bool remove() {
        if (users_ == 0) return false;
        return --users_ == 0;
    }
    int count() const { return users_; }
    void reset() { users_ = 0; }

  private:
    int users_ = 0;
};

}  // namespace j4::panel::face
