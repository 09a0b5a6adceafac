/*
 * Asks for a Cue number and checks it in accept(), so the dialog closes with OK only on an
 * existing Cue, and run() then returns that number.
 */
#include "ui/cue_editor/goto_cue_dialog.h"

#include <QFormLayout>
#include <QLineEdit>

#include "ui/dialogs/dialog_kit.h"

namespace j4::ui::cue_editor {

GotoCueDialog::GotoCueDialog(common::CueNumber current, dialogs::CueExists cueExists,
                             common::Prompt& prompt, QWidget* parent)
    : QDialog(parent),
      cueExists_(std::move(cueExists)),
      prompt_(prompt),
      field_(dialogs::makeNumberField(7, this)) {
    field_->setObjectName("cueField");
    field_->setText(QString::number(current));
    // Selecting the text lets the first keystroke replace the current number.
    field_->selectAll();
    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("&Cue Number:"), field_);
    dialogs::layOutFieldDialog(this, QStringLiteral("Goto Cue"),
                               QStringLiteral("Enter the number of the Cue to edit."), form);
}

std::optional<common::CueNumber> GotoCueDialog::run() {
    if (exec() != QDialog::Accepted) return std::nullopt;
    return cue_;
}

void GotoCueDialog::accept() {
    const auto number = dialogs::parseCueField(dialogs::fieldText(field_));
    // Text that does not parse, NONE_CUE and numbers the lookup does not know are all refused.
    if (!number || *number == common::NONE_CUE || !cueExists_(*number)) {
        dialogs::refuseField(prompt_, common::MSG_CUE_NOT_FOUND, field_);
        return;
    }
    // Set before QDialog::accept so that run() can return it once exec ends.
    cue_ = *number;
    QDialog::accept();
}

}  // namespace j4::ui::cue_editor
