/*
 * Encodes and decodes the fixed records of a skin file with ByteWriter and ByteReader. Each
 * decoder reads its fields in order and then checks their ranges. A short stream leaves the reader
 * failed, and result() turns that into a Decoded carrying a default value and the reason. The
 * encoders write the fields in the order the decoders read them.
 */
#include "panel/skin/skin_records.h"

#include <cmath>

#include <QString>

#include "common/byte_reader.h"
#include "common/byte_writer.h"

namespace j4::panel::skin {

namespace {

// The range is symmetric, -32767 through 32767, so -32768 is refused.
bool coordinateFits(int32_t v) {
    return v >= -COORDINATE_LIMIT && v <= COORDINATE_LIMIT;
}

void writeRect(common::ByteWriter& w, const QRect& r) {
    w.int32(r.x());
    w.int32(r.y());
    w.int32(r.width());
    w.int32(r.height());
}

// x, y, width, height; a rectangle beyond the coordinate range or with a negative size
// fails the reader.
QRect readRect(common::ByteReader& r, const char* what) {
    // All four fields are read before any range check, so a short stream reports the reader's own
    // error rather than a range error.
    const int32_t x = r.int32(what);
    const int32_t y = r.int32(what);
    const int32_t w = r.int32(what);
    const int32_t h = r.int32(what);
    if (!r.ok()) return {};
    // For example, (10, 20, -1 x 5) fails on its negative width; the reason is stored in the
    // reader, where the caller's result() picks it up.
    if (!coordinateFits(x) || !coordinateFits(y) || w < 0 || h < 0 || w > COORDINATE_LIMIT ||
        h > COORDINATE_LIMIT) {
        r.fail(std::string(what) + ": rectangle (" + std::to_string(x) + ", " + std::to_string(y) +
               ", " + std::to_string(w) + " x " + std::to_string(h) + ") out of range");
        return {};
    }
    return QRect(x, y, w, h);
}

// At most `max` bytes of UTF-8 text, cut before a character rather than through one.
std::string_view clipUtf8(std::string_view text, size_t max) {
    if (text.size() <= max) return text;
    // For example, "héllo" is 6 bytes with 'é' as C3 A9; with max 2, text[2] is A9, a continuation
    // byte, so end steps back to 1 and only "h" is kept.
    size_t end = max;
    while (end > 0 && (static_cast<uint8_t>(text[end]) & 0xC0) == 0x80) --end;
    return text.substr(0, end);
}

template <class T>
Decoded<T> result(const common::ByteReader& r, T value) {
    // Any read or range failure recorded in the reader wins, and the value is replaced by a
    // default T.
    if (!r.ok()) return {T{}, r.error()};
    return {std::move(value), {}};
}

}  // namespace

std::vector<uint8_t> encodeVersion() {
    common::ByteWriter w;
    w.int32(SKIN_VERSION);
    return w.take();
}

Decoded<int32_t> decodeVersion(std::span<const uint8_t> bytes) {
    common::ByteReader r(bytes);
    const int32_t version = r.int32("version");
    // The comparison runs only when four bytes were read; otherwise the short-stream error stands.
    if (r.ok() && version != SKIN_VERSION)
        r.fail("version " + std::to_string(version) + ", not " + std::to_string(SKIN_VERSION));
    return result(r, version);
}

std::vector<uint8_t> encodeFont(const SkinFont& font) {
    common::ByteWriter w;
    w.float64(font.points);
    w.uint32(font.colour);
    w.int32(font.style);
    // Never longer than a reader accepts.
    const std::string_view family = clipUtf8(font.family, MAX_FAMILY_BYTES);
    // The length written is the clipped byte count, so it matches the bytes that follow.
    w.int32(static_cast<int32_t>(family.size()));
    w.raw({reinterpret_cast<const uint8_t*>(family.data()), family.size()});
    return w.take();
}

Decoded<SkinFont> decodeFont(std::span<const uint8_t> bytes) {
    common::ByteReader r(bytes);
    SkinFont font;
    font.points = r.float64("font size");
    font.colour = r.uint32("font colour");
    font.style = r.int32("font style");
    const int32_t n = r.int32("family length");
    // The 20 bytes of fixed fields are checked first, so a shorter stream reports the reader's
    // error before any range.
    if (!r.ok()) return {{}, r.error()};
    // isfinite is needed because NaN fails both comparisons and would otherwise pass.
    if (!std::isfinite(font.points) || font.points < MIN_FONT_POINTS ||
        font.points > MAX_FONT_POINTS)
        return {{}, "font size " + std::to_string(font.points) + " out of range"};
    if (n < 0 || n > MAX_FAMILY_BYTES)
        return {{}, "family length " + std::to_string(n) + " out of range"};
    // The string below is therefore never sized for more bytes than the stream still holds.
    if (static_cast<size_t>(n) > r.remaining())
        return {{}, "family length " + std::to_string(n) + " beyond the stream"};
    // After the check above, the family read cannot run short, so its result is not inspected.
    std::string raw(static_cast<size_t>(n), '\0');
    (void)r.raw(reinterpret_cast<uint8_t*>(raw.data()), raw.size(), "family");
    // A C string conversion of the bytes stops at the first zero.
    raw.resize(std::min(raw.size(), raw.find('\0')));
    // Replacement characters are longer than the bytes they replace.
    font.family = std::string(
        clipUtf8(QString::fromUtf8(raw.data(), static_cast<qsizetype>(raw.size())).toStdString(),
                 MAX_FAMILY_BYTES));
    // result() still consults the reader, so any failure recorded during the family read is
    // reported.
    return result(r, std::move(font));
}

std::vector<uint8_t> encodeRect(const QRect& rect) {
    common::ByteWriter w;
    writeRect(w, rect);
    return w.take();
}

Decoded<QRect> decodeRect(std::span<const uint8_t> bytes) {
    common::ByteReader r(bytes);
    // Only the first 16 bytes are read; any bytes after them are ignored.
    const QRect rect = readRect(r, "text position");
    return result(r, rect);
}

std::vector<uint8_t> encodeSlot(const SequenceSlot& slot) {
    common::ByteWriter w;
    writeRect(w, slot.button);
    writeRect(w, slot.text);
    return w.take();
}

Decoded<SequenceSlot> decodeSlot(std::span<const uint8_t> bytes) {
    common::ByteReader r(bytes);
    SequenceSlot slot;
    // A failure in either rectangle leaves the reader failed, and result() then returns a default
    // slot.
    slot.button = readRect(r, "button rectangle");
    slot.text = readRect(r, "text rectangle");
    return result(r, slot);
}

}  // namespace j4::panel::skin
