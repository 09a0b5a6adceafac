/*
 * Drives the random recall from ten buttons. The button base turns keys and clicks into control
 * indexes through controlForKey and button, then calls press, repeat and the read and put steps.
 * Each of those touches the recall under a short engine lock. readEngine copies the row, amount
 * and interval text into members, and putValues draws from those copies without the lock.
 */
#include "panel/face/random_panel.h"

#include "panel/face/meter_rules.h"
#include "panel/face/repeat_rules.h"

namespace j4::panel::face {

namespace {
// ROW1..ROW4 are consecutive and follow NONE, so rowOf gives 0..3 for them and -1 for NONE. KEYS
// is indexed by these values.
enum Id { UP, DOWN, FULL, OFF, STEP, NONE, ROW1, ROW2, ROW3, ROW4, COUNT };
constexpr int KEYS[COUNT] = {Qt::Key_U, Qt::Key_Y, Qt::Key_O, Qt::Key_I, Qt::Key_P,
                             Qt::Key_N, Qt::Key_H, Qt::Key_J, Qt::Key_K, Qt::Key_L};
// The row a toggle chooses: None is -1.
constexpr int rowOf(int i) {
    return i - ROW1;
}
}  // namespace

RandomPanel::RandomPanel(PanelContext& context) : ButtonPanel(context, COUNT) {}

const skin::SkinButton& RandomPanel::button(int i) const {
    const skin::RandomSkin& s = context().skin().random;
    switch (i) {
        case UP:
            return s.up;
        case DOWN:
            return s.down;
        case FULL:
            return s.full;
        case OFF:
            return s.off;
        case STEP:
            return s.step;
        case NONE:
            // The toggle whose row matches row_ gets its Selected picture, and None does when row_
            // is -1.
            return buttonOf(s.none, row_ == -1);
        default:
            return buttonOf(s.row[static_cast<size_t>(rowOf(i))], row_ == rowOf(i));
    }
}

// Modifiers are ignored, so Shift+U still reaches Up. A key not in KEYS gives -1.
int RandomPanel::controlForKey(int key, Modifiers) const {
    for (int i = 0; i < COUNT; ++i)
        if (KEYS[i] == key) return i;
    return -1;
}

// Returns true only after a plain Up or Down step; every other press returns false.
bool RandomPanel::press(int i, Modifiers modifiers, bool byKey) {
    auto access = context().engine().lock();
    RandomRecall& r = access.randomRecall();
    const RateModifier m = rateModifier(modifiers);
    switch (i) {
        case UP:
        case DOWN: {
            const Direction d = i == UP ? Direction::Up : Direction::Down;
            // Rates come from the keyboard only; a click with a modifier is a plain step.
            if (byKey && m != RateModifier::None) {
                r.setRate(rateFor(RANDOM_AMOUNT_RATES, m, d));
                return false;
            }
            d == Direction::Up ? r.amountUp(1) : r.amountDown(1);
            return true;
        }
        case FULL:
            r.full();
            return false;
        case OFF:
            r.off();
            return false;
        case STEP:
            r.stepNow();
            return false;
        default:
            // NONE gives row -1; H..L give rows 0..3.
            r.setRow(i == NONE ? -1 : rowOf(i));
            return false;
    }
}

// The step grows with the repeat count n: n = 7 moves 2 units, n = 16 moves 6.
void RandomPanel::repeat(int i, int n) {
    auto access = context().engine().lock();
    RandomRecall& r = access.randomRecall();
    if (i == UP) r.amountUp(levelRepeatUnits(n));
    if (i == DOWN) r.amountDown(levelRepeatUnits(n));
}

void RandomPanel::readEngine() {
    auto access = context().engine().lock();
    const RandomRecall& r = access.randomRecall();
    row_ = r.row();
    // The interval's text follows the amount alone: made again only when it moved.
    if (interval_.empty() || r.amount() != amount_) interval_ = r.intervalText();
    amount_ = r.amount();
}

bool RandomPanel::putValues(bool full) {
    const skin::RandomSkin& s = context().skin().random;
    // Both are put before the OR, so neither draw is skipped. The result tells whether anything
    // was drawn.
    const bool meter =
        meter_.put(context(), s.level[meterIndex(amountPercent(amount_))], background(), full);
    const bool label =
        label_.put(context(), s.levelLabel, QString::fromStdString(interval_), background(), full);
    return meter || label;
}

void RandomPanel::forgetValues() {
    meter_.forget();
    label_.forget();
}

}  // namespace j4::panel::face
