/*
 * Writes a built skin through the panel's skin writer and turns its status into an empty string on
 * success, or an error naming the file.
 */
#include "tools/skinbuilder/skin_file.h"

#include "panel/skin/skin_writer.h"

namespace j4::tools::skinbuilder {

std::string writeSkinFile(const panel::skin::Skin& skin, const std::string& path) {
    const panel::skin::SkinStatus status = panel::skin::writeSkin(skin, path);
    return status.ok() ? std::string() : path + ": " + status.error;
}

}  // namespace j4::tools::skinbuilder
