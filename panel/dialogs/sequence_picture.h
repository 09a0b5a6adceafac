#pragma once
// A Sequence's picture from a file the user chose: any format the toolkit's image readers
// know, turned upright as the file says, scaled down to at most 256 pixels on its long
// side (it is shown on a Sequence button, and the exchange file travels with the show),
// and kept as PNG bytes, as the exchange file stores it.
//
// Thread: any thread with a Qt application (QImageReader). Failure: nothing for a file
// that is missing, unreadable, not a picture or too large to decode.

#include <QString>
#include <cstdint>
#include <optional>
#include <vector>

namespace j4::panel::dialogs {

inline constexpr int SEQUENCE_PICTURE_MAX_SIDE = 256;

[[nodiscard]] std::optional<std::vector<uint8_t>> loadSequencePicture(const QString& path);

}  // namespace j4::panel::dialogs
