/*
 * Turns pointer, wheel, key and repeat-timer input into values clamped to 0..max. Each change the
 * user makes is redrawn and reported to the listener as FADER_MOVED, with the value in wparam. A
 * press on an arrow starts the repeat timer, repeatTick keeps stepping while that arrow stays
 * pressed, and mouseUp stops it. setValue is the parent's path and reports nothing.
 */
#include "ui/live/fader_strip.h"

#include "ui/live/fader_track.h"
#include "ui/live/level_text.h"

namespace j4::ui::live {

FaderStrip::FaderStrip(int control, std::string label, int width, common::Level max,
                       ControlListener& listener, RepeatTimer& timer)
    : FaderStrip(control, std::move(label), width, HEIGHT, max, listener, timer) {}

FaderStrip::FaderStrip(int control, std::string label, int width, int height, common::Level max,
                       ControlListener& listener, RepeatTimer& timer)
    : control_(control),
      label_(std::move(label)),
      width_(width),
      height_(height),
      max_(validMax(max)),
      step_(stepFor(max)),
      listener_(listener),
      timer_(timer) {}

void FaderStrip::mouseDown(Point p) {
    if (upArrowRect().contains(p)) {
        pointer_.press(UP_ARROW_PRESSED);
        // The sum is widened to 64 bits so it cannot overflow before clampLevel brings it back
        // into 0..max.
        changeByUser(int64_t{value_} + step_);
        timer_.startRepeat(FADER_REPEAT_DELAY_MS, REPEAT_PERIOD_MS);
    } else if (downArrowRect().contains(p)) {
        pointer_.press(DOWN_ARROW_PRESSED);
        changeByUser(int64_t{value_} - step_);
        timer_.startRepeat(FADER_REPEAT_DELAY_MS, REPEAT_PERIOD_MS);
    } else if (trackRect().contains(p)) {
        // Anywhere on the track, the knob included: the knob jumps under the pointer.
        pointer_.press(KNOB_DRAGGED);
        // While the state is KNOB_DRAGGED, mouseMove keeps setting the value from the pointer's
        // row until the release.
        changeByUser(valueAtPointer(p.y, max_));
    } else {
        // A press anywhere else still goes through press, so the pointer stays captured until the
        // release.
        pointer_.press(IDLE);
    }
}

void FaderStrip::mouseUp(Point) {
    timer_.stopRepeat();
    pointer_.release();
}

void FaderStrip::mouseMove(Point p) {
    if (state() == KNOB_DRAGGED) changeByUser(valueAtPointer(p.y, max_));
    pointer_.hover(hoverStateAt(p));
}

void FaderStrip::mouseLeave() {
    pointer_.leave();
}

void FaderStrip::wheel(int messages) {
    const int direction = messages > 0 ? 1 : -1;
    // The loop counts toward messages in its sign's direction: -3 runs i = 0, -1, -2. Zero
    // messages do nothing, and each message moves WHEEL_STEPS steps.
    for (int i = 0; i != messages; i += direction) {
        changeByUser(int64_t{value_} + direction * int64_t{WHEEL_STEPS} * step_);
        // Further messages would only repeat the same end of the range.
        if (value_ == 0 || value_ == max_) break;
    }
}

bool FaderStrip::key(Key k) {
    switch (k) {
        case Key::PageUp:
            changeByUser(max_);
            return true;
        case Key::PageDown:
            changeByUser(0);
            return true;
        case Key::Up:
            changeByUser(int64_t{value_} + step_);
            return true;
        case Key::Down:
            changeByUser(int64_t{value_} - step_);
            return true;
    }
    return false;
}

void FaderStrip::repeatTick() {
    // A tick while neither arrow is pressed changes nothing.
    if (state() == UP_ARROW_PRESSED) changeByUser(int64_t{value_} + step_);
    if (state() == DOWN_ARROW_PRESSED) changeByUser(int64_t{value_} - step_);
}

void FaderStrip::setValue(common::Level v) {
    const common::Level clamped = clampLevel(v, max_);
    // A value that is equal after clamping causes no redraw, and unlike changeByUser this never
    // notifies.
    if (clamped == value_) return;
    value_ = clamped;
    redraw();
}

void FaderStrip::setFocused(bool focused) {
    if (focused == focused_) return;
    focused_ = focused;
    redraw();
}

std::string FaderStrip::percentText() const {
    return faderPercentText(value_, max_);
}

Cursor FaderStrip::cursorAt(Point p) const {
    return trackRect().contains(p) ? Cursor::Slider : Cursor::Arrow;
}

Rect FaderStrip::pictureRect(int top, int bottom) const {
    // A 50-wide submaster strip gives left (50 - 64) / 2 = -7, so the picture overhangs both
    // edges.
    const int left = (width_ - PICTURE_WIDTH) / 2;
    return {left, top, left + PICTURE_WIDTH, bottom};
}

Rect FaderStrip::upArrowRect() const {
    return pictureRect(UP_ARROW_TOP, TRACK_TOP);
}
Rect FaderStrip::trackRect() const {
    return pictureRect(TRACK_TOP, TRACK_BOTTOM);
}
Rect FaderStrip::downArrowRect() const {
    return pictureRect(TRACK_BOTTOM, DOWN_ARROW_BOTTOM);
}

Rect FaderStrip::knobRect() const {
    const int bottom = knobBottom(value_, max_);
    return pictureRect(bottom - KNOB_HEIGHT, bottom);
}

void FaderStrip::send(int wparam, int lparam) {
    listener_.notify({control_, wparam, lparam});
}

Look FaderStrip::lookOf(int hover) const {
    if (state() == hover) return Look::Hover;
    // Each pressed code is the hover code plus 1, for example DOWN_ARROW_HOVER 3 and
    // DOWN_ARROW_PRESSED 4.
    if (state() == hover + 1) return Look::Pressed;
    return Look::Normal;
}

int FaderStrip::hoverStateAt(Point p) const {
    if (upArrowRect().contains(p)) return UP_ARROW_HOVER;
    if (downArrowRect().contains(p)) return DOWN_ARROW_HOVER;
    // The knob counts only within its own rectangle, so the rest of the track shows no hover.
    if (knobRect().contains(p)) return KNOB_HOVER;
    return IDLE;
}

void FaderStrip::changeByUser(int64_t v) {
    value_ = clampLevel(v, max_);
    redraw();
    // This reports even when the clamped value equals the old one, for example while an arrow is
    // held at max.
    send(value_, FADER_MOVED);
}

}  // namespace j4::ui::live
