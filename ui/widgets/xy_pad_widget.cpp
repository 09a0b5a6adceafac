/*
 * Wraps a live::XYPad in LiveControlWidget, sized XYPad::WIDTH by XYPad::HEIGHT, as control
 * XY_PAD_CONTROL on the full level scale.
 */
#include "ui/widgets/xy_pad_widget.h"

#include "common/level.h"

namespace j4::ui::widgets {

XYPadWidget::XYPadWidget(live::ControlListener& listener, const artwork::Artwork& art,
                         QWidget* parent)
    : LiveControlWidget(QSize(live::XYPad::WIDTH, live::XYPad::HEIGHT), art, parent,
                        live::XY_PAD_CONTROL, common::FULL_LEVEL, listener) {}

}  // namespace j4::ui::widgets
