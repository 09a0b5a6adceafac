#pragma once
// Crossfader panel q (0, 1): crossfader q, which balances chasers 2q and 2q+1. While it
// holds the active chaser it draws the skin's "Active" set, otherwise its "InActive"
// set; the window gives it keys only while it holds the active chaser.
//
// "Left" (Left arrow) and "Right" (Right arrow) move the position one percent and
// repeat, "Full" (End) and "Off" (Home) jump, all with the modifier rule of
// fader_buttons.h; the toggle "Disabled" switches the crossfader on and off (Selected
// while it is off); "Lock External" does nothing and always shows unselected (it still
// shows Pressed). The meter "Level" is the position; "Level Label 1" and "2" show
// 100 - position and position in percent, both 100 while the crossfader is off (then
// both chasers play at their own level).
//
// Window thread; the engine's lock only inside press/repeat/readEngine.

#include "panel/face/button_panel.h"
#include "panel/face/shown_element.h"

namespace j4::panel::face {

class CrossfaderPanel final : public ButtonPanel {
  public:
    CrossfaderPanel(PanelContext& context, int index);

    void draw() override;
    void reloadSkin() override;
    void activeChaserChanged(int chaser, bool redraw) override;

    // Whether it holds the active chaser (draws its Active set).
    bool holdsActiveChaser() const { return holds_; }

  private:
    const skin::CrossfaderSet& set() const;
    const skin::SkinButton& button(int i) const override;
    const skin::SkinImage& background() const override { return set().background; }
    int controlForKey(int key, Modifiers) const override;
    bool press(int i, Modifiers modifiers, bool byKey) override;
    void repeat(int i, int n) override;
    void readEngine() override;
    bool putValues(bool full) override;
    void forgetValues() override;

    const int index_;
    bool holds_ = false;
    double position_ = 0;
    bool active_ = false;
    ShownPicture background_;
    ShownPicture meter_;
    ShownText label1_;
    ShownText label2_;
};

}  // namespace j4::panel::face
