#pragma once
// "Properties Select": name, channel offset and the list of items ("Value",
// "Description"). OK skips rows with both cells empty and refuses a value that is not a
// number from 0 to 255 or a percentage with message 508 (the dialog stays open); every
// deletion of rows is allowed.
//
// Thread: the user-interface thread. The control and the prompt outlive the dialog.

#include <QDialog>

#include "common/prompt.h"
#include "show/select_control.h"

class QLineEdit;

namespace j4::ui::template_editor {

class EditableList;

class SelectPropertiesDialog final : public QDialog {
  public:
    SelectPropertiesDialog(show::SelectControl& select, common::Prompt& prompt, QWidget* parent);

    bool changed() const { return changed_; }
    void accept() override;

    QLineEdit* nameField() const { return name_; }
    QLineEdit* offsetField() const { return offset_; }
    EditableList* list() const { return list_; }

  private:
    show::SelectControl& select_;
    common::Prompt& prompt_;
    bool changed_ = false;
    QLineEdit* name_;
    QLineEdit* offset_;
    EditableList* list_;
};

}  // namespace j4::ui::template_editor
