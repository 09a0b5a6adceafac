#pragma once
// "Goto Cue": the number of an existing Cue to edit. Opens with the edited Cue's number
// selected. OK needs the number of an existing Cue; otherwise message 531 and the dialog
// stays open with the typed text selected. Cancel goes nowhere.
//
// Thread: the user-interface thread. The lookup and the prompt service outlive the
// dialog.

#include <QDialog>
#include <optional>

#include "common/prompt.h"
#include "ui/dialogs/cue_fields.h"

class QLineEdit;

namespace j4::ui::cue_editor {

class GotoCueDialog final : public QDialog {
  public:
    GotoCueDialog(common::CueNumber current, dialogs::CueExists cueExists, common::Prompt& prompt,
                  QWidget* parent = nullptr);

    [[nodiscard]] std::optional<common::CueNumber> run();
    QLineEdit* numberField() const { return field_; }
    void accept() override;

  private:
    dialogs::CueExists cueExists_;
    common::Prompt& prompt_;
    QLineEdit* field_;
    common::CueNumber cue_ = common::NONE_CUE;
};

}  // namespace j4::ui::cue_editor
