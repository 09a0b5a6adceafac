/*
 * Gives LiveControlWidget the strip's fixed size, its width again, the submaster index, the full
 * level as scale top, and the listener.
 */
#include "ui/widgets/submaster_strip_widget.h"

#include "common/level.h"

namespace j4::ui::widgets {

SubmasterStripWidget::SubmasterStripWidget(int index, live::ControlListener& listener,
                                           const artwork::Artwork& art, QWidget* parent)
    : LiveControlWidget(QSize(WIDTH, live::SubmasterStrip::HEIGHT), art, parent, index, WIDTH,
                        common::FULL_LEVEL, listener) {}

}  // namespace j4::ui::widgets
