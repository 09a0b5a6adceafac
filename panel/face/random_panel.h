#pragma once
// The Random panel: "Up" (U) and "Down" (Y) move the amount by one percent and repeat
// while held; typed with Shift, Ctrl or Alt they set the amount's rate instead (1/30,
// 1/15, 0.1 per tick, signed). "Full" (O), "Off" (I), "Step" (P: recall at the next
// tick), the row toggles "None" (N) and "1".."4" (H, J, K, L; Selected for the current
// row), the meter "Level" (the amount) and the "Level Label" (the recall interval).
//
// Window thread; the engine's lock only inside press/repeat/readEngine.

#include <string>

#include "panel/face/button_panel.h"
#include "panel/face/shown_element.h"

namespace j4::panel::face {

class RandomPanel final : public ButtonPanel {
  public:
    explicit RandomPanel(PanelContext& context);

  private:
    const skin::SkinButton& button(int i) const override;
    int controlForKey(int key, Modifiers) const override;
    bool press(int i, Modifiers modifiers, bool byKey) override;
    void repeat(int i, int n) override;
    void readEngine() override;
    bool putValues(bool full) override;
    void forgetValues() override;

    double amount_ = 0;
    int row_ = -1;
    std::string interval_;
    ShownPicture meter_;
    ShownText label_;
};

}  // namespace j4::panel::face
