#pragma once
// The skins the panel can choose from, and choosing one.
//
// listSkins(): the files of a folder whose names match a shell pattern (ignoring case,
// as skins copied from other systems may carry an upper-case extension), sorted by
// name so the menu's order and its command numbers are stable.
//
// startupSkin(): the skin named by the user setting "Current Skin"; when that does not
// load, the "Default Skin", which then becomes the current skin. When neither loads the
// result fails and the caller shows PANEL_TEXT_ERROR_LOADING_SKIN, then
// PANEL_TEXT_UNKNOWN_ERROR, and ends the start (common/panel_link_names.h).
//
// selectSkin(): loads a chosen file of the folder. An empty name does nothing; a skin
// that loads becomes "Current Skin" and is handed to the caller to put in place of its
// own; one that does not changes nothing, and the caller shows
// PANEL_TEXT_ERROR_LOADING_SKIN as a warning.
//
// Threads: the window thread (loading decodes pictures; see skin_reader.h). Settings are
// read and written through the stores given.

#include <memory>
#include <string>
#include <vector>

#include "panel/skin/skin.h"
#include "panel/skin/skin_settings.h"
#include "platform/settings_store.h"

namespace j4::panel::skin {

std::vector<std::string> listSkins(const std::string& folder, const std::string& pattern);

enum class SkinChoice {
    Unchanged,  // nothing was asked for (an empty name)
    Loaded,     // `skin` holds the new skin
    Failed,     // nothing loaded; `error` says why
};

struct [[nodiscard]] ChosenSkin {
    SkinChoice choice = SkinChoice::Unchanged;
    std::unique_ptr<Skin> skin;
    std::string fileName;  // the file loaded, without folder
    std::string error;     // every failure, for the log

    bool loaded() const { return choice == SkinChoice::Loaded; }
};

ChosenSkin startupSkin(const SkinSettings& settings, platform::SettingsStore& user);
// Reads the skin settings from the machine store, the built-in skins found beside the
// running program.
ChosenSkin startupSkin(const platform::SettingsStore& machine, platform::SettingsStore& user);

ChosenSkin selectSkin(const SkinSettings& settings, platform::SettingsStore& user,
                      const std::string& fileName);

// The user setting "Current Skin" ("" when missing).
std::string currentSkin(const platform::SettingsStore& user);

}  // namespace j4::panel::skin
