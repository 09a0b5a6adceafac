#include "panel/dialogs/sequence_picture.h"

#include <QBuffer>
#include <QImage>
#include <QImageReader>

namespace j4::panel::dialogs {

std::optional<std::vector<uint8_t>> loadSequencePicture(const QString& path) {
    QImageReader reader(path);
    reader.setAutoTransform(true);
    // Decoding at the shown size keeps a camera photo from costing its full size in
    // memory (the reader's allocation limit refuses anything absurd on its own).
    const QSize size = reader.size();
    if (size.isValid() &&
        (size.width() > SEQUENCE_PICTURE_MAX_SIDE || size.height() > SEQUENCE_PICTURE_MAX_SIDE)) {
        reader.setScaledSize(
            size.scaled(SEQUENCE_PICTURE_MAX_SIDE, SEQUENCE_PICTURE_MAX_SIDE, Qt::KeepAspectRatio));
    }
    QImage image = reader.read();
    if (image.isNull()) return std::nullopt;
    // Readers that ignore the scaled size (and auto-rotated ones) are scaled here.
    if (image.width() > SEQUENCE_PICTURE_MAX_SIDE || image.height() > SEQUENCE_PICTURE_MAX_SIDE) {
        image = image.scaled(SEQUENCE_PICTURE_MAX_SIDE, SEQUENCE_PICTURE_MAX_SIDE,
                             Qt::KeepAspectRatio, Qt::SmoothTransformation);
    }
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    if (!image.save(&buffer, "PNG")) return std::nullopt;
    return std::vector<uint8_t>(bytes.begin(), bytes.end());
}

}  // namespace j4::panel::dialogs
