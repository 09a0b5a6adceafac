// The skin reader: what the writer wrote reads back equal; a file with anything
// missing, the wrong version or a refused element is rejected with the element's path,
// and the caller's skin stays exactly as it was.

#include "panel/skin/skin_reader.h"

#include <gtest/gtest.h>

#include <functional>

#include "common/byte_writer.h"
#include "panel/skin/skin_picture.h"
#include "panel/skin/skin_writer.h"
#include "panel/skin/tests/skin_fixture.h"
#include "platform/compound/compound_file.h"
#include "testing/temp_folder.h"

namespace j4::panel::skin {
namespace {

using platform::CompoundFile;
using platform::CreateMode;
using platform::Storage;

// The storage holding `path`'s last component, and that component.
std::pair<Storage, std::string> parentOf(Storage root, const std::string& path) {
    // This opens each slash-separated component but the last as a nested storage. For
    // "General/Tap/Idle/Region" it returns the Idle storage and "Region". A path with no slash
    // returns the root and the whole path.
    size_t start = 0;
    for (size_t slash; (slash = path.find('/', start)) != std::string::npos; start = slash + 1)
        root = *root.openStorage(path.substr(start, slash - start));
    return {root, path.substr(start)};
}

// Replace overwrites an existing stream of that name, so the edit changes only these bytes.
void replaceStream(Storage root, const std::string& path, const std::vector<uint8_t>& bytes) {
    auto [parent, name] = parentOf(root, path);
    ASSERT_TRUE(parent.createStream(name, CreateMode::Replace)->writeAll(bytes).ok()) << path;
}

// This removes whatever sits at the path, whether a stream or a whole storage.
void removeElement(Storage root, const std::string& path) {
    auto [parent, name] = parentOf(root, path);
    ASSERT_TRUE(parent.remove(name).ok()) << path;
}

std::vector<uint8_t> ints(std::initializer_list<int32_t> values) {
    common::ByteWriter w;
    for (int32_t v : values) w.int32(v);
    return w.take();
}

class SkinReaderTest : public ::testing::Test {
  protected:
    // Every test starts from a seed-5 skin on disk, and each case rewrites that skin before its
    // edit.
    void SetUp() override { ASSERT_TRUE(writeSkin(testing::filledSkin(5), path).ok()); }

    // The file is opened read-write, edited, then committed, so loadSkin sees the edited file.
    void change(const std::function<void(Storage)>& edit) {
        auto file = CompoundFile::openReadWrite(path);
        ASSERT_TRUE(file.ok());
        edit(file->root());
        ASSERT_TRUE(file->commit().ok());
    }

    j4::testing::TempFolder folder;
    const std::string path = folder / "skin.qsk";
};

TEST_F(SkinReaderTest, WhatTheWriterWroteReadsBackEqual) {
    // One picture with colours, translucency and no straight edges in its alpha.
    Skin skin = testing::filledSkin(5);
    // Alpha is x * 50 + y, which differs at every pixel and is never 0 or 255 throughout.
    // Straight-to-premultiplied conversion and back is exercised at many levels.
    QImage varied(5, 3, QImage::Format_ARGB32);
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 5; ++x) varied.setPixel(x, y, qRgba(x * 60, y * 100, 200, x * 50 + y));
    skin.chasers[2].inactive.speed.meter[7].picture =
        varied.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    // The ellipse's 1180 x 700 bounds are what windowSize is expected to report afterwards.
    skin.general.background.shape = QRegion(QRect(0, 0, 1180, 700), QRegion::Ellipse);
    ASSERT_TRUE(writeSkin(skin, path).ok());

