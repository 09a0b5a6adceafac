/*
 * Builds the strip widget at WIDTH by FaderStrip::HEIGHT and gives the model its control
 * identifier, the label as a std::string, the width, FULL_LEVEL as the top of its scale, and the
 * listener.
 */
#include "ui/widgets/fader_strip_widget.h"

#include "common/level.h"

namespace j4::ui::widgets {

FaderStripWidget::FaderStripWidget(int control, const QString& label,
                                   live::ControlListener& listener, const artwork::Artwork& art,
                                   QWidget* parent)
    : LiveControlWidget(QSize(WIDTH, live::FaderStrip::HEIGHT), art, parent, control,
                        label.toStdString(), WIDTH, common::FULL_LEVEL, listener) {}

}  // namespace j4::ui::widgets
