/*
 * Writes a Skin into a compound file by handing a Writer to visitSkin, the same walk the reader
 * uses, so names and order match. Each record is encoded, decoded back and written only when its
 * decoder accepts it. Images are checked for size and encoded as PNG before their storage is
 * created. The first failure ends the walk with the element's path, and writeSkin commits only
 * after the whole tree was written.
 */
#include "panel/skin/skin_writer.h"

#include <vector>

#include "panel/skin/region_block.h"
#include "panel/skin/skin_picture.h"
#include "panel/skin/skin_records.h"
#include "panel/skin/skin_tree.h"
#include "panel/skin/storage_cursor.h"

namespace j4::panel::skin {

namespace {

using platform::CompoundStatus;
using platform::CreateMode;
using platform::Storage;

class Writer : public StorageCursor {
  public:
    explicit Writer(Storage root) : StorageCursor(std::move(root)) {}

    bool version() { return stream("Version", encodeVersion()); }

    bool enter(std::string_view name) {
        return descend(here().createStorage(name, CreateMode::Replace), name);
    }

    bool image(std::string_view name, const SkinImage& image) {
        const QSize size = image.picture.size();
        // This is the same MAX_PICTURE_SIDE the decoder enforces, so a 5000 x 300 picture fails
        // here instead of producing a file that will not load.
        if (size.width() > MAX_PICTURE_SIDE || size.height() > MAX_PICTURE_SIDE)
            return fail(name, "picture of " + std::to_string(size.width()) + " x " +
                                  std::to_string(size.height()) + " pixels is too large");
        // Encoding happens before enter, so a picture that cannot be encoded leaves no storage
        // behind.
        const std::vector<uint8_t> png = encodePicture(image.picture);
        if (png.empty())
            return fail(name, image.picture.isNull() ? "no picture" : "picture not encodable");
        if (!enter(name)) return false;
        // The region block is decoded back before it is written; the Bitmap stream is already
        // written by then if the region is refused.
        const bool ok = stream("Bitmap", png) &&
                        checked("Region", encodeRegion(image.origin, image.shape), decodeRegion);
        // leave() pairs with the successful enter whether or not the streams were written.
        leave();
        return ok;
    }

    bool font(std::string_view name, const SkinFont& font) {
        return checked(name, encodeFont(font), decodeFont);
    }
    bool rect(std::string_view name, const QRect& rect) {
        return checked(name, encodeRect(rect), decodeRect);
    }
    bool slot(std::string_view name, const SequenceSlot& slot) {
        return checked(name, encodeSlot(slot), decodeSlot);
    }

  private:
    // Writes a record only when the reader would take it back, so a value out of range
    // (a font size that is not a number, a shape beyond the coordinate range) is refused
    // here, naming the element, instead of making a file no panel loads.
    template <class Decode>
    bool checked(std::string_view name, const std::vector<uint8_t>& bytes, Decode decode) {
        // The decoded value is discarded; only whether the reader would accept the bytes matters.
        if (auto back = decode(bytes); !back.ok()) return fail(name, back.error);
        return stream(name, bytes);
    }

    bool stream(std::string_view name, const std::vector<uint8_t>& bytes) {
        auto s = here().createStream(name, CreateMode::Replace);
        if (!s) return fail(name, s.error().message);
        if (CompoundStatus st = s->writeAll(bytes); !st) return fail(name, st.error().message);
        return true;
    }
};

}  // namespace

SkinStatus writeSkinTo(const Skin& skin, platform::Storage root) {
    Writer writer(std::move(root));
    if (!visitSkin(skin, writer)) return SkinStatus::failure(writer.error());
    return {};
}

SkinStatus writeSkin(const Skin& skin, const std::string& path) {
    auto file = platform::CompoundFile::create(path);
    if (!file) return SkinStatus::failure(path + ": " + file.error().message);
    // A failed tree returns before commit, so the file is never committed.
    if (SkinStatus st = writeSkinTo(skin, file->root()); !st.ok()) return st;
    if (CompoundStatus st = file->commit(); !st)
        return SkinStatus::failure(path + ": " + st.error().message);
    return {};
}

}  // namespace j4::panel::skin
