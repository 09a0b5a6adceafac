/*
 * The DMX Output page's widgets wired to an OutputState. The value field's textChanged stores the
 * level through valueTyped() and moves the slider to it, and the 100 ms tick copies a slider level
 * that differs into that field, so a slider move is stored by the same path. The channel field,
 * channel spin, universe box and All buttons change the state and then call showValue(), so the
 * field and slider show the level now selected. sendFrame() only hands the state's whole frame to
 * the driver.
 */
#include "diag/output_page.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSlider>
#include <QTimer>

#include "diag/spin_buttons.h"

namespace j4::diag {

namespace {
// How often tick() polls the slider; a drag reaches the frame at most this late.
constexpr int TICK_MS = 100;
constexpr int SLIDER_TICKS = 32;
}  // namespace

OutputPage::OutputPage(DiagDriver& driver, QWidget* parent)
    : QWidget(parent),
      driver_(driver),
      slider_(new QSlider(Qt::Vertical, this)),
      valueEdit_(new QLineEdit(this)),
      valueSpin_(new SpinButtons(this)),
      universe_(new QComboBox(this)),
      channelEdit_(new QLineEdit(this)),
      channelSpin_(new SpinButtons(this)),
      allFull_(new QPushButton(tr("All &Full"), this)),
      allOff_(new QPushButton(tr("All &Off"), this)),
      timer_(new QTimer(this)) {
    // The slider's top is full, as on a fader desk.
    slider_->setRange(0, MAX_LEVEL);
    // Tick interval and page step are both SLIDER_TICKS, so a page step moves from one mark to the
    // next.
    slider_->setTickInterval(SLIDER_TICKS);
    slider_->setTickPosition(QSlider::TicksBothSides);
    slider_->setPageStep(SLIDER_TICKS);
    slider_->setValue(0);
    // Labels count from 1, while the box's index, passed to selectUniverse(), counts from 0.
    for (int u = 1; u <= OUTPUT_UNIVERSES; ++u) universe_->addItem(QString("DMX %1").arg(u));
    valueEdit_->setText("0");
    valueEdit_->setMaximumWidth(60);
    channelEdit_->setText("1");
    channelEdit_->setMaximumWidth(60);

    auto* fields = new QGridLayout;
    fields->addWidget(new QLabel(tr("Value"), this), 0, 0);
    auto* valueRow = new QHBoxLayout;
    valueRow->addWidget(valueEdit_);
    valueRow->addWidget(valueSpin_);
    valueRow->addStretch();
    fields->addLayout(valueRow, 0, 1);
    fields->addWidget(new QLabel(tr("Universe"), this), 1, 0);
    fields->addWidget(universe_, 1, 1);
    fields->addWidget(new QLabel(tr("Channel"), this), 2, 0);
    auto* channelRow = new QHBoxLayout;
    channelRow->addWidget(channelEdit_);
    channelRow->addWidget(channelSpin_);
    channelRow->addStretch();
    fields->addLayout(channelRow, 2, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(allFull_);
    buttons->addWidget(allOff_);
    fields->addLayout(buttons, 3, 0, 1, 2);
    fields->setRowStretch(4, 1);

    auto* layout = new QHBoxLayout(this);
    layout->addWidget(slider_);
    layout->addSpacing(12);
    layout->addLayout(fields, 1);

    // textChanged fires for setText() as well as for typing, so the spin, tick() and showValue()
    // also store their level through valueTyped().
    connect(valueEdit_, &QLineEdit::textChanged, this, &OutputPage::valueTyped);
    // A text the field cannot hold (300, "x") is shown as what was stored once the user
    // leaves it.
    connect(valueEdit_, &QLineEdit::editingFinished, this, &OutputPage::showValue);
    // The step starts from the stored level, not from the field's text; setting the text then
    // stores it again through valueTyped(). At 255 a +1 gives "255".
    valueSpin_->onStep([this](int direction) {
        valueEdit_->setText(QString::number(state_.stepValue(direction)));
    });
    // textEdited fires only for the user's typing, so the setText() calls below do not re-enter
    // here. The clamped channel is stored while the typed text stays until editing finishes;
    // showValue() then shows that channel's level.
    connect(channelEdit_, &QLineEdit::textEdited, this, [this](const QString& text) {
        state_.enterChannel(text.toStdString());
        showValue();
    });
    // On leaving the field the typed text is replaced by the stored channel, so "600" becomes
    // "512" and "abc" becomes "1".
    connect(channelEdit_, &QLineEdit::editingFinished, this,
            [this] { channelEdit_->setText(QString::number(state_.channel())); });
    // setText() does not emit textEdited, so the channel is changed only once here.
    channelSpin_->onStep([this](int direction) {
        channelEdit_->setText(QString::number(state_.stepChannel(direction)));
        showValue();
    });
    connect(universe_, &QComboBox::currentIndexChanged, this, [this](int index) {
        state_.selectUniverse(index);
        showValue();
    });
    connect(allFull_, &QPushButton::clicked, this, [this] {
        state_.setAll(MAX_LEVEL);
        showValue();
    });
    connect(allOff_, &QPushButton::clicked, this, [this] {
        state_.setAll(0);
        showValue();
    });
    connect(timer_, &QTimer::timeout, this, &OutputPage::tick);
    timer_->start(TICK_MS);
}

QWidget* OutputPage::firstControl() const {
    return slider_;
}

// Once the value field has taken a differing slider level, the stored level equals the slider's,
// so later ticks change nothing until the slider moves again.
void OutputPage::tick() {
    if (state_.sliderDiffers(slider_->value()))
        valueEdit_->setText(QString::number(slider_->value()));
}

void OutputPage::sendFrame() {
    (void)driver_.setChannels(state_.frame().data());
}

// The field is rewritten only when its text differs from the stored level, so "300" becomes "255"
// while an equal text is left as it is.
void OutputPage::showValue() {
    const QString text = QString::number(state_.value());
    if (valueEdit_->text() != text) valueEdit_->setText(text);
    // The slider must follow the stored level, or the next tick() would find a difference and copy
    // the old slider level back over a new channel's value.
    const QSignalBlocker quiet(slider_);
    slider_->setValue(state_.value());
}

// The text is stored clamped ("300" stores 255) but left as typed until editingFinished; the
// slider moves to the stored level so tick() does not overwrite it.
void OutputPage::valueTyped(const QString& text) {
    const int level = state_.enterValue(text.toStdString());
    const QSignalBlocker quiet(slider_);
    slider_->setValue(level);
}

}  // namespace j4::diag
