/*
 * Implements the Assign Cue dialog. The constructor puts the current Cue into a digits-only field
 * and lays it out. accept() runs the field text through assignedCueFromField: it either refuses
 * the text and keeps the dialog open, or stores the Cue in cue_ and closes. run() executes the
 * dialog modally and returns cue_ only when it was accepted.
 */
#include "ui/dialogs/assign_cue_dialog.h"

#include <QFormLayout>
#include <QLineEdit>

#include "ui/dialogs/dialog_kit.h"

namespace j4::ui::dialogs {

// Seven digits are enough for the largest Cue number, 1 000 000.
AssignCueDialog::AssignCueDialog(int submaster, common::CueNumber current, CueExists cueExists,
                                 common::Prompt& prompt, QWidget* parent)
    : QDialog(parent),
      cueExists_(std::move(cueExists)),
      prompt_(prompt),
      field_(makeNumberField(7, this)) {
    field_->setObjectName("cueField");
    field_->setText(QString::number(current));
    field_->selectAll();

    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("&Cue for Submaster %1:").arg(submaster), field_);
    layOutFieldDialog(this, QStringLiteral("Assign Cue"),
                      QStringLiteral("Enter the number of an existing Cue.\n"
                                     "0 or an empty field removes the Cue."),
                      form);
}

std::optional<common::CueNumber> AssignCueDialog::run() {
    if (exec() != QDialog::Accepted) return std::nullopt;
    return cue_;
}

void AssignCueDialog::accept() {
    const std::optional<common::CueNumber> cue =
        assignedCueFromField(fieldText(field_), cueExists_);
    // A refused text leaves cue_ as it was, so QDialog::accept is reached only with a valid Cue.
    if (!cue) {
        refuseField(prompt_, common::MSG_CUE_NOT_FOUND, field_);
        return;
    }
    cue_ = *cue;
    QDialog::accept();
}

}  // namespace j4::ui::dialogs
