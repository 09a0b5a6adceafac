#pragma once
// The skin reader: a skin file into a fresh Skin, all or nothing.
//
// loadSkin() opens the file read-only with deny-write sharing (a shared lock: other
// readers may hold it too, a writer may not), reads the tree of skin_tree.h in its
// order - "Version", "General", "Grandmaster", "Random", "Sequences", "Pages",
// "Crossfaders", "Chasers" - and stops at the first failure: a missing storage or
// stream, a "Version" other than 257, a stream larger than its kind can be, a short or
// out-of-range record (skin_records.h), a region block that is refused
// (region_block.h), a picture the image library refuses or that is too large
// (skin_picture.h). The error names the element's path.
//
// Everything is read into a new Skin; the caller's skin is never touched, so a rejected
// file changes nothing - pictures, shapes, fonts, sequence rectangles and text positions
// all stay. loadSkinInto() is the replace-on-success step for a caller holding a Skin.
//
// Threads: the window thread (pictures are decoded with the image library; see
// skin_picture.h).

#include <string>

#include "panel/skin/skin.h"
#include "panel/skin/skin_result.h"
#include "platform/compound/compound_file.h"

namespace j4::panel::skin {

// Largest streams read: a picture file, a region block, any fixed record.
inline constexpr uint64_t MAX_BITMAP_BYTES = 64u << 20;
inline constexpr uint64_t MAX_REGION_BYTES = 40 + 16u * 65536;
inline constexpr uint64_t MAX_RECORD_BYTES = 64u << 10;

LoadedSkin loadSkin(const std::string& path);
// The tree below `root` (e.g. of a file held in memory).
LoadedSkin readSkin(const platform::Storage& root);
// Replaces `current` with the skin of `path` only when the whole file loaded.
SkinStatus loadSkinInto(const std::string& path, Skin& current);

}  // namespace j4::panel::skin
