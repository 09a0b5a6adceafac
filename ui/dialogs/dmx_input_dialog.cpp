/*
 * Implements the DMX Input Settings dialog. The constructor builds the three-digit address field,
 * one check box and channel caption per input function, and the Activate / Deactivate row beside
 * OK and Cancel. Every edit of the field goes through fieldChanged, which keeps the text in range
 * and redraws all captions. accept() checks the address, merges the checked boxes into settings_
 * and closes; run() returns settings_ only after OK.
 */
#include "ui/dialogs/dmx_input_dialog.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "ui/dialogs/dialog_kit.h"

namespace j4::ui::dialogs {

DmxInputDialog::DmxInputDialog(DmxInputSettings current, common::Prompt& prompt, QWidget* parent)
    : QDialog(parent),
      prompt_(prompt),
      settings_(current),
      field_(makeNumberField(3, this)),
      activateAll_(new QPushButton(QStringLiteral("&Activate All"), this)),
      deactivateAll_(new QPushButton(QStringLiteral("&Deactivate All"), this)) {
    field_->setObjectName("baseField");
    auto* address = new QFormLayout;
    address->addRow(QStringLiteral("DMX Input &Start Address:"), field_);

    auto* group = new QGroupBox(QStringLiteral("Input Functions"), this);
    auto* grid = new QGridLayout(group);
    grid->setHorizontalSpacing(24);
    // The widest caption any address gives, so the dialog keeps its size while typing.
    const QString widest = QStringLiteral("(Channel 888 - 888)");
    for (int i = 0; i < INPUT_FUNCTION_COUNT; ++i) {
        const InputFunction& function = inputFunctions()[i];
        boxes_[i] = new QCheckBox(QString::fromUtf8(function.label), group);
        boxes_[i]->setChecked((current.flags & function.flag) != 0);
        captions_[i] = new QLabel(group);
        captions_[i]->setMinimumWidth(captions_[i]->fontMetrics().horizontalAdvance(widest));
        grid->addWidget(boxes_[i], i, 0);
        grid->addWidget(captions_[i], i, 1);
    }
    grid->setColumnStretch(1, 1);

    auto* buttons = makeOkCancel(this);
    // Activate / Deactivate act on the boxes only; they never close the dialog.
    activateAll_->setAutoDefault(false);
    deactivateAll_->setAutoDefault(false);
    auto* row = new QHBoxLayout;
    row->addWidget(activateAll_);
    row->addWidget(deactivateAll_);
    row->addStretch(1);
    row->addWidget(buttons);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(address);
    layout->addWidget(group);
    layout->addLayout(row);
    finishDialog(this, QStringLiteral("DMX Input Settings"));

    connect(field_, &QLineEdit::textChanged, this, [this](const QString& t) { fieldChanged(t); });
    connect(activateAll_, &QPushButton::clicked, this, [this] { checkAll(true); });
    connect(deactivateAll_, &QPushButton::clicked, this, [this] { checkAll(false); });
    field_->setText(QString::number(current.base));
    fieldChanged(field_->text());  // the captions, also when the text did not change
    // The text is selected after the captions are drawn, so typing replaces the opening address.
    field_->selectAll();
}

// A replacement is written back and the method returns early, because that setText re-enters here
// with an in-range text. Otherwise the captions follow captionBase. For example, "0" becomes "1"
// with Submasters at (Channel 1 - 24), and "600" becomes "512" with Submasters at (Channel 512 -
// 535).
void DmxInputDialog::fieldChanged(const QString& text) {
    const InputFieldEdit edit = editInputBaseField(text.toStdString());
    if (edit.replacement) {
        // Setting the text calls back here once more with a value in range.
        field_->setText(QString::fromStdString(*edit.replacement));
        return;
    }
    for (int i = 0; i < INPUT_FUNCTION_COUNT; ++i)
        captions_[i]->setText(
            QString::fromStdString(inputChannelsCaption(edit.captionBase, inputFunctions()[i])));
}

void DmxInputDialog::checkAll(bool checked) {
    for (QCheckBox* box : boxes_) box->setChecked(checked);
}

std::optional<DmxInputSettings> DmxInputDialog::run() {
    if (exec() != QDialog::Accepted) return std::nullopt;
    return settings_;
}

void DmxInputDialog::accept() {
    const std::optional<int> base = inputBaseFromField(fieldText(field_));
    if (!base) {
        refuseField(prompt_, common::MSG_INPUT_ADDRESS_INVALID, field_);
        return;
    }
    // Only the six known bits are rebuilt from the boxes. For example, incoming flags 0x45 with
    // Submasters and Grandmaster checked give 0x40 | 0x01 | 0x04, which is 0x45 again.
    int32_t flags = settings_.flags & ~INPUT_ALL_FUNCTIONS;
    for (int i = 0; i < INPUT_FUNCTION_COUNT; ++i)
        if (boxes_[i]->isChecked()) flags |= inputFunctions()[i].flag;
    settings_ = {*base, flags};
    QDialog::accept();
}

}  // namespace j4::ui::dialogs
