#include "panel/skin/region_block.h"

#include <QRect>

#include "common/byte_reader.h"
#include "common/byte_writer.h"

namespace j4::panel::skin {

namespace {

constexpr size_t OFFSET_BYTES = 8;
constexpr size_t RECT_BYTES = 16;

bool fits(int32_t v) {
    return v >= -COORDINATE_LIMIT && v <= COORDINATE_LIMIT;
}

// Edges with right and bottom exclusive, as the block stores them.
struct Edges {
    int32_t left, top, right, bottom;
};

// True when the rectangles are banded the way QRegion keeps its own: sorted by top, then
// left; every band shares top and bottom; bands do not overlap; rectangles of a band
// neither overlap nor touch. Blocks written by us (and by most writers) are; others are
// merged by union instead, since QRegion takes a banded list as it is.
bool banded(const std::vector<Edges>& rects) {
    for (size_t i = 1; i < rects.size(); ++i) {
        const Edges& a = rects[i - 1];
        const Edges& b = rects[i];
        if (b.top == a.top) {
            if (b.bottom != a.bottom || b.left <= a.right) return false;
        } else if (b.top < a.bottom) {
            return false;
        }
    }
    return true;
}

QRect toQRect(const Edges& e) {
    return QRect(e.left, e.top, e.right - e.left, e.bottom - e.top);
}

// Union by halves, so an unbanded list of n rectangles costs about n log n merges of
// small regions instead of n merges into one ever-growing region.
QRegion unite(std::span<const Edges> rects) {
    if (rects.empty()) return {};
    if (rects.size() == 1) return QRegion(toQRect(rects[0]));
    const size_t half = rects.size() / 2;
    return unite(rects.first(half)).united(unite(rects.subspan(half)));
}

}  // namespace

std::vector<uint8_t> encodeRegion(QPoint origin, const QRegion& shape) {
    const QRegion relative = shape.translated(-origin);
    const QRect bounds = relative.boundingRect();
    common::ByteWriter w;
    w.int32(origin.x());
    w.int32(origin.y());
    const int32_t count = relative.rectCount();
    w.uint32(REGION_HEADER_BYTES);
    w.uint32(REGION_TYPE_RECTANGLES);
    w.int32(count);
    w.int32(count * static_cast<int32_t>(RECT_BYTES));
    const bool empty = bounds.isEmpty();
    w.int32(empty ? 0 : bounds.left());
    w.int32(empty ? 0 : bounds.top());
    w.int32(empty ? 0 : bounds.x() + bounds.width());
    w.int32(empty ? 0 : bounds.y() + bounds.height());
    for (const QRect& r : relative) {
        w.int32(r.left());
        w.int32(r.top());
        w.int32(r.x() + r.width());
        w.int32(r.y() + r.height());
    }
    return w.take();
}

Decoded<PlacedShape> decodeRegion(std::span<const uint8_t> bytes) {
    if (bytes.size() <= OFFSET_BYTES)
        return {{}, "region of " + std::to_string(bytes.size()) + " bytes holds no shape"};
    common::ByteReader r(bytes);
    const int32_t x = r.int32("region x");
    const int32_t y = r.int32("region y");
    const uint32_t headerSize = r.uint32("region header");
    const uint32_t type = r.uint32("region type");
    const int32_t count = r.int32("region count");
    (void)r.skip(4 + 16, "region header");  // nRgnSize and bounds: recomputed, not trusted
    if (!r.ok()) return {{}, r.error()};
    if (!fits(x) || !fits(y))
        return {
            {},
            "region offset (" + std::to_string(x) + ", " + std::to_string(y) + ") out of range"};
    if (headerSize != REGION_HEADER_BYTES || type != REGION_TYPE_RECTANGLES)
        return {{},
                "region header of size " + std::to_string(headerSize) + " and type " +
                    std::to_string(type) + " is not a rectangle list"};
    if (count < 0 || count > MAX_REGION_RECTS)
        return {{}, "region count " + std::to_string(count) + " out of range"};
    if (!r.fitsCount(count, RECT_BYTES, "region rectangles")) return {{}, r.error()};

    std::vector<Edges> rects(static_cast<size_t>(count));
    for (Edges& e : rects) {
        e.left = r.int32();
        e.top = r.int32();
        e.right = r.int32();
        e.bottom = r.int32();
        if (!(fits(e.left) && fits(e.top) && fits(e.right) && fits(e.bottom)) ||
            e.left >= e.right || e.top >= e.bottom)
            return {{},
                    "region rectangle (" + std::to_string(e.left) + ", " + std::to_string(e.top) +
                        ", " + std::to_string(e.right) + ", " + std::to_string(e.bottom) +
                        ") is empty or out of range"};
    }
    if (!r.ok()) return {{}, r.error()};

    QRegion shape;
    if (banded(rects)) {
        std::vector<QRect> list;
        list.reserve(rects.size());
        for (const Edges& e : rects) list.push_back(toQRect(e));
        shape.setRects(list.data(), static_cast<int>(list.size()));
    } else {
        shape = unite(rects);
    }
    return {{QPoint(x, y), shape.translated(x, y)}, {}};
}

}  // namespace j4::panel::skin
