/*
 * Edits the Cues of the X and Y crossfaders: the constructor fills both number fields with the
 * current Cues and selects the X text, and run() wraps exec(). The overridden accept() checks both
 * texts together through xyCuesFromFields before QDialog may close. A refused field gets the
 * message and the focus, and the dialog stays open. cues_ changes only on an accepted check, and
 * run() returns it after OK.
 */
#include "ui/dialogs/xy_assign_cue_dialog.h"

#include <QFormLayout>
#include <QLineEdit>

#include "ui/dialogs/dialog_kit.h"

namespace j4::ui::dialogs {

XyAssignCueDialog::XyAssignCueDialog(XyCues current, CueExists cueExists, common::Prompt& prompt,
                                     QWidget* parent)
    : QDialog(parent),
      cueExists_(std::move(cueExists)),
      prompt_(prompt),
      x_(makeNumberField(7, this)),
      y_(makeNumberField(7, this)) {
    x_->setObjectName("xField");
    y_->setObjectName("yField");
    x_->setText(QString::number(current.x));
    y_->setText(QString::number(current.y));
    x_->selectAll();

    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("&X:"), x_);
    form->addRow(QStringLiteral("&Y:"), y_);
    layOutFieldDialog(this, QStringLiteral("Assign Cue to XY Crossfaders"),
                      QStringLiteral("The Cues of the current Event List's crossfaders.\n"
                                     "0 or an empty field removes a Cue."),
                      form);
}

std::optional<XyCues> XyAssignCueDialog::run() {
    if (exec() != QDialog::Accepted) return std::nullopt;
    return cues_;
}

void XyAssignCueDialog::accept() {
    const XyCheck check = xyCuesFromFields(fieldText(x_), fieldText(y_), cueExists_);
    if (check.refused) {
        // The check names the refused field, X or Y, and only that field is reported.
        refuseField(prompt_, common::MSG_CUE_NOT_FOUND, *check.refused == XyField::X ? x_ : y_);
        return;
    }
    cues_ = check.cues;
    QDialog::accept();
}

}  // namespace j4::ui::dialogs
