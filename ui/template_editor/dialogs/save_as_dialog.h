#pragma once
// "Save As": the Template folder (a sorted drop-down of every folder, the editor's
// folder chosen first) and the name of the new Template (empty at first, at most 4095
// characters). OK over an existing name asks 545: No keeps the dialog open, Yes answers
// that Template for overwriting (template_saving.h).
//
// Thread: the user-interface thread. The library and the prompt outlive the dialog.

#include <QDialog>
#include <optional>

#include "common/prompt.h"
#include "show/template_store.h"
#include "ui/template_editor/template_saving.h"

class QComboBox;
class QLineEdit;

namespace j4::ui::template_editor {

class SaveAsDialog final : public QDialog {
  public:
    SaveAsDialog(const show::TemplateStore& store, int folder, common::Prompt& prompt,
                 QWidget* parent);

    [[nodiscard]] std::optional<SaveAsChoice> run();
    void accept() override;

    QComboBox* folderBox() const { return folders_; }
    QLineEdit* nameField() const { return name_; }
    const SaveAsChoice& choice() const { return choice_; }

  private:
    const show::TemplateStore& store_;
    common::Prompt& prompt_;
    QComboBox* folders_;
    QLineEdit* name_;
    SaveAsChoice choice_;
};

}  // namespace j4::ui::template_editor