    LoadedSkin loaded = loadSkin(path);
    ASSERT_TRUE(loaded.ok()) << loaded.error;
    testing::expectSameSkin(skin, *loaded.skin);
    // The window size checked here matches the background shape's bounds set above.
    EXPECT_EQ(loaded.skin->windowSize(), QSize(1180, 700));
}

TEST_F(SkinReaderTest, DamagedSkinsAreRefusedNamingTheElement) {
    QImage wide(MAX_PICTURE_SIDE + 1, 1, QImage::Format_ARGB32);
    wide.fill(Qt::red);
    struct Case {
        const char* what;
        std::function<void(Storage)> edit;
        const char* error;  // part of the message
    };
    // Each error names the failing element's path before the reason. The font case writes a
    // float64 size, then colour 0, style 0 and a family length of -1.
    const Case cases[] = {
        {"version 256", [](Storage r) { replaceStream(r, "Version", ints({256})); },
         "Version: version 256"},
        {"version missing", [](Storage r) { removeElement(r, "Version"); }, "Version: missing"},
        {"version short",
         [](Storage r) {
             replaceStream(r, "Version", {1, 1});
         },
         "Version"},
        {"region of exactly 8 bytes",
         [](Storage r) {
             replaceStream(r, "General/Tap/Idle/Region", ints({3, 4}));
         },
         "General/Tap/Idle/Region: region of 8 bytes"},
        {"meter step 50 missing",
         [](Storage r) { removeElement(r, "Grandmaster/Level/Percent 50"); },
         "Grandmaster/Level/Percent 50: missing"},
        {"indicator frame missing",
         [](Storage r) { removeElement(r, "Chasers/3/InActive/Indicator/Frame 7"); },
         "Chasers/3/InActive/Indicator/Frame 7: missing"},
        {"last sequence button missing", [](Storage r) { removeElement(r, "Sequences/48"); },
         "Sequences/48: missing"},
        {"a whole part missing", [](Storage r) { removeElement(r, "Pages"); }, "Pages: missing"},
        {"a stream where a storage belongs",
         [](Storage r) {
             removeElement(r, "Random/Row");
             replaceStream(r, "Random/Row", {1});
         },
         "Random/Row: missing"},
        {"not a picture",
         [](Storage r) {
             replaceStream(r, "Pages/24/Selected/Hover/Bitmap", {'h', 'e', 'y'});
         },
         "Pages/24/Selected/Hover/Bitmap: not a picture"},
        {"picture too wide",
         [&](Storage r) { replaceStream(r, "General/Focus/Bitmap", encodePicture(wide)); },
         "General/Focus/Bitmap: picture of 4097 x 1"},
        {"huge rectangle count",
         [](Storage r) {
             replaceStream(r, "Random/None/Unselected/Idle/Region",
                           ints({0, 0, 32, 1, 0x7fffffff, 0, 0, 0, 0, 0}));
         },
         "Random/None/Unselected/Idle/Region: region count"},
        {"font family length negative",
         [](Storage r) {
             // The field order follows SkinFont's members: the size as float64, then the colour,
             // style and family length as int32.
             common::ByteWriter w;
             w.float64(10);
             for (int32_t v : {0, 0, -1}) w.int32(v);
             replaceStream(r, "Grandmaster/Level Label/Font", w.take());
         },
         "Grandmaster/Level Label/Font: family length -1"},
        {"text position short",
         [](Storage r) {
             replaceStream(r, "Crossfaders/2/Active/Level Label 2/Text Position", ints({1, 2, 3}));
         },
         "Crossfaders/2/Active/Level Label 2/Text Position"},
        {"record stream far too long",
         [](Storage r) {
             // MAX_RECORD_BYTES + 1 shows in the message as 65537, so a record stream's size is
             // checked before its contents.
             replaceStream(r, "Sequences/1", std::vector<uint8_t>(MAX_RECORD_BYTES + 1));
         },
         "Sequences/1: stream of 65537 bytes is too large"},
        // The first failure in reading order is the one reported.
        {"earliest failure wins",
         [](Storage r) {
             // Chasers is read after General, so only the General region's error is reported.
             removeElement(r, "Chasers");
             replaceStream(r, "General/Unlocked/Region", ints({0}));
         },
         "General/Unlocked/Region"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case rewrites a fresh skin first, so earlier edits never pile up.
        ASSERT_TRUE(writeSkin(testing::filledSkin(5), path).ok());
        change(c.edit);
        const LoadedSkin loaded = loadSkin(path);
        EXPECT_FALSE(loaded.ok());
        EXPECT_NE(loaded.error.find(c.error), std::string::npos) << loaded.error;
    }
}

// Only the last element read is removed, so nearly everything parses before the failure. The
// caller's skin must still equal seed 9.
TEST_F(SkinReaderTest, RejectedSkinLeavesTheCurrentOneUntouched) {
    Skin current = testing::filledSkin(9);
    // Everything up to the chasers reads (sequence rectangles and text positions too)
    // before the last element fails.
    change([](Storage r) { removeElement(r, "Chasers/4/InActive/Cues Display/Text Position"); });
    // Despite a mostly successful read, the failure must leave `current` element for element as it
    // was.
    EXPECT_FALSE(loadSkinInto(path, current).ok());
    testing::expectSameSkin(testing::filledSkin(9), current);

    // A file that can't be opened also leaves the caller's skin alone.
    EXPECT_FALSE(loadSkinInto(folder / "missing.qsk", current).ok());
    testing::expectSameSkin(testing::filledSkin(9), current);
}

TEST_F(SkinReaderTest, GoodSkinReplacesTheCurrentOne) {
    Skin current = testing::filledSkin(9);
    ASSERT_TRUE(loadSkinInto(path, current).ok());
    testing::expectSameSkin(testing::filledSkin(5), current);
}

// While a writer holds the file open for read-write, loading fails.
TEST_F(SkinReaderTest, SkinBeingWrittenIsNotRead) {
    auto writer = CompoundFile::openReadWrite(path);
    ASSERT_TRUE(writer.ok());
    const LoadedSkin loaded = loadSkin(path);
    EXPECT_FALSE(loaded.ok());
    // Readers share: two panels may read one skin at once.
    writer->close();
    auto other = CompoundFile::openRead(path);
    ASSERT_TRUE(other.ok());
    EXPECT_TRUE(loadSkin(path).ok());
}

}  // namespace
}  // namespace j4::panel::skin
