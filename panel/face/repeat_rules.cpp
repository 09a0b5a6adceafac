#include "panel/face/repeat_rules.h"

namespace j4::panel::face {

namespace {
// The band of a repeat count: 1-5, 6-10, 11-15, 16 on (a count below 1 is the first).
int band(int n) {
    if (n <= 5) return 0;
    if (n <= 10) return 1;
    if (n <= 15) return 2;
    return 3;
}
}  // namespace

int levelRepeatUnits(int n) {
    static constexpr int UNITS[4] = {1, 2, 4, 6};
    return UNITS[band(n)];
}

int speedRepeatTicks(int n) {
    static constexpr int TICKS[4] = {1, 2, 5, 10};
    return TICKS[band(n)];
}

}  // namespace j4::panel::face
