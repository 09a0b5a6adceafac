#pragma once
// "Properties Mode": name, "Active Mode", the mode channel offset and one row per page
// ("Page Tab Text", "Mode Channel Value", "Range Low", "Range High"). Active makes the
// mode value editable and the range read-only, monitoring the reverse. Deleting rows
// of pages that hold sub-controls asks 509 once (No keeps them). OK refuses a value
// out of range with 510 and otherwise rebuilds the pages (mode_properties.h); it always
// counts as a change.
//
// Thread: the user-interface thread. The control and the prompt outlive the dialog.

#include <QDialog>

#include "common/prompt.h"
#include "show/paged_mode_control.h"
#include "ui/template_editor/mode_properties.h"

class QCheckBox;
class QLineEdit;

namespace j4::ui::template_editor {

class EditableList;

class ModePropertiesDialog final : public QDialog {
  public:
    ModePropertiesDialog(show::PagedModeControl& mode, common::Prompt& prompt, QWidget* parent);

    bool changed() const { return changed_; }
    void accept() override;

    QLineEdit* nameField() const { return name_; }
    QCheckBox* activeBox() const { return active_; }
    QLineEdit* offsetField() const { return offset_; }
    EditableList* list() const { return list_; }

  private:
    void showActive(bool active);
    // The dialog's fields and rows as typed.
    ModeForm typedForm() const;

    show::PagedModeControl& mode_;
    common::Prompt& prompt_;
    bool changed_ = false;
    QLineEdit* name_;
    QCheckBox* active_;
    QLineEdit* offset_;
    EditableList* list_;
};

}  // namespace j4::ui::template_editor
