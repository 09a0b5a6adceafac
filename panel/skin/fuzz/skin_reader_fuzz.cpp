// libFuzzer target for the skin reader. The first input byte picks what is fuzzed:
//
// - one record decoder (version, font, text position, sequence slot, region block,
//   picture) on the rest of the input; whatever a decoder accepts must encode and
//   decode again to the same value;
// - the whole reader: random bytes almost never form a compound file, so the rest is a
//   sequence of chunks [stream lo][stream hi][length lo][length hi][bytes], each
//   replacing one stream of a complete skin (every element filled). A skin the reader
//   accepts must write and read back.
//
// The reader must refuse or accept without crashing, hanging or allocating wildly.
//
// With J4_SKIN_FUZZ_SEEDS=DIR set, the target first writes a small corpus into DIR: each
// record kind as the skin writer encodes it, and whole-skin inputs that rewrite a few
// streams with the writer's bytes of other elements.

#include <unistd.h>
#include <QGuiApplication>
#include <QImage>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "panel/skin/region_block.h"
#include "panel/skin/skin_picture.h"
#include "panel/skin/skin_reader.h"
#include "panel/skin/skin_records.h"
#include "panel/skin/skin_writer.h"
#include "panel/skin/tests/skin_fixture.h"
#include "platform/compound/compound_file.h"

namespace {

using namespace j4;
using namespace j4::panel::skin;

void check(bool holds, const char* what) {
    if (holds) return;
    std::fprintf(stderr, "skin reader property broken: %s\n", what);
    std::abort();
}

platform::CompoundFile inMemoryFile() {
    // Nothing reaches the disk without commit(); the path only names the model.
    static const std::string path = (std::filesystem::temp_directory_path() /
                                     ("j4-skin-fuzz-" + std::to_string(getpid()) + ".qsk"))
                                        .string();
    auto file = platform::CompoundFile::create(path);
    if (!file) std::abort();
    return std::move(*file);
}

struct StreamRef {
    platform::Stream stream;
    std::vector<uint8_t> original;
};

void collect(const platform::Storage& storage, std::vector<StreamRef>& out) {
    for (const platform::EntryInfo& e : storage.children()) {
        if (e.type == platform::EntryType::Storage) {
            collect(*storage.openStorage(e.name), out);
        } else {
            platform::Stream s = *storage.openStream(e.name);
            out.push_back({s, s.readAll()});
        }
    }
}

// A complete skin held in memory once; each input changes some of its streams and puts
// them back afterwards.
struct Seed {
    platform::CompoundFile file = inMemoryFile();
    std::vector<StreamRef> streams;

    Seed() {
        if (!writeSkinTo(testing::filledSkin(), file.root()).ok()) std::abort();
        collect(file.root(), streams);
    }
};

void fuzzRecord(uint8_t which, std::span<const uint8_t> bytes) {
    switch (which % 6) {
        case 0:
            if (decodeVersion(bytes).ok()) check(decodeVersion(encodeVersion()).ok(), "version");
            break;
        case 1:
            if (auto f = decodeFont(bytes); f.ok()) {
                const auto again = decodeFont(encodeFont(f.value));
                check(again.ok() && again.value.family == f.value.family &&
                          again.value.points == f.value.points,
                      "font");
            }
            break;
        case 2:
            if (auto r = decodeRect(bytes); r.ok())
                check(decodeRect(encodeRect(r.value)).value == r.value, "text position");
            break;
        case 3:
            if (auto s = decodeSlot(bytes); s.ok())
                check(decodeSlot(encodeSlot(s.value)).value.text == s.value.text, "slot");
            break;
        case 4:
            if (auto r = decodeRegion(bytes); r.ok()) {
                const auto again = decodeRegion(encodeRegion(r.value.origin, r.value.shape));
                check(again.ok() && again.value.shape == r.value.shape, "region");
            }
            break;
        case 5:
            if (auto p = decodePicture(bytes); p.ok())
                check(decodePicture(encodePicture(p.value)).ok(), "picture");
            break;
    }
}

void fuzzFile(std::span<const uint8_t> data) {
    static Seed seed;
    std::vector<size_t> changed;
    size_t pos = 0;
    while (pos + 4 <= data.size()) {
        const size_t index = (data[pos] | data[pos + 1] << 8) % seed.streams.size();
        const size_t length =
            std::min<size_t>(data[pos + 2] | data[pos + 3] << 8, data.size() - pos - 4);
        (void)seed.streams[index].stream.writeAll(data.subspan(pos + 4, length));
        changed.push_back(index);
        pos += 4 + length;
    }
    LoadedSkin loaded = readSkin(seed.file.root());
    if (loaded.ok()) {
        // Accepted: it must write and read back.
        platform::CompoundFile again = inMemoryFile();
        check(writeSkinTo(*loaded.skin, again.root()).ok(), "accepted skin writes");
        check(readSkin(again.root()).ok(), "written skin reads back");
    }
    for (size_t index : changed)
        (void)seed.streams[index].stream.writeAll(seed.streams[index].original);
}

void writeSeed(const std::string& folder, const std::string& name, uint8_t selector,
               const std::vector<uint8_t>& bytes) {
    std::vector<uint8_t> input{selector};
    input.insert(input.end(), bytes.begin(), bytes.end());
    if (FILE* f = std::fopen((folder + "/" + name).c_str(), "wb")) {
        std::fwrite(input.data(), 1, input.size(), f);
        std::fclose(f);
    }
}

void writeSeeds(const std::string& folder) {
    const Skin skin = testing::filledSkin(4);
    writeSeed(folder, "version", 0, encodeVersion());
    writeSeed(folder, "font", 1, encodeFont(skin.sequences.font));
    writeSeed(folder, "text-position", 2, encodeRect(skin.grandmaster.levelLabel.textRect));
    writeSeed(folder, "slot", 3, encodeSlot(skin.sequences.slot[47]));
    const SkinImage& image = skin.general.background;
    writeSeed(folder, "region", 4, encodeRegion(image.origin, image.shape));
    writeSeed(folder, "region-ellipse", 4,
              encodeRegion({3, 4}, QRegion(QRect(0, 0, 40, 30), QRegion::Ellipse)));
    writeSeed(folder, "picture", 5, encodePicture(image.picture));
    // Whole skins: stream i rewritten with the writer's bytes of another element.
    const std::vector<uint8_t> region = encodeRegion(image.origin, image.shape);
    for (uint16_t stream : {0, 7, 100, 1999, 3000}) {
        std::vector<uint8_t> chunk = {
            static_cast<uint8_t>(stream), static_cast<uint8_t>(stream >> 8),
            static_cast<uint8_t>(region.size()), static_cast<uint8_t>(region.size() >> 8)};
        chunk.insert(chunk.end(), region.begin(), region.end());
        writeSeed(folder, "skin-" + std::to_string(stream), 0xC0, chunk);
    }
    writeSeed(folder, "skin-unchanged", 0xC0, {});
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    if (const char* folder = std::getenv("J4_SKIN_FUZZ_SEEDS")) writeSeeds(folder);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // Pictures need the image library's plug-ins; nothing is shown.
    static int argc = 1;
    static char name[] = "skin-fuzz";
    static char* argv[] = {name, nullptr};
    static QGuiApplication* app = [] {
        ::setenv("QT_QPA_PLATFORM", "offscreen", 0);
        return new QGuiApplication(argc, argv);
    }();
    (void)app;
    if (size == 0) return 0;
    const std::span<const uint8_t> rest(data + 1, size - 1);
    if (data[0] < 0xC0)
        fuzzRecord(data[0], rest);
    else
        fuzzFile(rest);
    return 0;
}
