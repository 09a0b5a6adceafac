/*
 * Builds the selector widget at its fixed WIDTH by HEIGHT, giving the model BUMP_MODE_CONTROL, the
 * same size and the listener.
 */
#include "ui/widgets/bump_mode_selector_widget.h"

namespace j4::ui::widgets {

BumpModeSelectorWidget::BumpModeSelectorWidget(live::ControlListener& listener,
                                               const artwork::Artwork& art, QWidget* parent)
    : LiveControlWidget(QSize(WIDTH, HEIGHT), art, parent, live::BUMP_MODE_CONTROL, WIDTH, HEIGHT,
                        listener) {}

}  // namespace j4::ui::widgets
