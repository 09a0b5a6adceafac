/*
 * Runs the Save and Clear Sequence flows. Each dialog step must end in OK before the next one
 * starts. Memory is changed under the panel lock, and the exchange file is written afterwards with
 * no lock held.
 */
#include "panel/dialogs/sequence_flows.h"

#include "common/panel_link_names.h"
#include "panel/data/panel_data_file.h"
#include "panel/dialogs/panel_warning.h"
#include "panel/dialogs/save_options_dialog.h"
#include "panel/dialogs/sequence_key_dialog.h"

namespace j4::panel::dialogs {

namespace {

// The place the user picks, or nothing when the key dialog was cancelled.
std::optional<SequencePlace> pickSequence(QWidget* owner, const char* title) {
    SequenceKeyDialog keys(QString::fromUtf8(title), owner);
    if (keys.exec() != QDialog::Accepted) return std::nullopt;
    return keys.place();
}

}  // namespace

void runSaveSequence(QWidget* owner, PanelEngine& engine, SaveOptions& options,
                     const std::string& exchangePath, common::Prompt& prompt) {
    // The options dialog writes the ticks into options.values at each OK, so they are remembered
    // even if the key dialog is then cancelled.
    SaveOptionsDialog values(options.values, prompt, owner);
    if (values.exec() != QDialog::Accepted) return;
    const auto place = pickSequence(owner, "Select Sequence to Save to");
    if (!place) return;

    int page = 0;
    Sequence saved;
    {
        auto panel = engine.lock();
        // The page is read when the save happens, not when the dialogs opened.
        page = panel.sequences().currentPage();
        if (!panel.saveActiveChaser(page, place->row, place->column, options.values,
                                    values.picture(), values.name())) {
            // A refused save ends the flow silently, without touching the file.
            return;
        }
        // Copied out so the file write below can run after the lock is released.
        saved = *panel.sequences().at(page, place->row, place->column);
    }
    if (!data::saveSequence(exchangePath, page, place->row, place->column, saved).ok) {
        warn(prompt, common::PANEL_TEXT_SAVE_FAILED);
    }
}

void runClearSequence(QWidget* owner, PanelEngine& engine, const std::string& exchangePath,
                      common::Prompt& prompt) {
    const auto place = pickSequence(owner, "Select Sequence to Clear");
    if (!place) return;
    int page = 0;
    {
        auto panel = engine.lock();
        page = panel.sequences().currentPage();
        panel.sequences().clear(page, place->row, place->column);
    }
    // Otherwise the Sequence would come back with the next load without a word.
    if (!data::clearSequenceInFile(exchangePath, page, place->row, place->column).ok) {
        warn(prompt, common::PANEL_TEXT_SAVE_FAILED);
    }
}

}  // namespace j4::panel::dialogs
