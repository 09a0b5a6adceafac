#pragma once
// The X/Y crossfader pad as a widget, 149 x 280: a live::XYPad (control XY_PAD_CONTROL)
// on the console's level scale, painted and fed with the pointer by LiveControlWidget.
// The main window keeps it in step through model() (setLevels, setStatus,
// setCurrentList, setFocused) and forwards the keys.
//
// Threads: the user-interface thread only.

#include "ui/live/xy_pad.h"
#include "ui/widgets/live_control_widget.h"

namespace j4::ui::widgets {

class XYPadWidget final : public LiveControlWidget<live::XYPad> {
  public:
    // `listener` and `art` must outlive the widget.
    XYPadWidget(live::ControlListener& listener, const artwork::Artwork& art,
                QWidget* parent = nullptr);
};

}  // namespace j4::ui::widgets
