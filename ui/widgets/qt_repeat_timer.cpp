#include "ui/widgets/qt_repeat_timer.h"

#include <algorithm>
#include <utility>

namespace j4::ui::widgets {

QtRepeatTimer::QtRepeatTimer(std::function<void()> tick) : tick_(std::move(tick)) {
    // A coarse timer may stretch a 50 ms period by a few milliseconds each time; a held
    // arrow should step evenly.
    timer_.setTimerType(Qt::PreciseTimer);
    QObject::connect(&timer_, &QTimer::timeout, &timer_, [this] { fire(); });
}

void QtRepeatTimer::startRepeat(int firstDelayMs, int periodMs) {
    periodMs_ = std::max(0, periodMs);
    timer_.start(std::max(0, firstDelayMs));
}

void QtRepeatTimer::stopRepeat() {
    timer_.stop();
}

void QtRepeatTimer::fire() {
    // The period replaces the first delay before the tick runs, so a tick that stops or
    // restarts the repeat has the last word.
    if (timer_.interval() != periodMs_) timer_.setInterval(periodMs_);
    if (tick_) tick_();
}

}  // namespace j4::ui::widgets
