#pragma once
// The "Region" stream of an image element: int32 x, int32 y (where the picture sits on
// the window), then a region-data block describing the element's shape relative to
// (x, y):
//
//   header (32 bytes)  dwSize = 32, iType = 1 (rectangles), nCount, nRgnSize = 16 x nCount,
//                      bounds left, top, right, bottom
//   nCount rectangles  left, top, right, bottom (right and bottom exclusive)
//
// Decoding treats the bytes as untrusted and refuses, with a reason: a stream of 8
// bytes or less (an offset without a shape), a header that is short or not of size 32
// and type 1, a count below 0, over MAX_REGION_RECTS or more than the stream holds, a
// rectangle that is empty or inverted, and any coordinate beyond +-COORDINATE_LIMIT.
// The bounds in the header are not trusted; the shape's bounds are computed. Bytes after
// the last rectangle are ignored. Pure functions; any thread.

#include <cstdint>
#include <span>
#include <vector>

#include <QPoint>
#include <QRegion>

#include "panel/skin/skin_records.h"

namespace j4::panel::skin {

inline constexpr int32_t MAX_REGION_RECTS = 65536;
inline constexpr size_t REGION_HEADER_BYTES = 32;
inline constexpr int32_t REGION_TYPE_RECTANGLES = 1;

struct PlacedShape {
    QPoint origin;  // x, y
    QRegion shape;  // already moved by origin: window coordinates
};

// `shape` is in window coordinates; it is stored relative to `origin`.
std::vector<uint8_t> encodeRegion(QPoint origin, const QRegion& shape);
Decoded<PlacedShape> decodeRegion(std::span<const uint8_t> bytes);

}  // namespace j4::panel::skin
