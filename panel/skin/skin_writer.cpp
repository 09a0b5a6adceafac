#include "panel/skin/skin_writer.h"

#include <vector>

#include "panel/skin/region_block.h"
#include "panel/skin/skin_path.h"
#include "panel/skin/skin_picture.h"
#include "panel/skin/skin_records.h"
#include "panel/skin/skin_tree.h"

namespace j4::panel::skin {

namespace {

using platform::CompoundStatus;
using platform::CreateMode;
using platform::Storage;

class Writer {
  public:
    explicit Writer(Storage root) { storages_.push_back(std::move(root)); }

    const std::string& error() const { return error_; }

    bool version() { return stream("Version", encodeVersion()); }

    bool enter(std::string_view name) {
        auto child = storages_.back().createStorage(name, CreateMode::Replace);
        if (!child) return fail(name, child.error().message);
        storages_.push_back(std::move(*child));
        path_.push(name);
        return true;
    }

    void leave() {
        storages_.pop_back();
        path_.pop();
    }

    bool image(std::string_view name, const SkinImage& image) {
        const std::vector<uint8_t> png = encodePicture(image.picture);
        if (png.empty())
            return fail(name, image.picture.isNull() ? "no picture" : "picture not encodable");
        if (!enter(name)) return false;
        const bool ok =
            stream("Bitmap", png) && stream("Region", encodeRegion(image.origin, image.shape));
        leave();
        return ok;
    }

    bool font(std::string_view name, const SkinFont& font) {
        return stream(name, encodeFont(font));
    }
    bool rect(std::string_view name, const QRect& rect) { return stream(name, encodeRect(rect)); }
    bool slot(std::string_view name, const SequenceSlot& slot) {
        return stream(name, encodeSlot(slot));
    }

  private:
    bool stream(std::string_view name, const std::vector<uint8_t>& bytes) {
        auto s = storages_.back().createStream(name, CreateMode::Replace);
        if (!s) return fail(name, s.error().message);
        if (CompoundStatus st = s->writeAll(bytes); !st) return fail(name, st.error().message);
        return true;
    }

    bool fail(std::string_view name, const std::string& why) {
        error_ = path_.with(name) + ": " + why;
        return false;
    }

    std::vector<Storage> storages_;
    ElementPath path_;
    std::string error_;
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
    if (SkinStatus st = writeSkinTo(skin, file->root()); !st.ok()) return st;
    if (CompoundStatus st = file->commit(); !st)
        return SkinStatus::failure(path + ": " + st.error().message);
    return {};
}

}  // namespace j4::panel::skin
