/*
 * Passes pointer, press and release events to a PictureButton model and paints whatever picture
 * the model names for the clock's current time. A timer repaints while the model animates, and
 * setState starts or stops it through followAnimation. A release calls the owner's handler only
 * when the model reports a click, and does so as the last step.
 */
#include "ui/event_list/button_window.h"

#include <QMouseEvent>
#include <QPainter>

namespace j4::ui::event_list {

ButtonWindow::ButtonWindow(artwork::TransportButton which, FrameAnimation active,
                           const artwork::Artwork& art, const AnimationClock& clock,
                           QWidget* parent)
    : QWidget(parent), which_(which), art_(art), clock_(clock), model_(active) {
    setFixedSize(32, 32);
    setMouseTracking(true);
    setFocusPolicy(Qt::NoFocus);
    // A still animation sets no interval; followAnimation alone decides whether the timer runs.
    if (active.moving()) frames_.setInterval(active.periodMs);
    connect(&frames_, &QTimer::timeout, this, [this] { update(); });
}

void ButtonWindow::setState(ButtonState state) {
    model_.setState(state, clock_.nowMs());
    followAnimation();
    update();
}

void ButtonWindow::followAnimation() {
    // Started only if idle, so a repeated state change does not restart the timer's period.
    if (model_.animating() && !frames_.isActive()) frames_.start();
    if (!model_.animating()) frames_.stop();
}

artwork::Picture ButtonWindow::currentPicture() const {
    const ButtonPicture shown = model_.picture(clock_.nowMs());
    if (shown.look == ButtonPicture::ActiveFrame)
        return artwork::transportActiveFrame(which_, shown.frame);
    // Any other look is cast straight to TransportLook, so ButtonPicture's still looks must keep
    // the same values as TransportLook.
    return artwork::transportButton(which_, static_cast<artwork::TransportLook>(shown.look));
}

void ButtonWindow::paintEvent(QPaintEvent*) {
    QPainter(this).drawImage(0, 0, art_.image(currentPicture()));
}

bool ButtonWindow::inside(const QMouseEvent& event) const {
    return rect().contains(event.position().toPoint());
}

void ButtonWindow::enterEvent(QEnterEvent*) {
    model_.pointerAt(true);
    update();
}

void ButtonWindow::leaveEvent(QEvent*) {
    model_.pointerAt(false);
    update();
}

void ButtonWindow::mouseMoveEvent(QMouseEvent* event) {
    model_.pointerAt(inside(*event));
    update();
}

void ButtonWindow::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) return;
    // Only the left button counts; the model learns whether the press landed inside the widget's
    // rectangle.
    model_.press(inside(*event));
    update();
}

void ButtonWindow::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) return;
    const bool click = model_.release(inside(*event));
    update();
    // The owner may change this button's state (or the window) from the handler.
    if (click && onClick_) onClick_();
}

}  // namespace j4::ui::event_list
