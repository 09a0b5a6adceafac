#pragma once
// The Flash / Latch / Solo selector as a widget, 90 x 94: a live::BumpModeSelector
// (control BUMP_MODE_CONTROL), painted and fed with the pointer by LiveControlWidget.
// The main window sends it the menu commands through model()->command and asks it which
// menu item carries the check mark.
//
// Threads: the user-interface thread only.

#include "ui/live/bump_mode_selector.h"
#include "ui/widgets/live_control_widget.h"

namespace j4::ui::widgets {

class BumpModeSelectorWidget final : public LiveControlWidget<live::BumpModeSelector> {
  public:
    static constexpr int WIDTH = 90;
    static constexpr int HEIGHT = 94;

    // `listener` and `art` must outlive the widget.
    BumpModeSelectorWidget(live::ControlListener& listener, const artwork::Artwork& art,
                           QWidget* parent = nullptr);
};

}  // namespace j4::ui::widgets
