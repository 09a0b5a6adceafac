#pragma once
// Where the panel's skins are and which one is the fallback, from the machine settings
// under the panel's key:
//   "Skin Path"             the skin folder; without it, the built-in skins beside the
//                           programs (<bin>/../data/skins in the build tree,
//                           <bin>/../share/corvanta-j4/skins installed). A value that
//                           exists but is empty is a broken installation: no folder.
//   "Skin Extension"        the file pattern of skins in that folder (shell wildcards);
//                           missing or empty: "*.qsk"
//   "Default Skin"          the file to fall back to; missing or empty: "Graphite.qsk"
//   "Skin Online Location"  the address "Get skins Online" opens
// The skin in use is the user setting "Current Skin" (read by the catalog).
//
// Reads files only; any thread.

#include <string>

#include "common/panel_link_names.h"
#include "platform/settings_store.h"

namespace j4::panel::skin {

using common::DEFAULT_SKIN_FILE;
using common::DEFAULT_SKIN_PATTERN;
inline constexpr const char* BUILT_IN_SKINS = "skins";

struct SkinSettings {
    std::string folder;  // empty: there is no skin folder
    bool builtIn = false;
    std::string pattern = DEFAULT_SKIN_PATTERN;
    std::string defaultSkin = DEFAULT_SKIN_FILE;
    std::string onlineLocation;

    // The path of a skin file of the folder; empty when there is no folder.
    std::string pathOf(const std::string& fileName) const;
};

// `programFolder`: the running program's folder (platform::programFolder()).
SkinSettings readSkinSettings(const platform::SettingsStore& machine,
                              const std::string& programFolder);

}  // namespace j4::panel::skin
