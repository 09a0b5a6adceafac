/*
 * Fills SkinSettings from the machine settings under the panel key. locateLibrary decides the skin
 * folder and whether it is the built-in one. The pattern and default skin replace their defaults
 * only when the stored value is present and not empty.
 */
#include "panel/skin/skin_settings.h"

#include "common/panel_link_names.h"
#include "show/folder_listing.h"
#include "show/library_locations.h"

namespace j4::panel::skin {

std::string SkinSettings::pathOf(const std::string& fileName) const {
    // With no folder the result is empty rather than a bare file name.
    return folder.empty() ? std::string() : show::joinPath(folder, fileName);
}

SkinSettings readSkinSettings(const platform::SettingsStore& machine,
                              const std::string& programFolder) {
    const char* key = common::PANEL_SETTINGS_KEY;
    SkinSettings s;
    const show::LibraryLocation where =
        show::locateLibrary(machine, key, common::SETTING_SKIN_PATH, programFolder, BUILT_IN_SKINS);
    s.folder = where.folder;
    s.builtIn = where.builtIn;
    const auto nonEmpty = [&](const char* name) {
        std::optional<std::string> v = machine.readString(key, name);
        return v && !v->empty() ? v : std::nullopt;
    };
    if (auto pattern = nonEmpty(common::SETTING_SKIN_EXTENSION)) s.pattern = *pattern;
    if (auto file = nonEmpty(common::SETTING_DEFAULT_SKIN)) s.defaultSkin = *file;
    // A missing online location becomes an empty string.
    s.onlineLocation = machine.readString(key, common::SETTING_SKIN_ONLINE_LOCATION).value_or("");
    return s;
}

}  // namespace j4::panel::skin
