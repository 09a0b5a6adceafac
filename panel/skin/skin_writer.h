#pragma once
// The skin writer: a Skin into a skin file (a compound file, see skin_tree.h for its
// tree). Every picture is written as PNG; every shape as a region-data block relative
// to its picture's place; fonts, text positions and the 48 sequence buttons as their
// records (skin_records.h).
//
// writeSkin() creates the file and commits it whole (temporary file, flush, rename), so
// a failed write leaves the old file, if any, as it was. A Skin the reader would not
// take back - a null or oversized picture, a font, rectangle or shape out of range
// (skin_records.h, region_block.h) - is refused, naming the element, and nothing is
// written.
//
// Threads: any thread that owns the Skin for the duration; QImage encoding needs no
// application object.

#include <string>

#include "panel/skin/skin.h"
#include "panel/skin/skin_result.h"
#include "platform/compound/compound_file.h"

namespace j4::panel::skin {

SkinStatus writeSkin(const Skin& skin, const std::string& path);
// Writes the whole tree into `root` (e.g. of a file held in memory); does not commit.
SkinStatus writeSkinTo(const Skin& skin, platform::Storage root);

}  // namespace j4::panel::skin
