#pragma once
// The Pages panel: the toggles "1".."24" choose the current page (Selected for it);
// "PagesLeft" (Shift+Tab) and "PagesRight" (Tab), drawn from the General part of the
// skin, step it within 0..23.
//
// Window thread; the engine's lock only inside press/readEngine.

#include "panel/face/button_panel.h"

namespace j4::panel::face {

class PagesPanel final : public ButtonPanel {
  public:
    explicit PagesPanel(PanelContext& context);

  private:
    const skin::SkinButton& button(int i) const override;
    int controlForKey(int key, Modifiers modifiers) const override;
    bool press(int i, Modifiers modifiers, bool byKey) override;
    void readEngine() override;

    int page_ = 0;
};

}  // namespace j4::panel::face
