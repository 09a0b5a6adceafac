/*
 * Drives a submaster's bump button on top of the fader strip. Mouse and key handlers set their
 * holder flag, then go through pressBump and releaseBump, which move the bump state and tell the
 * parent. The pointer handlers let the fader strip act first. Mode changes arrive through
 * setMomentary and releaseForModeChange, which set the bump idle before sending BUMP_CAME_UP.
 */
#include "ui/live/submaster_strip.h"

namespace j4::ui::live {

SubmasterStrip::SubmasterStrip(int index, int width, common::Level max, ControlListener& listener,
                               RepeatTimer& timer)
    : FaderStrip(FIRST_SUBMASTER_CONTROL + index, std::to_string(index + 1), width, HEIGHT, max,
                 listener, timer),
      index_(index) {}

void SubmasterStrip::mouseDown(Point p) {
    if (keyHeld_) return;  // the whole press, fader included
    FaderStrip::mouseDown(p);
    if (bumpRect().contains(p)) {
        mouseHeld_ = true;
        pressBump();
    }
}

void SubmasterStrip::mouseUp(Point p) {
    FaderStrip::mouseUp(p);
    if (mouseHeld_) {
        // The flag is cleared before releaseBump, which returns early while any holder is still
        // flagged.
        mouseHeld_ = false;
        releaseBump();
    }
}

void SubmasterStrip::mouseMove(Point p) {
    FaderStrip::mouseMove(p);
    // While the pointer is captured, the bump keeps the picture the press left it with.
    if (mouseCaptured()) return;
    // The hover picture shows only on an idle bump.
    const bool over = bumpRect().contains(p);
    if (over && bumpState_ == BUMP_IDLE) setBumpState(BUMP_HOVER);
    if (!over && bumpState_ == BUMP_HOVER) setBumpState(BUMP_IDLE);
}

void SubmasterStrip::mouseLeave() {
    FaderStrip::mouseLeave();
    if (!mouseCaptured() && bumpState_ == BUMP_HOVER) setBumpState(BUMP_IDLE);
}

void SubmasterStrip::pressByKey(bool down) {
    // down == keyHeld_ drops key auto-repeat and a second key-up; a key is ignored while the
    // button holds the bump.
    if (mouseHeld_ || down == keyHeld_) return;
    keyHeld_ = down;
    if (down)
        pressBump();
    else
        releaseBump();
}

void SubmasterStrip::setMomentary(bool momentary) {
    if (momentary == momentary_) return;
    momentary_ = momentary;
    if (bumpState_ == BUMP_LATCHED) {
        setBumpState(BUMP_IDLE);
        send(0, BUMP_CAME_UP);
    } else {
        redraw();  // the other set of pictures
    }
}

bool SubmasterStrip::releaseForModeChange() {
    if (bumpState_ != BUMP_PRESSED && bumpState_ != BUMP_PRESSED_LATCHED &&
        bumpState_ != BUMP_LATCHED)
        return false;
    // The holder flags stay set; the later release reaches releaseBump, finds the bump idle at its
    // state check and sends nothing.
    setBumpState(BUMP_IDLE);
    send(0, BUMP_CAME_UP);
    return true;
}

void SubmasterStrip::setCue(common::CueNumber cue, std::string name) {
    if (cue == cue_ && name == cueName_) return;
    cue_ = cue;
    cueName_ = std::move(name);
    redraw();
}

SubmasterStrip::BumpLook SubmasterStrip::bumpLook() const {
    switch (bumpState_) {
        case BUMP_HOVER:
            return BumpLook::Hover;
        case BUMP_PRESSED:
        case BUMP_PRESSED_LATCHED:
            return BumpLook::Pressed;
        case BUMP_LATCHED:
            return BumpLook::Latched;
        default:
            return BumpLook::Idle;
    }
}

Rect SubmasterStrip::bumpTextRect() const {
    Rect r = bumpRect();
    if (bumpLook() == BumpLook::Pressed || bumpLook() == BumpLook::Latched) {
        r.left += 1;
        r.right += 1;
        r.top += 1;
        r.bottom += 1;
    }
    return r;
}

Rect SubmasterStrip::cueNameRect() const {
    return {CUE_NAME_INSET, BUMP_BOTTOM, bounds().right - CUE_NAME_INSET, CUE_NAME_BOTTOM};
}

void SubmasterStrip::pressBump() {
    if (mouseHeld_ && keyHeld_) return;
    // Pressing a latched bump again only moves it to BUMP_PRESSED_LATCHED; it is already down, so
    // only a fresh press reports BUMP_WENT_DOWN.
    const bool wasLatched = !momentary_ && bumpState_ == BUMP_LATCHED;
    setBumpState(wasLatched ? BUMP_PRESSED_LATCHED : BUMP_PRESSED);
    if (bumpState_ == BUMP_PRESSED) send(0, BUMP_WENT_DOWN);
}

void SubmasterStrip::releaseBump() {
    if (mouseHeld_ || keyHeld_) return;
    if (bumpState_ != BUMP_PRESSED && bumpState_ != BUMP_PRESSED_LATCHED) return;
    // In toggling mode the first release latches silently; a release from BUMP_PRESSED_LATCHED, or
    // any momentary release, comes up and reports.
    if (!momentary_ && bumpState_ == BUMP_PRESSED) {
        setBumpState(BUMP_LATCHED);
        return;
    }
    setBumpState(BUMP_IDLE);
    send(0, BUMP_CAME_UP);
}

void SubmasterStrip::setBumpState(int state) {
    bumpState_ = state;
    redraw();
}

}  // namespace j4::ui::live
