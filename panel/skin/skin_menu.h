#pragma once
// The skin part of the panel's configuration menu (the "Config" button): one item per
// skin file of the folder except the default skin, which is reached only through
// "&Default", so it is never listed twice. An item shows the file's name without its
// extension and carries the command SKIN_COMMAND_FIRST + the file's position in the
// listing (so the numbers of the items after the default skin skip one). The item of
// the current skin is checked - or "&Default" when the current skin is the default.
// Names compare without extension and ignoring case.
//
// A command is turned back into a file name against a fresh listing: the folder may
// have changed while the menu was open, and a number past its end selects nothing.
//
// Pure functions; any thread.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace j4::panel::skin {

inline constexpr int SKIN_COMMAND_FIRST = 1000;
inline constexpr int COMMAND_SKINS_ONLINE = 32824;  // "Get skins &Online..."
inline constexpr int COMMAND_DEFAULT_SKIN = 32825;  // "&Default"

struct SkinMenuItem {
    std::string text;  // the file name without extension
    int command = 0;
    bool checked = false;

    bool operator==(const SkinMenuItem&) const = default;
};

struct SkinMenu {
    std::vector<SkinMenuItem> items;  // in listing order
    bool defaultChecked = false;      // the check mark of "&Default"
};

// `files`: listSkins() of the folder; `defaultSkin`, `currentSkin`: file names.
SkinMenu skinMenu(const std::vector<std::string>& files, const std::string& defaultSkin,
                  const std::string& currentSkin);

// The file a menu command selects, from a fresh listing: entry i for
// SKIN_COMMAND_FIRST + i when it exists, the default skin for COMMAND_DEFAULT_SKIN.
std::optional<std::string> skinForCommand(int command, const std::vector<std::string>& files,
                                          const std::string& defaultSkin);

// "Graphite.qsk" -> "Graphite": everything before the last dot.
std::string_view withoutExtension(std::string_view fileName);
// Equal without extension, ignoring case.
bool sameSkin(std::string_view a, std::string_view b);

}  // namespace j4::panel::skin
