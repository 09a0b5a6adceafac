#pragma once
// "Enter Cue Number": the number, name and description of a new Cue (Snapshot; the
// Cue List's and the Cue Editor's Insert and Duplicate ask the same). Opens with the
// proposed number selected and empty name and description. OK needs a number from 1 to
// 1 000 000 that no Cue has; otherwise message 530 and the dialog stays open with the
// number selected. Name and description are taken as typed (empty when left empty).
// Cancel: nothing is created.
//
// The dialog only answers: the caller creates the Cue through the console's edit layer.
// The lookup and the prompt service must outlive the dialog.
//
// Thread: the user-interface thread only.

#include <QDialog>
#include <optional>
#include <string>

#include "common/prompt.h"
#include "ui/dialogs/cue_fields.h"

class QLineEdit;

namespace j4::ui::dialogs {

struct NewCueEntry {
    common::CueNumber number = common::NONE_CUE;
    std::string name;         // UTF-8
    std::string description;  // UTF-8

    bool operator==(const NewCueEntry&) const = default;
};

class SnapshotNumberDialog final : public QDialog {
  public:
    // `proposed` is usually the show's lowest free Cue number.
    SnapshotNumberDialog(common::CueNumber proposed, CueExists cueExists, common::Prompt& prompt,
                         QWidget* parent = nullptr);

    // Runs the dialog modally: the entry on OK, nothing on Cancel.
    [[nodiscard]] std::optional<NewCueEntry> run();

    // The entry accepted by the last OK.
    const NewCueEntry& entry() const { return entry_; }
    QLineEdit* numberField() const { return number_; }
    QLineEdit* nameField() const { return name_; }
    QLineEdit* descriptionField() const { return description_; }

    void accept() override;

  private:
    CueExists cueExists_;
    common::Prompt& prompt_;
    QLineEdit* number_;
    QLineEdit* name_;
    QLineEdit* description_;
    NewCueEntry entry_;
};

}  // namespace j4::ui::dialogs
