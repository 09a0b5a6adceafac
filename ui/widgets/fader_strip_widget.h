#pragma once
// The grand master's fader strip as a widget, 60 x 240: a live::FaderStrip on the
// console's level scale (0..8192), painted and fed with the pointer by
// LiveControlWidget. The main window keeps it in step with setValue and setFocused on
// model() and forwards the keys.
//
// Threads: the user-interface thread only.

#include <QString>

#include "ui/live/fader_strip.h"
#include "ui/widgets/live_control_widget.h"

namespace j4::ui::widgets {

class FaderStripWidget final : public LiveControlWidget<live::FaderStrip> {
  public:
    static constexpr int WIDTH = 60;

    // `control` is the identifier the notifications carry (GRAND_MASTER_CONTROL);
    // `listener` and `art` must outlive the widget.
    FaderStripWidget(int control, const QString& label, live::ControlListener& listener,
                     const artwork::Artwork& art, QWidget* parent = nullptr);
};

}  // namespace j4::ui::widgets
