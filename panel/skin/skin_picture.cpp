/*
 * Turns skin pictures into bytes and back. Encoding writes PNG into memory and gives an empty
 * vector for a null picture or a failed write. Decoding first caps the image reader's memory use,
 * once per process. It then rejects a picture wider or taller than MAX_PICTURE_SIDE, using both
 * the size the header reports and the decoded size. A picture with a colour space is converted to
 * sRGB, and every picture is returned as premultiplied ARGB32.
 */
#include "panel/skin/skin_picture.h"

#include <algorithm>
#include <iterator>
#include <mutex>

#include <QBuffer>
#include <QByteArray>
#include <QColorSpace>
#include <QImageReader>
#include <QImageWriter>

namespace j4::panel::skin {

namespace {

void limitImageAllocations() {
    static std::once_flag once;
    std::call_once(once, [] {
        const int limit = QImageReader::allocationLimit();
        // A limit of 0 means Qt sets no limit; a limit already stricter than MAX_PICTURE_MEGABYTES
        // is left as it is.
        if (limit == 0 || limit > MAX_PICTURE_MEGABYTES)
            QImageReader::setAllocationLimit(MAX_PICTURE_MEGABYTES);
    });
}

}  // namespace

std::vector<uint8_t> encodePicture(const QImage& picture) {
    if (picture.isNull()) return {};
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "png");
    if (!writer.write(picture)) return {};
    return {png.begin(), png.end()};
}

Decoded<QImage> decodePicture(std::span<const uint8_t> bytes) {
    limitImageAllocations();
    // The buffer reads the stream's bytes in place.
    const QByteArray data = QByteArray::fromRawData(reinterpret_cast<const char*>(bytes.data()),
                                                    static_cast<qsizetype>(bytes.size()));
    QBuffer buffer;
    buffer.setData(data);
    buffer.open(QIODevice::ReadOnly);
    // Naming the format of a PNG file (the writer's) spares probing every image plug-in;
    // any other format is still found by its content.
    static constexpr uint8_t PNG_SIGNATURE[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    const bool png = bytes.size() >= sizeof PNG_SIGNATURE &&
                     std::equal(std::begin(PNG_SIGNATURE), std::end(PNG_SIGNATURE), bytes.begin());
    QImageReader reader(&buffer, png ? QByteArray("png") : QByteArray());
    // A format that does not report its size gives an invalid size of -1 x -1, which passes this
    // test; the check on the decoded picture covers that case.
    const QSize reported = reader.size();
    if (reported.width() > MAX_PICTURE_SIDE || reported.height() > MAX_PICTURE_SIDE)
        return {{},
                "picture of " + std::to_string(reported.width()) + " x " +
                    std::to_string(reported.height()) + " pixels is too large"};
    QImage picture;
    if (!reader.read(&picture) || picture.isNull())
        return {{}, "not a picture (" + reader.errorString().toStdString() + ")"};
    if (picture.width() > MAX_PICTURE_SIDE || picture.height() > MAX_PICTURE_SIDE)
        return {{},
                "picture of " + std::to_string(picture.width()) + " x " +
                    std::to_string(picture.height()) + " pixels is too large"};
    if (picture.colorSpace().isValid() && picture.colorSpace() != QColorSpace::SRgb)
        picture.convertToColorSpace(QColorSpace::SRgb);
    return {picture.convertToFormat(QImage::Format_ARGB32_Premultiplied), {}};
}

}  // namespace j4::panel::skin
