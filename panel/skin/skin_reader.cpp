/*
 * Reads a skin tree from a compound file into a fresh Skin by handing a Reader to visitSkin, which
 * calls its methods in the file's order and stops at the first false. Each element is read as a
 * stream whose size is checked against its kind's limit before the bytes are copied, and then
 * decoded. The first failure's reason, prefixed with the element's path by StorageCursor, becomes
 * the result's error.
 */
#include "panel/skin/skin_reader.h"

#include <vector>

#include "panel/skin/region_block.h"
#include "panel/skin/skin_picture.h"
#include "panel/skin/skin_records.h"
#include "panel/skin/skin_tree.h"
#include "panel/skin/storage_cursor.h"

namespace j4::panel::skin {

namespace {

using platform::Storage;

// A visitor for visitSkin over a mutable Skin; every method that returns false has recorded its
// reason with fail, which ends the walk.
class Reader : public StorageCursor {
  public:
    explicit Reader(Storage root) : StorageCursor(std::move(root)) {}

    // decodeVersion refuses anything other than SKIN_VERSION, so a wrong file stops before any
    // storage is opened.
    bool version() {
        std::vector<uint8_t> bytes;
        return stream("Version", MAX_RECORD_BYTES, bytes) &&
               take("Version", decodeVersion(bytes), version_);
    }

    bool enter(std::string_view name) { return descend(here().openStorage(name), name); }

    bool image(std::string_view name, SkinImage& image) {
        if (!enter(name)) return false;
        std::vector<uint8_t> bitmap, region;
        PlacedShape placed;
        const bool ok = stream("Bitmap", MAX_BITMAP_BYTES, bitmap) &&
                        take("Bitmap", decodePicture(bitmap), image.picture) &&
                        stream("Region", MAX_REGION_BYTES, region) &&
                        take("Region", decodeRegion(region), placed);
        // leave() runs whether or not the reads succeeded, so the storage stack stays balanced
        // with the enter above.
        leave();
        if (!ok) return false;
        // Origin and shape are moved into the image only after both streams were taken.
        image.origin = placed.origin;
        image.shape = std::move(placed.shape);
        return true;
    }

    bool font(std::string_view name, SkinFont& font) { return record(name, decodeFont, font); }
    bool rect(std::string_view name, QRect& rect) { return record(name, decodeRect, rect); }
    bool slot(std::string_view name, SequenceSlot& slot) { return record(name, decodeSlot, slot); }

  private:
    template <class T, class Decode>
    bool record(std::string_view name, Decode decode, T& out) {
        std::vector<uint8_t> bytes;
        return stream(name, MAX_RECORD_BYTES, bytes) && take(name, decode(bytes), out);
    }

    // The stream's bytes, its size checked before anything is copied.
    bool stream(std::string_view name, uint64_t maxBytes, std::vector<uint8_t>& out) {
        auto s = here().openStream(name);
        // A missing stream is reported as "missing"; any other open failure carries the compound
        // file's message.
        if (!s) return fail(name, s.isNotFound() ? "missing" : s.error().message);
        // The size the stream reports is compared before readAll, so a 100 MB Bitmap against the
        // 64 MiB limit is never copied into memory.
        if (s->size() > maxBytes)
            return fail(name, "stream of " + std::to_string(s->size()) + " bytes is too large");
        out = s->readAll();
        return true;
    }

    template <class T>
    bool take(std::string_view name, Decoded<T>&& decoded, T& out) {
        if (!decoded.ok()) return fail(name, decoded.error);
        out = std::move(decoded.value);
        return true;
    }

    int32_t version_ = 0;
};

}  // namespace

LoadedSkin readSkin(const platform::Storage& root) {
    auto skin = std::make_unique<Skin>();
    Reader reader(root);
    // On failure the partly filled Skin is dropped with the unique_ptr, so nothing half-read
    // reaches the caller.
    if (!visitSkin(*skin, reader)) return {nullptr, reader.error()};
    return {std::move(skin), {}};
}

LoadedSkin loadSkin(const std::string& path) {
    auto file = platform::CompoundFile::openRead(path);
    if (!file) return {nullptr, path + ": " + file.error().message};
    LoadedSkin loaded = readSkin(file->root());
    file->close();
    if (!loaded.ok()) loaded.error = path + ": " + loaded.error;
    return loaded;
}

SkinStatus loadSkinInto(const std::string& path, Skin& current) {
    LoadedSkin loaded = loadSkin(path);
    if (!loaded.ok()) return SkinStatus::failure(std::move(loaded.error));
    // Reached only when the whole file loaded, so a failure leaves current untouched.
    current = std::move(*loaded.skin);
    return {};
}

}  // namespace j4::panel::skin
