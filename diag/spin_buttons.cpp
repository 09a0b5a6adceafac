/*
 * Two auto-repeating arrow buttons stacked with no margins or spacing; each click calls the step
 * callback with +1 or -1 and does nothing while none is set.
 */
#include "diag/spin_buttons.h"

#include <QToolButton>
#include <QVBoxLayout>

namespace j4::diag {

namespace {
QToolButton* arrowButton(Qt::ArrowType arrow, QWidget* parent) {
    auto* button = new QToolButton(parent);
    button->setArrowType(arrow);
    // Holding a button emits clicked repeatedly, one step each.
    button->setAutoRepeat(true);
    button->setFixedSize(18, 12);
    // Without focus the button never takes it from the number field beside it, so a press does not
    // end that field's editing.
    button->setFocusPolicy(Qt::NoFocus);
    return button;
}
}  // namespace

SpinButtons::SpinButtons(QWidget* parent)
    : QWidget(parent),
      up_(arrowButton(Qt::UpArrow, this)),
      down_(arrowButton(Qt::DownArrow, this)) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(up_);
    layout->addWidget(down_);
    connect(up_, &QToolButton::clicked, this, [this] {
        if (step_) step_(1);
    });
    connect(down_, &QToolButton::clicked, this, [this] {
        if (step_) step_(-1);
    });
}

}  // namespace j4::diag
