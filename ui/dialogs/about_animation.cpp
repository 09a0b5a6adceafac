/*
 * Plays the About animation: the timer calls advance, which steps the chain and repaints, and
 * stops itself once the chain reports no further frame. Showing restarts the chain and starts the
 * timer only if the chain is running; hiding stops the timer.
 */
#include "ui/dialogs/about_animation.h"

#include <QPainter>

#include "ui/dialogs/about_frames.h"

namespace j4::ui::dialogs {

AboutAnimation::AboutAnimation(QWidget* parent)
    : QWidget(parent), chain_(aboutSegments(), ABOUT_FRAME_COUNT) {
    setFixedSize(ABOUT_FRAME_SIZE);
    // Qt skips erasing the background first, because paintAboutFrame covers the whole fixed
    // rectangle.
    setAttribute(Qt::WA_OpaquePaintEvent);
    timer_.setInterval(ABOUT_FRAME_MS);
    timer_.setTimerType(Qt::PreciseTimer);
    connect(&timer_, &QTimer::timeout, this, [this] { advance(); });
}

void AboutAnimation::advance() {
    if (!chain_.advance()) timer_.stop();
    update();
}

QSize AboutAnimation::sizeHint() const {
    return ABOUT_FRAME_SIZE;
}

void AboutAnimation::paintEvent(QPaintEvent*) {
    QPainter p(this);
    paintAboutFrame(p, rect(), chain_.frame());
}

void AboutAnimation::showEvent(QShowEvent*) {
    chain_.restart();
    if (chain_.running()) timer_.start();
}

void AboutAnimation::hideEvent(QHideEvent*) {
    timer_.stop();
}

}  // namespace j4::ui::dialogs
