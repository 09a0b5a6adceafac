/*
 * Builds the position dialog with six offset fields and labels held in arrays, ordered pan, tilt,
 * pan coarse, pan fine, tilt coarse, tilt fine, and enables either the first two or the last four
 * according to the checked channel-count button. accept builds a PositionForm from all six fields,
 * enabled or not, and records whether applyPosition changed the control; unlike the other property
 * dialogs it never refuses.
 */
#include "ui/template_editor/dialogs/position_properties_dialog.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QVBoxLayout>

#include "ui/dialogs/dialog_kit.h"
#include "ui/template_editor/control_properties.h"

namespace j4::ui::template_editor {

PositionPropertiesDialog::PositionPropertiesDialog(show::PositionControl& position, QWidget* parent)
    : QDialog(parent),
      position_(position),
      name_(new QLineEdit(this)),
      two_(new QRadioButton(tr("&2 DMX Channels"), this)),
      four_(new QRadioButton(tr("&4 DMX Channels"), this)) {
    // Same index order as `values` below and as fields_ and labels_.
    const char* texts[6] = {
        "&Pan Channel Offset:",      "&Tilt Channel Offset:",        "&Pan Coarse Channel Offset:",
        "P&an Fine Channel Offset:", "&Tilt Coarse Channel Offset:", "T&ilt Fine Channel Offset:"};
    const PositionForm f = positionForm(position);
    const std::string values[6] = {f.pan, f.tilt, f.panCoarse, f.panFine, f.tiltCoarse, f.tiltFine};
    for (int i = 0; i < 6; ++i) {
        fields_[i] = dialogs::makeNumberField(4, this);
        fields_[i]->setText(QString::fromStdString(values[i]));
        labels_[i] = new QLabel(tr(texts[i]), this);
        labels_[i]->setBuddy(fields_[i]);
    }
    name_->setText(QString::fromStdString(f.name));
    name_->selectAll();
    (f.fourChannels ? four_ : two_)->setChecked(true);

    auto* form = new QFormLayout;
    form->addRow(tr("&Name:"), name_);
    form->addRow(two_);
    // Rows 0 and 1 sit under the two-channel button, rows 2 to 5 under the four-channel button.
    for (int i = 0; i < 2; ++i) form->addRow(labels_[i], fields_[i]);
    form->addRow(four_);
    for (int i = 2; i < 6; ++i) form->addRow(labels_[i], fields_[i]);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(dialogs::makeOkCancel(this));
    dialogs::finishDialog(this, tr("Properties Position"));

    enableCount(f.fourChannels);
    // Only four_ is connected: its toggled signal fires when it is unchecked as well, so choosing
    // two_ is covered too.
    connect(four_, &QRadioButton::toggled, this, [this](bool on) { enableCount(on); });
}

void PositionPropertiesDialog::enableCount(bool four) {
    for (int i = 0; i < 6; ++i) {
        // With four false, indexes 0 and 1 give false == false and are enabled, while index 3
        // gives true == false and is disabled.
        const bool on = (i >= 2) == four;
        fields_[i]->setEnabled(on);
        labels_[i]->setEnabled(on);
    }
}

void PositionPropertiesDialog::accept() {
    PositionForm f;
    f.name = dialogs::fieldText(name_);
    f.fourChannels = four_->isChecked();
    f.pan = dialogs::fieldText(fields_[0]);
    f.tilt = dialogs::fieldText(fields_[1]);
    f.panCoarse = dialogs::fieldText(fields_[2]);
    f.panFine = dialogs::fieldText(fields_[3]);
    f.tiltCoarse = dialogs::fieldText(fields_[4]);
    f.tiltFine = dialogs::fieldText(fields_[5]);
    changed_ = applyPosition(f, position_).changed;
    QDialog::accept();
}

}  // namespace j4::ui::template_editor
