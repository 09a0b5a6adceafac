/*
 * Routes the panel's commands to dialog flows, using the engine, skin settings, user data and
 * prompt supplied in its parts. The config menu lists the skin folder, takes a command either from
 * the supplied chooser or from a shown menu, and hands it to runConfigCommand. Skin commands end
 * in selectSkin, which applies a loaded skin or warns on failure. The members saveOptions_, midi_
 * and closeAsked_ hold state between calls.
 */
#include "panel/app/program_services.h"

#include "common/panel_link_names.h"
#include "panel/app/config_menu.h"
#include "panel/app/panel_prompts.h"
#include "panel/dialogs/choice_dialogs.h"
#include "panel/dialogs/cue_dialogs.h"
#include "panel/dialogs/panel_about_dialog.h"
#include "panel/dialogs/panel_warning.h"
#include "panel/dialogs/sequence_flows.h"
#include "panel/skin/skin_catalog.h"

namespace j4::panel::app {

// The callbacks in parts may be empty; menuChoice, openLocation and applySkin are each checked
// before use.
ProgramServices::ProgramServices(ProgramServicesParts parts) : parts_(std::move(parts)) {}

void ProgramServices::saveSequence(QWidget* owner) {
    // The same saveOptions_ member is passed on every save.
    dialogs::runSaveSequence(owner, parts_.engine, saveOptions_, parts_.exchangePath(),
                             parts_.prompt);
}

void ProgramServices::clearSequence(QWidget* owner) {
    dialogs::runClearSequence(owner, parts_.engine, parts_.exchangePath(), parts_.prompt);
}

void ProgramServices::editCues(QWidget* owner, int chaser) {
    dialogs::runEditCues(owner, parts_.engine, chaser);
}

void ProgramServices::assignCues(QWidget* owner) {
    dialogs::runAssignCues(owner, parts_.engine, parts_.exchangePath(), parts_.prompt);
}

void ProgramServices::about(QWidget* owner) {
    dialogs::runAbout(owner, parts_.machine);
}

std::vector<ConfigMenuEntry> ProgramServices::configEntries() const {
    const skin::SkinSettings& s = parts_.skins;
    // The folder is listed on every call, so the menu shows the skins present now.
    const std::vector<std::string> files = skin::listSkins(s.folder, s.pattern);
    return configMenuEntries(skin::skinMenu(files, s.defaultSkin, skin::currentSkin(parts_.user)),
                             !s.onlineLocation.empty());
}

void ProgramServices::configMenu(QWidget* owner, QPoint globalPos) {
    // When menuChoice is set it supplies the command and no menu is shown.
    const int command = parts_.menuChoice ? parts_.menuChoice(owner, globalPos)
                                          : execConfigMenu(owner, configEntries(), globalPos);
    // 0 means no choice, and nothing runs.
    if (command != 0) runConfigCommand(owner, command);
}

void ProgramServices::runConfigCommand(QWidget* owner, int command) {
    const skin::SkinSettings& s = parts_.skins;
    switch (command) {
        case skin::COMMAND_DEFAULT_SKIN:
            selectSkin(s.defaultSkin);
            return;
        case skin::COMMAND_SKINS_ONLINE:
            // Does nothing when no location is set or no opener was supplied.
            if (!s.onlineLocation.empty() && parts_.openLocation)
                parts_.openLocation(s.onlineLocation);
            return;
        case COMMAND_MIDI_SETUP:
            // Without a MIDI input set, MIDI Setup does nothing.
            if (midi_ != nullptr) dialogs::runMidiSetup(owner, *midi_, parts_.prompt);
            return;
        case COMMAND_PLUGIN_SETUP:
            dialogs::runBpmPluginChoice(owner, parts_.engine, parts_.user, parts_.prompt);
            return;
        default:
            // The folder is listed again: the entry chosen is looked up by its position.
            if (const auto file =
                    skin::skinForCommand(command, skin::listSkins(s.folder, s.pattern), s.defaultSkin))
                selectSkin(*file);
            return;
    }
}

void ProgramServices::selectSkin(const std::string& fileName) {
    const skin::ChosenSkin chosen = skin::selectSkin(parts_.skins, parts_.user, fileName);
    // Only a loaded skin is applied and only Failed warns; any other outcome passes silently.
    if (chosen.loaded()) {
        if (parts_.applySkin) parts_.applySkin(*chosen.skin);
    } else if (chosen.choice == skin::SkinChoice::Failed) {
        dialogs::warn(parts_.prompt, common::PANEL_TEXT_ERROR_LOADING_SKIN);
    }
}

bool ProgramServices::confirmClose(QWidget*) {
    // Once closeAsked_ is set, closing goes ahead without asking again.
    if (closeAsked_) return true;
    return confirmPanelClose(parts_.prompt);
}

}  // namespace j4::panel::app
