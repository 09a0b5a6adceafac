#pragma once
// The names the Device Manager gives new library entries and Devices, without the
// toolkit:
//   - a new folder "Folder N" and a new Template "Template N" with the smallest N >= 1
//     no existing entry takes, compared without regard to case (for a Template also
//     against the folder's Template files, "Template N.tpl", so a file the library
//     could not read is never replaced);
//   - a Device's name after a rename in place: the typed text when it is not empty and
//     differs, otherwise the name stays.
//
// Plain functions: any thread, no locks.

#include <optional>
#include <string>
#include <vector>

namespace j4::ui::device_manager {

std::string newFolderName(const std::vector<std::string>& folders);
// `files`: the file names in the folder (with their extension).
std::string newTemplateName(const std::vector<std::string>& templates,
                            const std::vector<std::string>& files);
// The new name, or none when the rename keeps the old one.
std::optional<std::string> renamedTo(const std::string& current, const std::string& typed);
// "<prefix> 001": the series name of the Template `prefix` and `number` (at least three
// digits).
std::string seriesName(const std::string& prefix, int number);

}  // namespace j4::ui::device_manager
