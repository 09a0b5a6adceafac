/*
 * Gives the select and mode dialogs one vertical layout of their fields, list and OK and Cancel,
 * and one way to refuse what was typed in their lists.
 */
#include "ui/template_editor/dialogs/list_dialog_kit.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QVBoxLayout>

#include "ui/dialogs/dialog_kit.h"
#include "ui/template_editor/dialogs/editable_list.h"

namespace j4::ui::template_editor {

void layOutListDialog(QDialog* dialog, const QString& title, QLayout* fields, EditableList* list) {
    auto* layout = new QVBoxLayout(dialog);
    layout->addLayout(fields);
    layout->addWidget(list);
    layout->addWidget(dialogs::makeOkCancel(dialog));
    dialogs::finishDialog(dialog, title);
}

// The answer is ignored because only OK is offered; focus then goes back to the list so the user
// can correct the rows.
void refuseList(common::Prompt& prompt, int messageId, EditableList* list) {
    (void)prompt.ask(messageId, common::STR_APP_CAPTION, common::PromptButtons::Ok,
                     common::PromptIcon::Warning);
    list->setFocus(Qt::OtherFocusReason);
}

}  // namespace j4::ui::template_editor
