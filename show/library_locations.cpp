/*
 * Picks the folder a library is read from. A value in the machine settings is used as given, even
 * when empty. Without one, the built-in folders beside the program are tried in the order of
 * BUILT_IN_DATA, and the first that exists wins. Otherwise the result is an empty location.
 */
#include "show/library_locations.h"

#include <filesystem>

#include "common/settings_names.h"
#include "show/folder_listing.h"

namespace j4::show {

namespace {
// Where the built-in libraries lie relative to the program's folder: the build tree
// first (programs in build/bin, data in build/data), then an installation.
constexpr const char* BUILT_IN_DATA[] = {"../data", "../share/corvanta-j4"};
}  // namespace

LibraryLocation locateLibrary(const platform::SettingsStore& machine, const char* settingName,
                              const std::string& programFolder, const char* builtInName) {
    // Same lookup, under the key shared by these programs' settings.
    return locateLibrary(machine, common::SETTINGS_KEY, settingName, programFolder, builtInName);
}

LibraryLocation locateLibrary(const platform::SettingsStore& machine, const char* key,
                              const char* settingName, const std::string& programFolder,
                              const char* builtInName) {
    // A present value is returned untouched, even an empty one, with builtIn false; the built-in
    // folders are never tried then.
    if (auto value = machine.readString(key, settingName)) return {*value, false};
    // Without a program folder there is nothing to search beside, so the location stays empty.
    if (programFolder.empty()) return {};
    for (const char* data : BUILT_IN_DATA) {
        // lexically_normal folds the "..", for example /x/bin + ../data + templates becoming
        // /x/data/templates, without touching the disk.
        const std::string folder =
            std::filesystem::path(joinPath(joinPath(programFolder, data), builtInName))
                .lexically_normal()
                .string();
        if (isFolder(folder)) return {folder, true};
    }
    return {};
}

std::string builtInLibraryNote(const char* settingName, const char* libraryName,
                               const LibraryLocation& location) {
    return std::string("no \"") + settingName + "\" in the machine settings: using the built-in " +
           libraryName + " in " + location.folder;
}

}  // namespace j4::show
