#pragma once
// writeSkinFile: the built skin into a skin file at `path`, committed whole or not at
// all.
//
// Threads: the builder program's main thread. Failure: the reason, empty on success.

#include <string>

#include "panel/skin/skin.h"

namespace j4::tools::skinbuilder {

[[nodiscard]] std::string writeSkinFile(const panel::skin::Skin& skin, const std::string& path);

}  // namespace j4::tools::skinbuilder
