/*
 * Reads the show file into a local content that is thrown away, and returns only what the read
 * reports.
 */
#include "tools/j4show/show_check.h"

namespace j4::show::tool {

ShowReadResult checkShow(const std::string& path, const EffectLibrary& effects) {
    ShowContent content;
    return readShowFile(path, effects, content);
}

}  // namespace j4::show::tool
