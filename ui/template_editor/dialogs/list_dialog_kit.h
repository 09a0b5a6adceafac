#pragma once
// What the select and mode dialogs share: their layout (the fields, the editable list
// below them, OK and Cancel) and the refusal of what was typed in the list (a numbered
// message, then the user is put back in the list).
//
// Thread: the user-interface thread.

#include <QString>

#include "common/prompt.h"

class QDialog;
class QLayout;

namespace j4::ui::template_editor {

class EditableList;

void layOutListDialog(QDialog* dialog, const QString& title, QLayout* fields, EditableList* list);
void refuseList(common::Prompt& prompt, int messageId, EditableList* list);

}  // namespace j4::ui::template_editor
