/*
 * Draws one timecode status's animation. Each show restarts the FramePlayer at the clock's current
 * time and starts a timer at the animation's period. A timer tick only repaints, and each paint
 * asks the player which frame belongs to the clock's time now. Hiding stops the timer.
 */
#include "ui/event_list/animation_control.h"

#include <QPainter>

namespace j4::ui::event_list {

AnimationControl::AnimationControl(int status, const artwork::Artwork& art,
                                   const AnimationClock& clock, QWidget* parent)
    : QWidget(parent),
      status_(status),
      art_(art),
      clock_(clock),
      player_(timecodeAnimation(status)) {
    setFixedSize(24, 24);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    frames_.setInterval(player_.animation().periodMs);
    connect(&frames_, &QTimer::timeout, this, [this] { update(); });
}

artwork::Picture AnimationControl::currentPicture() const {
    return artwork::timecodeFrame(status_, player_.frame(clock_.nowMs()));
}

void AnimationControl::paintEvent(QPaintEvent*) {
    QPainter(this).drawImage(0, 0, art_.image(currentPicture()));
}

void AnimationControl::showEvent(QShowEvent*) {
    player_.start(clock_.nowMs());
    frames_.start();
}

void AnimationControl::hideEvent(QHideEvent*) {
    frames_.stop();
}

}  // namespace j4::ui::event_list
