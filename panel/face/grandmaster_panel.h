#pragma once
// The Grandmaster panel: "Up" (.), "Down" (,), "Full" (Insert), "Off" (Delete) on the
// grandmaster's level, with the modifier rule of fader_buttons.h; the meter "Level" and
// the "Level Label" ("%1.1f%%").
//
// Window thread; the engine's lock only inside press/repeat/readEngine.

#include "panel/face/button_panel.h"
#include "panel/face/shown_element.h"

namespace j4::panel::face {

class GrandmasterPanel final : public ButtonPanel {
  public:
    explicit GrandmasterPanel(PanelContext& context);

  private:
    const skin::SkinButton& button(int i) const override;
    int controlForKey(int key, Modifiers) const override;
    bool press(int i, Modifiers modifiers, bool byKey) override;
    void repeat(int i, int n) override;
    void readEngine() override;
    bool putValues(bool full) override;
    void forgetValues() override;

    double level_ = 0;
    ShownPicture meter_;
    ShownText label_;
};

}  // namespace j4::panel::face
