#pragma once
// The General panel: "Save Sequence" (V), "Clear Sequence" (Z), "Tap" (Space, on the
// active chaser), "Config" (the configuration menu at the pointer), "Help" (/),
// "Minimize", "Close" (the close request), "Assign", "Add Link" (no action), the
// submaster toggles "Submaster 1".."4" (7, 8, 9, 0: off <-> full; Selected while full)
// and the labels "Submaster 1 Display".."4" (the submaster's cue number).
//
// Dialogs and the menu are opened after the press is dispatched (PanelHost::runLater);
// the control is let go when they return, as they took its release.
//
// Window thread; the engine's lock only inside press/readEngine.

#include <array>
#include <cstdint>

#include "panel/face/button_panel.h"
#include "panel/face/shown_element.h"

namespace j4::panel::face {

class GeneralPanel final : public ButtonPanel {
  public:
    explicit GeneralPanel(PanelContext& context);
    bool mouseDown(QPoint point, std::optional<int>& chaser) override;

  private:
    const skin::SkinButton& button(int i) const override;
    int controlForKey(int key, Modifiers) const override;
    bool press(int i, Modifiers modifiers, bool byKey) override;
    void readEngine() override;
    bool putValues(bool full) override;
    void forgetValues() override;
    void openLater(int i, void (*open)(PanelServices&, QWidget*, QPoint), QPoint at = {});

    std::array<int32_t, SUBMASTER_COUNT> cues_{};
    std::array<int32_t, SUBMASTER_COUNT> levels_{};
    std::array<ShownText, SUBMASTER_COUNT> labels_;
    QPoint pressedAt_;
};

}  // namespace j4::panel::face
