#pragma once
// ButtonPanel: a Panel made of skin buttons and toggles plus displays (meters, labels).
// It does the input side every such panel shares, so each panel only says what its
// controls are and what they do:
//
// - mouse down on a control (hit by its Idle picture's shape): the control is held by
//   the mouse and pressed; a press that repeats starts the mouse repeat timer;
// - a key of a control (controlForKey): the control is held by that key and pressed; a
//   press that repeats adds a user of the key repeat timer, removed at its key-up;
// - mouse up / key up release what they held; moves set the hover of each control,
//   ignored while a mouse button is held;
// - each repeat tick calls repeat(control, n) with the count n since the press;
// - after every action and on every refresh, readEngine() copies the engine's values
//   (under its lock, briefly), then showValues() and the controls redraw only what
//   changed. Alt combinations and F10 (system keys) act as plain keys with Alt held.
//
// Window thread only.

#include <vector>

#include "panel/face/panel.h"
#include "panel/face/skin_control.h"

namespace j4::panel::face {

class ButtonPanel : public Panel {
  public:
    bool refresh() override;
    void draw() override;
    void reloadSkin() override;
    bool mouseDown(QPoint point, std::optional<int>& chaser) override;
    bool mouseUp(QPoint point) override;
    bool mouseMove(Qt::MouseButtons buttons, QPoint point) override;
    bool keyDown(int key, Modifiers modifiers) override;
    bool keyUp(int key) override;
    bool sysKeyDown(int key, Modifiers modifiers) override { return keyDown(key, modifiers); }
    bool sysKeyUp(int key) override { return keyUp(key); }
    bool repeat1() override;
    bool repeat2() override;

  protected:
    ButtonPanel(PanelContext& context, int controlCount);

    // The button control `i` shows now (a toggle's Selected or Unselected button by the
    // value last read from the engine).
    virtual const skin::SkinButton& button(int i) const = 0;
    // The background under this panel's elements.
    virtual const skin::SkinImage& background() const;
    // The control a key (with the modifiers held) works; -1: none of this panel.
    virtual int controlForKey(int /*key*/, Modifiers) const { return -1; }
    // The control's action. True when it repeats while held.
    virtual bool press(int i, Modifiers modifiers, bool byKey) = 0;
    // One repeat tick of a held control, the n-th since its press.
    virtual void repeat(int /*i*/, int /*n*/) {}
    // Copies what the displays and toggles show from the engine (lock held briefly).
    virtual void readEngine() {}
    // Puts the displays (meters, labels): with `full` draws them all (full redraw), else
    // redraws those whose value changed; true when any was drawn.
    virtual bool putValues(bool /*full*/) { return false; }
    // Forgets what the displays showed (new skin).
    virtual void forgetValues() {}

    // Lets go of a control whatever holds it: after a dialog it opened took the release.
    void release(int i);
    // Redraws the controls whose picture changed; true when any did.
    bool showControls();
    // For panels with an Active and an InActive picture set (the chasers, the
    // crossfaders): `holds` says whether the panel now holds the active chaser, `held`
    // is the state its pictures show and `shownBackground` its background as drawn.
    // When they differ the panel takes the other set; with `redraw` the new background
    // replaces the old one and every element is drawn again over it.
    void switchPictureSet(bool holds, bool& held, ShownPicture& shownBackground, bool redraw);
    int controlCount() const { return static_cast<int>(controls_.size()); }
    const SkinControl& control(int i) const { return controls_[i]; }

  private:
    const skin::SkinImage& pictureNow(int i) const;
    int controlAt(QPoint point) const;

    std::vector<SkinControl> controls_;
    int mouseRepeating_ = -1;  // the control repeating on the mouse timer; -1: none
};

}  // namespace j4::panel::face
