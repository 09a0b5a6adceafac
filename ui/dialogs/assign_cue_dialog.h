#pragma once
// "Assign Cue": the Cue of one submaster. Opens with the submaster's current Cue number
// selected in the field. OK takes an existing Cue's number, 0 or an empty field (both
// remove the submaster's Cue); any other number shows message 531 and the dialog stays
// open with the typed text selected. Cancel changes nothing.
//
// The dialog only answers: the caller assigns the Cue through the console's edit layer
// (and marks the show changed). It is given what it needs as values: the current Cue,
// a lookup of existing Cues and the prompt service, all of which must outlive it.
//
// Thread: the user-interface thread only.

#include <QDialog>
#include <optional>

#include "common/cue_number.h"
#include "common/prompt.h"
#include "ui/dialogs/cue_fields.h"

class QLineEdit;

namespace j4::ui::dialogs {

class AssignCueDialog final : public QDialog {
  public:
    // `submaster` (1..24) names the submaster in the field's label.
    AssignCueDialog(int submaster, common::CueNumber current, CueExists cueExists,
                    common::Prompt& prompt, QWidget* parent = nullptr);

    // Runs the dialog modally: the Cue to assign on OK, nothing on Cancel.
    [[nodiscard]] std::optional<common::CueNumber> run();

    // The Cue accepted by the last OK (the none Cue before).
    common::CueNumber cue() const { return cue_; }
    QLineEdit* cueField() const { return field_; }

    void accept() override;

  private:
    CueExists cueExists_;
    common::Prompt& prompt_;
    QLineEdit* field_;
    common::CueNumber cue_ = common::NONE_CUE;
};

}  // namespace j4::ui::dialogs
