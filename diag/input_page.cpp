/*
 * Polls getChannels every 100 ms into input_ and masks_ and redraws the levels text only when it
 * changes. The base channel is held in base_ and sent to the driver on each edit. Typing, the spin
 * buttons and editingFinished all go through the line edit's text, so applyBase is the only place
 * base_ changes.
 */
#include "diag/input_page.h"

#include <QFontDatabase>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QTimer>
#include <QVBoxLayout>

#include "diag/number_entry.h"
#include "diag/output_state.h"
#include "diag/page_texts.h"
#include "diag/spin_buttons.h"

namespace j4::diag {

namespace {
constexpr int TICK_MS = 100;
}  // namespace

InputPage::InputPage(DiagDriver& driver, QWidget* parent)
    : QWidget(parent),
      driver_(driver),
      baseEdit_(new QLineEdit(this)),
      baseSpin_(new SpinButtons(this)),
      levels_(new QLabel(this)),
      timer_(new QTimer(this)) {
    (void)driver_.setInputBase(base_);
    baseEdit_->setText(QString::number(base_));
    baseEdit_->setMaximumWidth(60);
    levels_->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    levels_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // All-zero levels are shown until the first successful read.
    levels_->setText(QString::fromStdString(inputLevelsText(input_)));
    // Reading timecode from the start: the SMPTE page shows 'R' until "Write".
    (void)driver_.setMode(1);
    (void)driver_.setState(1);

    auto* baseRow = new QHBoxLayout;
    baseRow->addWidget(new QLabel(tr("Base Channel"), this));
    baseRow->addWidget(baseEdit_);
    baseRow->addWidget(baseSpin_);
    baseRow->addStretch();
    auto* group = new QGroupBox(tr("Submaster Levels"), this);
    auto* groupLayout = new QVBoxLayout(group);
    groupLayout->addWidget(levels_);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(baseRow);
    layout->addWidget(group, 1);

    // This fires on every keystroke, so the driver follows partly typed numbers as well.
    connect(baseEdit_, &QLineEdit::textChanged, this, &InputPage::applyBase);
    connect(baseEdit_, &QLineEdit::editingFinished, this,
            [this] { baseEdit_->setText(QString::number(base_)); });
    baseSpin_->onStep([this](int direction) {
        // Setting the text fires textChanged, so each step reaches applyBase and the driver.
        baseEdit_->setText(QString::number(steppedChannel(base_, direction)));
    });
    connect(timer_, &QTimer::timeout, this, &InputPage::tick);
    timer_->start(TICK_MS);
}

QWidget* InputPage::firstControl() const {
    return baseEdit_;
}

void InputPage::tick() {
    // On failure the last levels shown stay on screen, and the failure reaches the dialog's label
    // through the driver.
    if (driver_.getChannels(masks_.data(), input_.data()) != 0) return;
    const QString text = QString::fromStdString(inputLevelsText(input_));
    // The text is compared first, so a tick with unchanged levels does not update the label.
    if (levels_->text() != text) levels_->setText(text);
}

void InputPage::applyBase(const QString& text) {
    // Text without a leading number becomes 0 and so clamps to 1.
    base_ = clampedEntry(text.toStdString(), 1, CHANNELS);
    (void)driver_.setInputBase(base_);
}

}  // namespace j4::diag
