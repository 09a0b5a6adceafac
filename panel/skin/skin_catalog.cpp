/*
 * Lists skin files, remembers the user's current skin in the settings store, and chooses which
 * skin to load at start or when the user picks one. Every load goes through tryLoad, which turns
 * the file name into a path and loads it. On success it fills the result; on failure it appends
 * the reason to out.error, joined by "; ", so a start that tries two files reports both failures.
 * A skin loaded from a chosen file or from the default is written back as the current skin, but a
 * skin loaded from the remembered name writes nothing.
 */
#include "panel/skin/skin_catalog.h"

#include <fnmatch.h>

#include "common/panel_link_names.h"
#include "panel/skin/skin_reader.h"
#include "platform/file_util.h"
#include "show/folder_listing.h"

namespace j4::panel::skin {

namespace {

// Loads one file of the folder into `out`; false with the reason added to out.error.
bool tryLoad(const SkinSettings& settings, const std::string& fileName, ChosenSkin& out) {
    // An empty path from pathOf is taken to mean there is no skin folder to load from.
    const std::string path = settings.pathOf(fileName);
    if (path.empty()) {
        out.error += (out.error.empty() ? "" : "; ") + std::string("no skin folder");
        return false;
    }
    LoadedSkin loaded = loadSkin(path);
    if (!loaded.ok()) {
        out.error += (out.error.empty() ? "" : "; ") + loaded.error;
        return false;
    }
    // The choice is set only on success; on failure it is left as it was, and the callers mark it
    // Failed.
    out.choice = SkinChoice::Loaded;
    out.skin = std::move(loaded.skin);
    out.fileName = fileName;
    return true;
}

void writeCurrentSkin(platform::SettingsStore& user, const std::string& fileName) {
    // Like every write of the panel's settings, a failure only loses the remembered choice.
    (void)user.writeString(common::PANEL_SETTINGS_KEY, common::SETTING_CURRENT_SKIN, fileName);
}

}  // namespace

std::vector<std::string> listSkins(const std::string& folder, const std::string& pattern) {
    std::vector<std::string> skins;
    if (folder.empty()) return skins;
    // fnmatch returns 0 on a match, and FNM_CASEFOLD makes it ignore case; the order of
    // listEntries is kept.
    for (std::string& name : show::listEntries(folder, show::EntryKind::File))
        if (::fnmatch(pattern.c_str(), name.c_str(), FNM_CASEFOLD) == 0)
            skins.push_back(std::move(name));
    return skins;
}

std::string currentSkin(const platform::SettingsStore& user) {
    return user.readString(common::PANEL_SETTINGS_KEY, common::SETTING_CURRENT_SKIN).value_or("");
}

ChosenSkin startupSkin(const SkinSettings& settings, platform::SettingsStore& user) {
    ChosenSkin out;
    const std::string current = currentSkin(user);
    // If the remembered skin fails, its reason stays in out.error while the default is tried, so
    // two failures read "reasonA; reasonB".
    if (!current.empty() && tryLoad(settings, current, out)) return out;
    if (tryLoad(settings, settings.defaultSkin, out)) {
        writeCurrentSkin(user, settings.defaultSkin);
        return out;
    }
    out.choice = SkinChoice::Failed;
    return out;
}

ChosenSkin startupSkin(const platform::SettingsStore& machine, platform::SettingsStore& user) {
    return startupSkin(readSkinSettings(machine, platform::programFolder()), user);
}

ChosenSkin selectSkin(const SkinSettings& settings, platform::SettingsStore& user,
                      const std::string& fileName) {
    ChosenSkin out;
    // An empty name returns Unchanged, with no error and no write to the settings.
    if (fileName.empty()) return out;
    if (!tryLoad(settings, fileName, out)) {
        out.choice = SkinChoice::Failed;
        return out;
    }
    writeCurrentSkin(user, fileName);
    return out;
}

}  // namespace j4::panel::skin
