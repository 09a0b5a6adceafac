#include "tools/skinbuilder/alpha_shape.h"

#include <vector>

#include <QRect>

namespace j4::tools::skinbuilder {

namespace {

// Every pixel the picture touches, faint edges included: the window redraws the
// background only inside the shape before it draws a new picture, so a translucent edge
// left outside it would be drawn over itself at every change and darken.
constexpr int OPAQUE_ENOUGH = 1;

struct Run {
    int left;
    int right;  // one past the last pixel
    bool operator==(const Run&) const = default;
};

std::vector<Run> runsOf(const QImage& image, int y) {
    std::vector<Run> runs;
    const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
    int x = 0;
    while (x < image.width()) {
        while (x < image.width() && qAlpha(line[x]) < OPAQUE_ENOUGH) ++x;
        const int left = x;
        while (x < image.width() && qAlpha(line[x]) >= OPAQUE_ENOUGH) ++x;
        if (x > left) runs.push_back({left, x});
    }
    return runs;
}

}  // namespace

QRegion alphaShape(const QImage& picture) {
    if (picture.isNull()) return {};
    const QImage image = picture.convertToFormat(QImage::Format_ARGB32);
    QRegion shape;
    std::vector<Run> band;
    int bandTop = 0;
    const auto flush = [&](int bottom) {
        for (const Run& run : band)
            shape += QRect(run.left, bandTop, run.right - run.left, bottom - bandTop);
    };
    for (int y = 0; y < image.height(); ++y) {
        std::vector<Run> runs = runsOf(image, y);
        if (runs == band) continue;
        flush(y);
        band = std::move(runs);
        bandTop = y;
    }
    flush(image.height());
    return shape;
}

panel::skin::SkinImage placedImage(const QImage& picture, QPoint origin) {
    return {picture, origin, alphaShape(picture).translated(origin)};
}

}  // namespace j4::tools::skinbuilder
