/*
 * Shows a prompt request as a modal QMessageBox and turns the button it returns back into an
 * answer. The buttons, the icon and the default come from the request, and the default and Escape
 * buttons are both taken from common::safeAnswer.
 */
#include "ui/framework/message_box_prompt.h"

#include <QString>

namespace j4::ui {

using common::PromptAnswer;
using common::PromptButtons;

QMessageBox::StandardButtons messageBoxButtons(PromptButtons buttons) {
    switch (buttons) {
        case PromptButtons::Ok:
            return QMessageBox::Ok;
        case PromptButtons::OkCancel:
            return QMessageBox::Ok | QMessageBox::Cancel;
        case PromptButtons::YesNo:
            return QMessageBox::Yes | QMessageBox::No;
        case PromptButtons::YesNoCancel:
            return QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel;
        case PromptButtons::RetryCancel:
            return QMessageBox::Retry | QMessageBox::Cancel;
    }
    // Reached only for a value outside the named cases, which gets a single Ok button.
    return QMessageBox::Ok;
}

QMessageBox::StandardButton messageBoxDefault(PromptButtons buttons) {
    // Only an Ok or No safe answer keeps its own button; every other answer becomes Cancel.
    switch (common::safeAnswer(buttons)) {
        case PromptAnswer::Ok:
            return QMessageBox::Ok;
        case PromptAnswer::No:
            return QMessageBox::No;
        default:
            return QMessageBox::Cancel;
    }
}

QMessageBox::Icon messageBoxIcon(common::PromptIcon icon) {
    switch (icon) {
        case common::PromptIcon::Warning:
            return QMessageBox::Warning;
        case common::PromptIcon::Question:
            return QMessageBox::Question;
        case common::PromptIcon::Information:
            return QMessageBox::Information;
    }
    return QMessageBox::Warning;
}

PromptAnswer promptAnswer(PromptButtons buttons, int clicked) {
    switch (clicked) {
        case QMessageBox::Ok:
            return PromptAnswer::Ok;
        case QMessageBox::Cancel:
            return PromptAnswer::Cancel;
        case QMessageBox::Yes:
            return PromptAnswer::Yes;
        case QMessageBox::No:
            return PromptAnswer::No;
        case QMessageBox::Retry:
            return PromptAnswer::Retry;
        default:
            // Any code that is not one of the five mapped buttons gives the request's safe answer.
            return common::safeAnswer(buttons);
    }
}

PromptAnswer MessageBoxPrompt::show(const common::PromptRequest& request) {
    QMessageBox box(messageBoxIcon(request.icon), QString::fromStdString(request.caption),
                    QString::fromStdString(request.text), messageBoxButtons(request.buttons),
                    parent_);
    box.setDefaultButton(messageBoxDefault(request.buttons));
    // Escape then returns the same button Enter would pick, so dismissing the box gives the same
    // answer as the default.
    box.setEscapeButton(messageBoxDefault(request.buttons));
    return promptAnswer(request.buttons, box.exec());
}

}  // namespace j4::ui
