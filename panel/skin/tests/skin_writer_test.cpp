// The skin writer: the file it writes holds the whole tree under the names the panel
// reads (checked by our compound reader and by python3-olefile), each element encoded
// as the model holds it; a skin no reader would take back is refused without touching
// the file.

#include "panel/skin/skin_writer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <functional>

#include "panel/skin/region_block.h"
#include "panel/skin/skin_picture.h"
#include "panel/skin/tests/skin_fixture.h"
#include "platform/compound/compound_file.h"
#include "testing/child_process.h"
#include "testing/temp_folder.h"

namespace j4::panel::skin {
namespace {

using platform::CompoundFile;
using platform::EntryType;
using platform::Storage;

// Writes filled skins to a temporary file and reads them back three ways: through the
// compound-file reader, through an external Python reader and as raw bytes. streamAt walks a
// slash-separated path through nested storages and returns the stream's bytes. It returns an empty
// vector when any part is missing, so an absent stream shows up as a mismatch. countStreams counts
// the leaf streams under a storage. The refusal test keeps a copy of the first file written and
// compares the file to it after each failed write.
std::vector<uint8_t> streamAt(const Storage& root, const std::string& path) {
    Storage at = root;
    size_t start = 0;
    // Each slash ends one storage name and start moves past it; the text after the last slash
    // names the stream.
    for (size_t slash; (slash = path.find('/', start)) != std::string::npos; start = slash + 1) {
        auto next = at.openStorage(path.substr(start, slash - start));
        if (!next) return {};
        at = *next;
    }
    auto s = at.openStream(path.substr(start));
    return s ? s->readAll() : std::vector<uint8_t>{};
}

size_t countStreams(const Storage& storage) {
    size_t n = 0;
    for (const platform::EntryInfo& e : storage.children())
        n += e.type == EntryType::Storage ? countStreams(*storage.openStorage(e.name)) : 1;
    return n;
}

TEST(SkinWriter, WritesEveryElementUnderItsPath) {
    j4::testing::TempFolder folder;
    const std::string path = folder / "test.qsk";
    const Skin skin = testing::filledSkin(3);
    ASSERT_TRUE(writeSkin(skin, path).ok());

    auto file = CompoundFile::openRead(path);
    ASSERT_TRUE(file.ok());
    const Storage root = file->root();
    EXPECT_EQ(streamAt(root, "Version"), (std::vector<uint8_t>{0x01, 0x01, 0, 0}));

    // Two streams an image ("Bitmap", "Region"), one any other element, plus "Version".
    size_t expected = 1;
    for (const testing::SkinElement& e : testing::elementsOf(skin))
        expected += e.picture.isNull() ? 1 : 2;
    EXPECT_EQ(countStreams(root), expected);

    struct Case {
        std::string path;
        const SkinImage& image;
    };
    // Path numbers count from 1 and arrays from 0, so Row 3 is row[2] and Frame 10 is
    // indicator[9]. Levels go in steps of five percent, so Percent 100 is level[20] and Percent 55
    // is meter[11].
    const Case cases[] = {
        {"General/Non-Focus", skin.general.nonFocus},
        {"Random/Row/3/Unselected/Pressed", skin.random.row[2].unselected.pressed},
        {"Crossfaders/2/InActive/Level/Percent 100", skin.crossfaders[1].inactive.level[20]},
        {"Chasers/4/Active/Level/Level/Percent 55", skin.chasers[3].active.level.meter[11]},
        {"Chasers/1/InActive/Indicator/Frame 10", skin.chasers[0].inactive.indicator[9]},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        // Region and bitmap are decoded and compared with the model.
        const auto region = decodeRegion(streamAt(root, c.path + "/Region"));
        ASSERT_TRUE(region.ok()) << region.error;
        EXPECT_EQ(region.value.origin, c.image.origin);
        EXPECT_EQ(region.value.shape, c.image.shape);
        const auto picture = decodePicture(streamAt(root, c.path + "/Bitmap"));
        ASSERT_TRUE(picture.ok()) << picture.error;
        EXPECT_EQ(picture.value, c.image.picture);
    }
    // This check compares raw bytes, so the stream must hold exactly what encodePicture gives for
    // meter[10], which is Percent 50.
    EXPECT_EQ(streamAt(root, "Chasers/4/Active/Level/Level/Percent 50/Bitmap"),
              encodePicture(skin.chasers[3].active.level.meter[10].picture));
}

TEST(SkinWriter, IndependentReaderSeesTheTree) {
    // The test is skipped rather than failed when the Python module is missing, because the check
    // depends on that reader.
    if (j4::testing::runCommand({"/usr/bin/python3", "-c", "import olefile"}) != 0)
        GTEST_SKIP() << "python3-olefile is not installed";
    j4::testing::TempFolder folder;
    const std::string path = folder / "test.qsk";
    ASSERT_TRUE(writeSkin(testing::filledSkin(), path).ok());

    // The script prints four lines: the sorted top-level names, the Version bytes in hex, the byte
    // length of one sequence stream, and the first four bytes of one bitmap.
    const std::string script =
        "import olefile,sys\n"
        "f = olefile.OleFileIO(sys.argv[1])\n"
        "print(' '.join(sorted({e[0] for e in f.listdir(streams=True, storages=True)})))\n"
        "print(f.openstream('Version').read().hex())\n"
        "print(len(f.openstream('Sequences/48').read()))\n"
        "print(f.openstream('Chasers/4/InActive/Speed/Level/Percent 100/Bitmap').read()[:4])\n";
    std::ofstream(folder / "list.py") << script;
    std::string out;
    ASSERT_EQ(j4::testing::runCommand({"/usr/bin/python3", folder / "list.py", path}, &out), 0);
    // \x89PNG begins the PNG signature, so the bitmap stream holds PNG data.
    EXPECT_EQ(out,
              "Chasers Crossfaders General Grandmaster Pages Random Sequences Version\n"
              "01010000\n"
              "32\n"
              "b'\\x89PNG'\n");
}

TEST(SkinWriter, SkinNoReaderTakesIsRefusedAndTheOldFileStays) {
    j4::testing::TempFolder folder;
    const std::string path = folder / "test.qsk";
    ASSERT_TRUE(writeSkin(testing::filledSkin(1), path).ok());
    // The first file is read whole so that each refused write can be compared against it.
    std::ifstream before(path, std::ios::binary);
    const std::string old((std::istreambuf_iterator<char>(before)), {});

    // Each a skin no reader would take back.
    struct Case {
        const char* error;  // part of the message
        std::function<void(Skin&)> spoil;
    };
    // Each message is the element path followed by the reason. The spoiled values are a missing
    // picture, an oversized picture, a region width of 40000 and a text rectangle at 50000, both
    // beyond the coordinate range, and a font size that is not a number.
    const Case cases[] = {
        {"Random/Row/3/Selected/Hover: no picture",
         [](Skin& s) { s.random.row[2].selected.hover.picture = QImage(); }},
        {"General/Background: picture of 5000 x 2",
         [](Skin& s) {
             s.general.background.picture = QImage(5000, 2, QImage::Format_ARGB32_Premultiplied);
         }},
        {"Pages/3/Selected/Idle/Region: region rectangle",
         [](Skin& s) { s.pages.page[2].selected.idle.shape = QRegion(0, 0, 40000, 5); }},
        {"Sequences/Font: font size", [](Skin& s) { s.sequences.font.points = std::nan(""); }},
        {"Chasers/2/Active/Cues Display/Text Position",
         [](Skin& s) { s.chasers[1].active.cuesDisplay.textRect = QRect(50000, 0, 1, 1); }},
    };
    for (const Case& c : cases) {
        Skin skin = testing::filledSkin(2);
        c.spoil(skin);
        const SkinStatus st = writeSkin(skin, path);
        EXPECT_FALSE(st.ok());
        EXPECT_NE(st.error.find(c.error), std::string::npos) << st.error;

        // The file must still hold exactly the first skin's bytes, so a refused skin leaves no
        // trace in it.
        std::ifstream after(path, std::ios::binary);
        EXPECT_EQ(std::string((std::istreambuf_iterator<char>(after)), {}), old);
    }
}

}  // namespace
}  // namespace j4::panel::skin
