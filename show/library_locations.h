#pragma once
// Where the Template library and the effect library are read from. An installation
// names both folders in the machine settings ("TemplatePath", "EffectPath"). A machine
// without those values (a fresh build, a program run before anything was installed)
// uses the built-in libraries that lie beside the programs: <bin>/../data in the
// build tree, <bin>/../share/corvanta-j4 once installed. A value that exists but is
// empty is a broken installation and stays one (message 513 or 526): the built-in
// libraries never hide it.

#include <string>

#include "platform/settings_store.h"

namespace j4::show {

inline constexpr const char* BUILT_IN_TEMPLATES = "templates";
inline constexpr const char* BUILT_IN_EFFECTS = "effects";

struct LibraryLocation {
    std::string folder;    // the folder to scan; empty when there is none
    bool builtIn = false;  // no machine setting: the built-in library beside the programs
};

// `programFolder`: the folder of the running program (platform::programFolder());
// `builtInName`: "templates" or "effects".
LibraryLocation locateLibrary(const platform::SettingsStore& machine, const char* settingName,
                              const std::string& programFolder, const char* builtInName);
// The same for a setting under another program's key (e.g. the panel's "Skin Path").
LibraryLocation locateLibrary(const platform::SettingsStore& machine, const char* key,
                              const char* settingName, const std::string& programFolder,
                              const char* builtInName);

// One line for the user about a built-in library in use, e.g.
// "no "EffectPath" in the machine settings: using the built-in effect library in /x/effects".
std::string builtInLibraryNote(const char* settingName, const char* libraryName,
                               const LibraryLocation& location);

}  // namespace j4::show
