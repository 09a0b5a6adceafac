#pragma once
// The "Bitmap" stream of an image element: a picture file in any format the image
// library decodes (the writer always writes PNG).
//
// Decoding treats the bytes as untrusted: a picture whose reported size exceeds
// MAX_PICTURE_SIDE in either direction is refused before anything is decoded, and the
// image library's own allocation limit is lowered to MAX_PICTURE_MEGABYTES (never
// raised) for formats that do not report their size up front. A decoded picture is
// converted to sRGB when it carries another colour space, and to premultiplied ARGB32,
// the format QPainter copies fastest.
//
// Threads: the window thread (the first decode lowers a process-wide limit of the image
// library once).

#include <cstdint>
#include <span>
#include <vector>

#include <QImage>

#include "panel/skin/skin_records.h"

namespace j4::panel::skin {

inline constexpr int MAX_PICTURE_SIDE = 4096;
inline constexpr int MAX_PICTURE_MEGABYTES = 128;

// PNG bytes of the picture; empty when the picture is null or cannot be encoded.
std::vector<uint8_t> encodePicture(const QImage& picture);
Decoded<QImage> decodePicture(std::span<const uint8_t> bytes);

}  // namespace j4::panel::skin
