// j4_installer_settings TEMPLATE_FOLDER EFFECT_FOLDER [SKIN_FOLDER MANUAL PLUGIN]: writes
// the machine settings an installation makes into the settings store
// ($J4_SETTINGS_ROOT when set): the console's "TemplatePath" and "EffectPath"; the
// panel's skin folder, skin pattern and default skin, its manual (relative to the
// programs' folder), where more skins are described, and the metronome beat plug-in.

#include <iostream>
#include <string>

#include "common/panel_link_names.h"
#include "common/program_usage.h"
#include "common/settings_names.h"
#include "platform/settings_store.h"

namespace {
constexpr const char* USAGE =
    "usage: j4_installer_settings TEMPLATE_FOLDER EFFECT_FOLDER [SKIN_FOLDER MANUAL PLUGIN]\n"
    "Writes the machine settings an installation makes (into $J4_SETTINGS_ROOT/machine when\n"
    "set): the console's \"TemplatePath\" and \"EffectPath\"; the panel's \"Skin Path\",\n"
    "\"Skin Extension\", \"Default Skin\", \"Manual Filename\" (MANUAL, relative to the\n"
    "programs' folder), \"Skin Online Location\" (the manual's skins section) and the\n"
    "metronome beat plug-in (PLUGIN, the library's full path); without the last three, only\n"
    "the console's.\n";
}  // namespace

int main(int argc, char** argv) {
    using namespace j4;
    if (common::asksForHelp(argc, argv) || (argc != 3 && argc != 6))
        return common::printUsage(USAGE, common::asksForHelp(argc, argv));
    platform::SettingsStore machine(platform::SettingsScope::Machine);
    bool written =
        machine.writeString(common::SETTINGS_KEY, common::SETTING_TEMPLATE_PATH, argv[1]) &&
        machine.writeString(common::SETTINGS_KEY, common::SETTING_EFFECT_PATH, argv[2]);
    if (argc == 6) {
        const std::string skinsFolder = argv[3];
        const std::string manual = argv[4];
        // The share folder above corvanta-j4/skins, where the manual is installed too.
        const std::string share = skinsFolder.substr(0, skinsFolder.rfind("/corvanta-j4/skins"));
        const char* panel = common::PANEL_SETTINGS_KEY;
        written = written && machine.writeString(panel, common::SETTING_SKIN_PATH, skinsFolder) &&
                  machine.writeString(panel, common::SETTING_SKIN_EXTENSION,
                                      common::DEFAULT_SKIN_PATTERN) &&
                  machine.writeString(panel, common::SETTING_DEFAULT_SKIN,
                                      common::DEFAULT_SKIN_FILE) &&
                  machine.writeString(panel, common::SETTING_MANUAL_FILE, manual) &&
                  machine.writeString(panel, common::SETTING_SKIN_ONLINE_LOCATION,
                                      "file://" + share + "/doc/corvanta-j4/panel.md") &&
                  machine.writeString(panel, "PlugInInfo0", "Metronome") &&
                  machine.writeString(panel, "PlugInPath0", argv[5]);
    }
    if (!written) {
        std::cerr << "j4_installer_settings: cannot write the settings in " << machine.folder()
                  << "\n";
        return 1;
    }
    return 0;
}
