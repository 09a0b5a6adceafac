#pragma once
// Saving the active chaser into a Sequence and clearing a Sequence, as the program runs
// them from the "Save Sequence" / "Clear Sequence" buttons (keys V and Z).
//
// Save: the options dialog (save_options_dialog.h), then the key dialog picks a Sequence
// of the current page; the active chaser is saved into it in memory and then written to
// the exchange file ("Error saving sequence to file." when that fails: the Sequence is
// changed in memory only). Clear: the key dialog, then the Sequence is cleared in memory
// and removed from the exchange file, without a question.
//
// A dialog that ends as Cancel (the user, or the program closing every dialog) ends the
// whole flow: no further dialog opens and nothing changes.
//
// Threads: the window thread. The panel lock is held only to save or clear in memory and
// to copy the Sequence out; the file is written with no lock held.

#include <string>

#include "common/prompt.h"
#include "panel/dialogs/save_options.h"
#include "panel/engine/panel_engine.h"

class QWidget;

namespace j4::panel::dialogs {

void runSaveSequence(QWidget* owner, PanelEngine& engine, SaveOptions& options,
                     const std::string& exchangePath, common::Prompt& prompt);
void runClearSequence(QWidget* owner, PanelEngine& engine, const std::string& exchangePath,
                      common::Prompt& prompt);

}  // namespace j4::panel::dialogs
