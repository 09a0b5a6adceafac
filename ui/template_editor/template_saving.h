#pragma once
// Save and Save As of the Template Editor, without a toolkit: the checks and questions
// in their order and the library calls, with the numbered messages through the prompt
// service.
//
// Save: a certified Template outside an authoring installation is refused (546);
// controls sharing a channel ask 534 (anything but Yes stops); then the Template's file
// is replaced through the library's safe write (temporary file, rename, the previous
// file kept as backup): a read-only file gives 544, a failed write 512, and the
// Template keeps its previous controls either way.
// Save As: the same 534 question before the dialog; the dialog's OK asks 545 over an
// existing name (No returns to the dialog); a new name that cannot be a file name in
// the folder (separators, "..", control characters, too long) is refused with 512
// before anything is written; an overwrite of a certified Template gives 546.
//
// Thread: the user-interface thread (the library is changed only there).

#include <optional>
#include <string>

#include "common/prompt.h"
#include "show/authoring.h"
#include "show/control.h"
#include "show/template_store.h"

namespace j4::ui::template_editor {

// No two top-level controls use the same channel (sub-controls and inactive mode
// channels are not counted).
bool channelsUnique(const show::ControlList& controls);
// The 534 question when channels are shared; true when saving may go on.
[[nodiscard]] bool confirmSharedChannels(const show::ControlList& controls, common::Prompt& prompt);

// Save onto the Template being edited. True when the file was written.
[[nodiscard]] bool saveTemplate(show::Template& tpl, const show::ControlList& controls,
                                const show::Authoring& authoring, common::Prompt& prompt);

// What the Save As dialog answers: the chosen folder and name, and the existing
// Template of that name the user agreed to overwrite (null for a new one).
struct SaveAsChoice {
    int folder = -1;
    std::string name;
    show::Template* overwrite = nullptr;
};

// The Save As dialog's OK: false keeps the dialog open (the user declined to overwrite
// with 545); true fills `choice.overwrite` with the Template to overwrite, or null.
[[nodiscard]] bool confirmSaveAsName(const show::TemplateStore& store, SaveAsChoice& choice,
                                     common::Prompt& prompt);

// The outcome of a Save As: the Template now edited, its folder, and whether it is new
// (the window then broadcasts UM_TEMPLATE_ADDED).
struct SavedAs {
    show::Template* tpl = nullptr;
    int folder = -1;
    bool added = false;
};

// Writes the controls under the choice; nothing when a message refused it.
[[nodiscard]] std::optional<SavedAs> saveTemplateAs(show::TemplateStore& store,
                                                    const SaveAsChoice& choice,
                                                    const show::ControlList& controls,
                                                    const show::Authoring& authoring,
                                                    common::Prompt& prompt);

// The longest name the Save As dialog takes.
inline constexpr int MAX_TEMPLATE_NAME = 4095;

}  // namespace j4::ui::template_editor
