/*
 * Runs Save and Save As as a chain of checks, each of which can stop with a message through the
 * prompt, ending in one library write. saveTemplate checks certification, then asks about shared
 * channels, then writes. saveTemplateAs first needs the folder to exist. It then either overwrites
 * the Template that confirmSaveAsName put into the choice, after checking it is still in that
 * folder and not protected, or checks the new name and creates a Template. confirmSaveAsName must
 * run before saveTemplateAs, because only it fills `choice.overwrite`.
 */
#include "ui/template_editor/template_saving.h"

#include <algorithm>
#include <vector>

#include "common/string_table.h"

namespace j4::ui::template_editor {

namespace {

using common::PromptAnswer;
using common::PromptButtons;
using common::PromptIcon;

// The answer is discarded, since a prompt with only an OK button leaves nothing to decide.
void warn(common::Prompt& prompt, int message) {
    (void)prompt.ask(message, common::STR_APP_CAPTION, PromptButtons::Ok, PromptIcon::Warning);
}

// Only an explicit Yes counts; any other answer, such as a dismissed prompt, stops the caller.
bool question(common::Prompt& prompt, int message) {
    return prompt.ask(message, common::STR_APP_CAPTION, PromptButtons::YesNo,
                      PromptIcon::Question) == PromptAnswer::Yes;
}

// The Template's own save; 544 or 512 when it did not write.
bool write(show::Template& tpl, const show::ControlList& controls, const show::Authoring& authoring,
           common::Prompt& prompt) {
    // Failed breaks out to the shared failure warning below; a value not listed in the switch
    // reaches that warning too.
    switch (tpl.saveWithNewControls(controls, authoring)) {
        case show::Template::SaveResult::Ok:
            return true;
        case show::Template::SaveResult::ReadOnly:
            warn(prompt, common::MSG_TEMPLATE_READ_ONLY);
            return false;
        case show::Template::SaveResult::Failed:
            break;
    }
    warn(prompt, common::MSG_TEMPLATE_SAVE_FAILED);
    return false;
}

}  // namespace

// Sorting puts equal channels next to each other, so one adjacent_find spots any duplicate. For
// example, {3, 1, 3} sorts to {1, 3, 3} and gives false. An empty list, or controls with no
// channels, gives true.
bool channelsUnique(const show::ControlList& controls) {
    std::vector<int32_t> channels;
    for (const auto& control : controls) control->collectChannels(channels, false);
    std::sort(channels.begin(), channels.end());
    return std::adjacent_find(channels.begin(), channels.end()) == channels.end();
}

bool confirmSharedChannels(const show::ControlList& controls, common::Prompt& prompt) {
    // The `||` short-circuits, so the question is asked only when a duplicate exists.
    return channelsUnique(controls) || question(prompt, common::MSG_CONTROLS_SHARE_CHANNEL);
}

bool saveTemplate(show::Template& tpl, const show::ControlList& controls,
                  const show::Authoring& authoring, common::Prompt& prompt) {
    // Protection is checked before the channel question, so the user is not asked about channels
    // for a save that would be refused anyway.
    if (tpl.protectedFrom(authoring)) {
        warn(prompt, common::MSG_TEMPLATE_CERTIFIED_OVERWRITE);
        return false;
    }
    if (!confirmSharedChannels(controls, prompt)) return false;
    return write(tpl, controls, authoring, prompt);
}

bool confirmSaveAsName(const show::TemplateStore& store, SaveAsChoice& choice,
                       common::Prompt& prompt) {
    // The lookup replaces whatever `choice.overwrite` held. On No it is reset to null, so the next
    // OK starts fresh.
    choice.overwrite = store.findByName(choice.folder, choice.name);
    if (!choice.overwrite) return true;
    if (question(prompt, common::MSG_TEMPLATE_EXISTS)) return true;
    choice.overwrite = nullptr;
    return false;
}

std::optional<SavedAs> saveTemplateAs(show::TemplateStore& store, const SaveAsChoice& choice,
                                      const show::ControlList& controls,
                                      const show::Authoring& authoring, common::Prompt& prompt) {
    show::TemplateFolder* folder = store.folder(choice.folder);
    if (!folder) {
        warn(prompt, common::MSG_TEMPLATE_SAVE_FAILED);
        return std::nullopt;
    }
    if (choice.overwrite) {
        // A Template pointer that is no longer found in the chosen folder is refused with the
        // save-failed warning instead of being written.
        if (folder->indexOf(choice.overwrite) < 0) {
            warn(prompt, common::MSG_TEMPLATE_SAVE_FAILED);
            return std::nullopt;
        }
        if (choice.overwrite->protectedFrom(authoring)) {
            warn(prompt, common::MSG_TEMPLATE_CERTIFIED_OVERWRITE);
            return std::nullopt;
        }
        if (!write(*choice.overwrite, controls, authoring, prompt)) return std::nullopt;
        // `added` is false because the Template already existed in the folder.
        return SavedAs{choice.overwrite, choice.folder, false};
    }
    // A name that would leave the folder or that no file can carry is refused before
    // the library is asked to write anything.
    if (!show::TemplateStore::safeName(choice.name)) {
        warn(prompt, common::MSG_TEMPLATE_SAVE_FAILED);
        return std::nullopt;
    }
    // A negative index means the library created nothing; otherwise it addresses the new Template
    // within `folder`.
    const int index = store.newTemplate(choice.folder, choice.name, &controls, authoring);
    if (index < 0) {
        warn(prompt, common::MSG_TEMPLATE_SAVE_FAILED);
        return std::nullopt;
    }
    return SavedAs{folder->at(index), choice.folder, true};
}

}  // namespace j4::ui::template_editor
