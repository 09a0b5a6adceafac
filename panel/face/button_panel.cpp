/*
 * Implements the shared behaviour of skin-drawn button panels: hit-testing by each button's idle
 * rectangle, drawing each control's current picture over the general background, and turning mouse
 * and key presses into press() calls that may repeat. A press returning true starts a repeat: for
 * the mouse through one panel-wide index, for keys through per-control flags, each counted once as
 * a user of the host's key repeat timer. refresh() reads the engine, puts the values, then shows
 * any changed controls; every release path keeps the repeat-user count balanced.
 */
#include "panel/face/button_panel.h"

#include "panel/face/panel_context.h"

namespace j4::panel::face {

ButtonPanel::ButtonPanel(PanelContext& context, int controlCount)
    : Panel(context), controls_(static_cast<size_t>(controlCount)) {}

const skin::SkinImage& ButtonPanel::background() const {
    return context().skin().general.background;
}

const skin::SkinImage& ButtonPanel::pictureNow(int i) const {
    // The state also depends on whether any mouse button is down anywhere, so the same control can
    // show different pictures.
    return pictureOf(button(i), controls_[i].state(context().anyMouseButtonDown()));
}

int ButtonPanel::controlAt(QPoint point) const {
    // The first control whose idle rectangle holds the point wins; -1 when none does.
    for (int i = 0; i < controlCount(); ++i)
        if (button(i).idle.contains(point)) return i;
    return -1;
}

bool ButtonPanel::showControls() {
    bool changed = false;
    // |= does not short-circuit, so every control is shown even after one has reported a change.
    for (int i = 0; i < controlCount(); ++i)
        changed |= controls_[i].shown.show(context(), pictureNow(i), background());
    return changed;
}

bool ButtonPanel::refresh() {
    readEngine();
    // putValues runs first and on its own line, so it is never skipped by the || below.
    const bool values = putValues(false);
    return showControls() || values;
}

void ButtonPanel::draw() {
    readEngine();
    for (int i = 0; i < controlCount(); ++i) controls_[i].shown.draw(context(), pictureNow(i));
    putValues(true);
}

void ButtonPanel::reloadSkin() {
    for (SkinControl& c : controls_) c.shown.forget();
    forgetValues();
}

bool ButtonPanel::mouseDown(QPoint point, std::optional<int>&) {
    const int i = controlAt(point);
    if (i < 0) return false;
    SkinControl& c = controls_[i];
    c.mouseHeld = true;
    c.repeatCount = 0;
    // false marks a mouse press; keyDown passes true.
    if (press(i, context().modifiers(), false)) {
        mouseRepeating_ = i;
        context().host().startMouseRepeat();
    }
    refresh();
    return true;
}

bool ButtonPanel::mouseUp(QPoint) {
    bool handled = false;
    for (SkinControl& c : controls_) {
        handled |= c.mouseHeld;
        c.mouseHeld = false;
    }
    mouseRepeating_ = -1;
    if (handled) showControls();
    return handled;
}

bool ButtonPanel::mouseMove(Qt::MouseButtons buttons, QPoint point) {
    // Hover is only tracked while no mouse button is held.
    if (buttons != Qt::NoButton) return false;
    const int over = controlAt(point);
    for (int i = 0; i < controlCount(); ++i) controls_[i].mouseOver = i == over;
    return showControls();
}

bool ButtonPanel::keyDown(int key, Modifiers modifiers) {
    const int i = controlForKey(key, modifiers);
    if (i < 0 || i >= controlCount()) return false;
    SkinControl& c = controls_[i];
    // A second press without a release (the release went to another window) must not
    // count the control twice as a user of the key repeat timer.
    if (c.keyRepeating) {
        context().host().removeKeyRepeatUser();
        c.keyRepeating = false;
    }
    c.heldKey = key;
    c.repeatCount = 0;
    if (press(i, modifiers, true)) {
        c.keyRepeating = true;
        context().host().addKeyRepeatUser();
    }
    refresh();
    return true;
}

bool ButtonPanel::keyUp(int key) {
    bool handled = false;
    for (SkinControl& c : controls_) {
        // A key of 0 matches nothing, which also keeps controls with no held key (heldKey 0)
        // untouched.
        if (key == 0 || c.heldKey != key) continue;
        handled = true;
        c.heldKey = 0;
        if (c.keyRepeating) {
            c.keyRepeating = false;
            context().host().removeKeyRepeatUser();
        }
    }
    if (handled) showControls();
    return handled;
}

void ButtonPanel::release(int i) {
    if (i < 0 || i >= controlCount()) return;
    SkinControl& c = controls_[i];
    c.mouseHeld = false;
    c.heldKey = 0;
    if (c.keyRepeating) {
        c.keyRepeating = false;
        context().host().removeKeyRepeatUser();
    }
    if (mouseRepeating_ == i) mouseRepeating_ = -1;
    showControls();
}

bool ButtonPanel::repeat1() {
    // The mouse repeat ends as soon as the control is no longer held, even if the timer still
    // calls.
    if (mouseRepeating_ < 0 || !controls_[mouseRepeating_].mouseHeld) return false;
    // The count is raised before the call, so the first repeat receives 1.
    repeat(mouseRepeating_, ++controls_[mouseRepeating_].repeatCount);
    return refresh();
}

bool ButtonPanel::repeat2() {
    bool any = false;
    for (int i = 0; i < controlCount(); ++i) {
        if (!controls_[i].keyRepeating) continue;
        repeat(i, ++controls_[i].repeatCount);
        any = true;
    }
    // refresh() runs only when at least one control repeated.
    return any && refresh();
}

void ButtonPanel::switchPictureSet(bool holds, bool& held, ShownPicture& shownBackground,
                                   bool redraw) {
    // held is updated even without redraw, so a later call with the same value will not redraw
    // either.
    if (holds == held) return;
    held = holds;
    if (!redraw) return;
    shownBackground.show(context(), background(), context().skin().general.background);
    // The qualified call draws with this class's draw(), bypassing any override.
    ButtonPanel::draw();
}

}  // namespace j4::panel::face
