// The "Bitmap" stream: any picture format decodes, in sRGB and premultiplied; pictures
// that are not pictures, are cut short or claim absurd sizes are refused.

#include "panel/skin/skin_picture.h"

#include <gtest/gtest.h>

#include <QBuffer>
#include <QColorSpace>
#include <QImageWriter>

namespace j4::panel::skin {
namespace {

// This encodes through Qt's image writer into memory. JPEG is lossy, so callers check only size
// and format, not pixels.
std::vector<uint8_t> encodeAs(const QImage& image, const char* format) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter(&buffer, format).write(image);
    return {bytes.begin(), bytes.end()};
}

QImage solid(int w, int h) {
    QImage image(w, h, QImage::Format_ARGB32);
    image.fill(qRgba(10, 200, 30, 255));
    return image;
}

// This is the reflected CRC-32 with polynomial 0xedb88320, as PNG chunks use. It covers the bytes
// from `from` to the end: the chunk type and data, but not the length field.
uint32_t crc32(const std::vector<uint8_t>& bytes, size_t from) {
    uint32_t c = 0xffffffff;
    for (size_t i = from; i < bytes.size(); ++i) {
        c ^= bytes[i];
        // Each bit either shifts or shifts and applies the polynomial. 0u - (c & 1) is all ones
        // when the low bit is set, and zero otherwise.
        for (int k = 0; k < 8; ++k) c = (c >> 1) ^ (0xedb88320u & (0u - (c & 1)));
    }
    return ~c;
}

void bigEndian(std::vector<uint8_t>& out, uint32_t v) {
    for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<uint8_t>(v >> shift));
}

// A well-formed PNG header that claims `w` x `h` pixels and holds none of them.
std::vector<uint8_t> pngClaiming(uint32_t w, uint32_t h) {
    // The PNG signature is followed by the IHDR length of 13. `chunk` then marks where the CRC
    // starts, after that length field.
    std::vector<uint8_t> png = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n', 0, 0, 0, 13};
    const size_t chunk = png.size();
    png.insert(png.end(), {'I', 'H', 'D', 'R'});
    bigEndian(png, w);
    bigEndian(png, h);
    // These are bit depth 8, colour type 6 (RGBA), and zero for compression, filter and interlace.
    png.insert(png.end(), {8, 6, 0, 0, 0});  // 8-bit RGBA
    bigEndian(png, crc32(png, chunk));
    // An empty data chunk: where the header reading stops.
    bigEndian(png, 0);
    const size_t data = png.size();
    png.insert(png.end(), {'I', 'D', 'A', 'T'});
    bigEndian(png, crc32(png, data));
    return png;
}

// Every format must come out premultiplied at its true size. The Adobe RGB picture is converted to
// sRGB, so its pixel no longer equals the untagged solid colour.
TEST(SkinPicture, DecodesAnyFormatIntoPremultipliedSrgb) {
    for (const char* format : {"png", "bmp", "jpg"}) {
        SCOPED_TRACE(format);
        const auto picture = decodePicture(encodeAs(solid(6, 3), format));
        ASSERT_TRUE(picture.ok()) << picture.error;
        EXPECT_EQ(picture.value.size(), QSize(6, 3));
        EXPECT_EQ(picture.value.format(), QImage::Format_ARGB32_Premultiplied);
    }
    // The same colour values are tagged with a wider colour space, so conversion has to change
    // them.
    QImage wide = solid(2, 2);
    wide.setColorSpace(QColorSpace::AdobeRgb);
    const auto converted = decodePicture(encodeAs(wide, "png"));
    ASSERT_TRUE(converted.ok()) << converted.error;
    EXPECT_EQ(converted.value.colorSpace(), QColorSpace(QColorSpace::SRgb));
    EXPECT_NE(converted.value.pixel(0, 0), solid(1, 1).pixel(0, 0));
}

TEST(SkinPicture, RefusesWhatIsNoUsablePicture) {
    // Half a 40 x 40 PNG, which breaks off in the middle of its data.
    std::vector<uint8_t> cut = encodeAs(solid(40, 40), "png");
    cut.resize(cut.size() / 2);
    struct Case {
        const char* what;
        std::vector<uint8_t> bytes;
        const char* error;
    };
    // The "4097" messages show a side limit of 4096 on each axis. The 100000 x 100000 claim is
    // refused by its stated size, since the PNG holds no pixels.
    const Case cases[] = {
        {"empty", {}, "not a picture"},
        {"text", {'h', 'e', 'l', 'l', 'o'}, "not a picture"},
        {"cut short", cut, "not a picture"},
        {"too wide", encodeAs(solid(MAX_PICTURE_SIDE + 1, 1), "png"), "4097 x 1"},
        {"too tall", encodeAs(solid(1, MAX_PICTURE_SIDE + 1), "png"), "1 x 4097"},
        {"claims 100000 x 100000", pngClaiming(100000, 100000), "100000 x 100000 pixels"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const auto picture = decodePicture(c.bytes);
        EXPECT_FALSE(picture.ok());
        EXPECT_NE(picture.error.find(c.error), std::string::npos) << picture.error;
    }
    // A null picture encodes to no bytes at all.
    EXPECT_TRUE(encodePicture(QImage()).empty());
}

}  // namespace
}  // namespace j4::panel::skin
