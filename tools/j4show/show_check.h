#pragma once
// Checking a show exactly as the console's Open does: the whole file is read and every
// check the console makes before it installs a show is made, without touching the
// console's objects or settings (the last open file is not remembered).

#include <string>

#include "show/effect_library.h"
#include "show/file/show_reader.h"

namespace j4::show::tool {

ShowReadResult checkShow(const std::string& path, const EffectLibrary& effects);

}  // namespace j4::show::tool
