#pragma once
// A submaster's strip as a widget, 50 x 280: a live::SubmasterStrip (fader, bump button,
// Cue name) on the console's level scale, painted and fed with the pointer by
// LiveControlWidget. The main window keeps it in step through model() (setValue,
// setFocused, setCue, setMomentary) and forwards the keys and flash keys.
//
// Threads: the user-interface thread only.

#include "ui/live/submaster_strip.h"
#include "ui/widgets/live_control_widget.h"

namespace j4::ui::widgets {

class SubmasterStripWidget final : public LiveControlWidget<live::SubmasterStrip> {
  public:
    static constexpr int WIDTH = 50;

    // Submaster `index` 0..23; `listener` and `art` must outlive the widget.
    SubmasterStripWidget(int index, live::ControlListener& listener, const artwork::Artwork& art,
                         QWidget* parent = nullptr);
};

}  // namespace j4::ui::widgets
