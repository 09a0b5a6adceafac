#pragma once
// Names of imported Templates and of their folders. A Template is named
// "Model (Mode)" and lives in a folder named for its manufacturer. Both names become
// file names, so characters a Template name may not hold (path separators, : * ? " < >
// |, control characters) become "-", the ends are trimmed as folder renames trim them,
// and a name is cut (on a character boundary) so that the file and its backup name fit
// the file system. Pure functions; any thread.

#include <optional>
#include <string>
#include <string_view>

namespace j4::show::fixture_import {

// Longest name kept: the file adds ".tpl" and its backup ".tpl.bak".
inline constexpr std::size_t MAX_IMPORTED_NAME_BYTES = 200;

// "Model (Mode)", or the model alone when the mode has no name.
std::string templateNameOf(std::string_view model, std::string_view mode);

// The name made safe for the library, or nothing when nothing usable is left.
std::optional<std::string> libraryName(std::string_view text);

}  // namespace j4::show::fixture_import
