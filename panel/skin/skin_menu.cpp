/*
 * Builds the skin menu from a folder listing and maps a chosen command back to a file. Command
 * numbers come from the position in the full listing, not in the menu, so skinForCommand can index
 * the listing directly: with files {A, Def, B} and default "Def", A gets 1000 and B gets 1002.
 */
#include "panel/skin/skin_menu.h"

#include "show/folder_listing.h"

namespace j4::panel::skin {

std::string_view withoutExtension(std::string_view fileName) {
    // rfind finds the last dot, so "a.b.c" gives "a.b" and a name without a dot is returned whole.
    const size_t dot = fileName.rfind('.');
    return dot == std::string_view::npos ? fileName : fileName.substr(0, dot);
}

bool sameSkin(std::string_view a, std::string_view b) {
    return show::equalIgnoringCase(withoutExtension(a), withoutExtension(b));
}

SkinMenu skinMenu(const std::vector<std::string>& files, const std::string& defaultSkin,
                  const std::string& currentSkin) {
    SkinMenu menu;
    for (size_t i = 0; i < files.size(); ++i) {
        if (sameSkin(files[i], defaultSkin)) continue;
        menu.items.push_back({std::string(withoutExtension(files[i])),
                              SKIN_COMMAND_FIRST + static_cast<int>(i),
                              sameSkin(files[i], currentSkin)});
    }
    menu.defaultChecked = sameSkin(currentSkin, defaultSkin);
    return menu;
}

std::optional<std::string> skinForCommand(int command, const std::vector<std::string>& files,
                                          const std::string& defaultSkin) {
    // This is tested first because 32825 is above SKIN_COMMAND_FIRST and would otherwise be read
    // as listing entry 31825.
    if (command == COMMAND_DEFAULT_SKIN) return defaultSkin;
    if (command < SKIN_COMMAND_FIRST) return std::nullopt;
    const size_t i = static_cast<size_t>(command - SKIN_COMMAND_FIRST);
    if (i >= files.size()) return std::nullopt;
    return files[i];
}

}  // namespace j4::panel::skin
