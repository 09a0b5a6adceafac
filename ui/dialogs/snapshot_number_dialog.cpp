/*
 * Builds the modal "Enter Cue Number" form and checks its entry on OK. The constructor fills the
 * number field with the proposed Cue and selects it, then lays out three labelled rows. accept()
 * checks the number against the injected lookup, and only a valid number is stored in entry_ and
 * closes the dialog. run() wraps exec() and hands back entry_ only when the dialog was accepted.
 */
#include "ui/dialogs/snapshot_number_dialog.h"

#include <QFormLayout>
#include <QLineEdit>

#include "ui/dialogs/dialog_kit.h"

namespace j4::ui::dialogs {

SnapshotNumberDialog::SnapshotNumberDialog(common::CueNumber proposed, CueExists cueExists,
                                           common::Prompt& prompt, QWidget* parent)
    : QDialog(parent),
      cueExists_(std::move(cueExists)),
      prompt_(prompt),
      number_(makeNumberField(7, this)),
      name_(new QLineEdit(this)),
      description_(new QLineEdit(this)) {
    number_->setObjectName("numberField");
    name_->setObjectName("nameField");
    description_->setObjectName("descriptionField");
    // Selecting the proposed number means the first keys typed replace it rather than append to
    // it.
    number_->setText(QString::number(proposed));
    number_->selectAll();
    // The width of 44 lowercase 'n' glyphs in the field's font. Name and description share it, so
    // both rows line up at the same minimum width.
    const int textWidth = name_->fontMetrics().horizontalAdvance(QString(44, 'n'));
    name_->setMinimumWidth(textWidth);
    description_->setMinimumWidth(textWidth);

    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("Cue N&umber:"), number_);
    form->addRow(QStringLiteral("&Name:"), name_);
    form->addRow(QStringLiteral("&Description:"), description_);
    layOutFieldDialog(
        this, QStringLiteral("Enter Cue Number"),
        QStringLiteral("Enter a unique number from 1 to 1000000 for this Cue.  Once assigned, "
                       "Cue Numbers cannot be changed, although Names and Descriptions can."),
        form);
}

std::optional<NewCueEntry> SnapshotNumberDialog::run() {
    // exec() blocks until accept() or reject(). On Cancel, entry_ may still hold an earlier OK's
    // values, but run() does not return them.
    if (exec() != QDialog::Accepted) return std::nullopt;
    return entry_;
}

void SnapshotNumberDialog::accept() {
    const std::optional<common::CueNumber> number =
        newCueNumberFromField(fieldText(number_), cueExists_);
    // When the number is refused, the early return skips QDialog::accept(), so the dialog stays
    // open and entry_ keeps its previous value.
    if (!number) {
        refuseField(prompt_, common::MSG_CUE_NUMBER_INVALID, number_);
        return;
    }
    // entry_ is stored before closing, so run() and entry() see it as soon as exec() returns.
    entry_ = {*number, fieldText(name_), fieldText(description_)};
    QDialog::accept();
}

}  // namespace j4::ui::dialogs
