#pragma once
// "Assign Cue to XY Crossfaders": the Cues of the X and Y layers of the current Event
// List. Opens with both current Cue numbers. On OK each field is checked as in the
// single assignment (0, empty or an existing Cue), X first; the first refused field
// shows message 531, gets the focus with its text selected and the dialog stays open.
// Cancel changes nothing.
//
// The dialog only answers: the caller assigns both Cues through the console's edit layer
// (this assignment does not mark the show changed). The lookup and the prompt service
// must outlive the dialog.
//
// Thread: the user-interface thread only.

#include <QDialog>
#include <optional>

#include "common/prompt.h"
#include "ui/dialogs/cue_fields.h"

class QLineEdit;

namespace j4::ui::dialogs {

class XyAssignCueDialog final : public QDialog {
  public:
    XyAssignCueDialog(XyCues current, CueExists cueExists, common::Prompt& prompt,
                      QWidget* parent = nullptr);

    // Runs the dialog modally: both Cues on OK, nothing on Cancel.
    [[nodiscard]] std::optional<XyCues> run();

    // The Cues accepted by the last OK (both none before).
    XyCues cues() const { return cues_; }
    QLineEdit* xField() const { return x_; }
    QLineEdit* yField() const { return y_; }

    void accept() override;

  private:
    CueExists cueExists_;
    common::Prompt& prompt_;
    QLineEdit* x_;
    QLineEdit* y_;
    XyCues cues_;
};

}  // namespace j4::ui::dialogs
