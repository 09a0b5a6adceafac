#pragma once
// The panel's cue dialogs.
//
// Edit Cues ("Edit Cues for Active Chaser"): the chaser's Cue numbers as one line of text;
// OK sets the numbers read from it (cue_entry.h). A stopped chaser is restarted so that it
// loads the first Cue of the new list; a running one goes on and its next step takes the
// first Cue (forward) or the last (reverse).
//
// Assign Cues ("Assign Cues"): the four submaster buttons' Cue numbers; OK sets them
// (which tells the console) and writes them to the exchange file.
//
// Cancel, from the user or from the program closing every dialog, changes nothing.
//
// Threads: the window thread. The panel lock is held only to read the values when the
// dialog opens and to set them after OK; the file is written with no lock held.

#include <QDialog>
#include <array>
#include <string>

#include "common/prompt.h"
#include "panel/engine/panel_engine.h"

class QLineEdit;

namespace j4::panel::dialogs {

class EditCuesDialog final : public QDialog {
  public:
    EditCuesDialog(const QString& cues, QWidget* parent);
    QLineEdit* field() const { return field_; }

  private:
    QLineEdit* field_;
};

class AssignCuesDialog final : public QDialog {
  public:
    AssignCuesDialog(const std::array<int32_t, SUBMASTER_COUNT>& cues, QWidget* parent);
    QLineEdit* field(int i) const { return fields_[i]; }

  private:
    std::array<QLineEdit*, SUBMASTER_COUNT> fields_{};
};

// `chaser` 0..3 (the active chaser for the key C).
void runEditCues(QWidget* owner, PanelEngine& engine, int chaser);
// A failed write is reported; the Cues stay set in memory and at the console.
void runAssignCues(QWidget* owner, PanelEngine& engine, const std::string& exchangePath,
                   common::Prompt& prompt);

}  // namespace j4::panel::dialogs
