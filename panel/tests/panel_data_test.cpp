// The panel data in the exchange file: Sequences written from the engine read back
// identically (by us and by python3-olefile), damaged Sequences are skipped with a
// message while the rest load, and failures leave the engine and the file as they were.

#include "panel/data/panel_data_file.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <iomanip>
#include <sstream>

#include "common/byte_writer.h"
#include "panel/data/sequence_record.h"
#include "panel/tests/recording_port.h"
#include "platform/compound/compound_file.h"
#include "testing/temp_folder.h"

namespace j4::panel::data {
namespace {

using platform::CompoundFile;
using platform::CreateMode;

// Builds a picture from the bytes shown followed by 17 + extra filler bytes, so its size is 33 +
// extra. fakePng(11) is 44 bytes, the bitmap size the olefile listing expects. sample(2) carries
// fakePng(2) and loads back unchanged, while the three-byte notPng below is rejected.
std::vector<uint8_t> fakePng(size_t extra) {
    std::vector<uint8_t> png = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n',
                                0,    0,   0,   13,  'I',  'H',  'D',  'R'};
    // The cast keeps only the low eight bits of i * 7, so the filler always repeats one pattern
    // and only the length differs between seeds.
    for (size_t i = 0; i < 17 + extra; ++i) png.push_back(static_cast<uint8_t>(i * 7));
    return png;
}

// Runs a shell command and returns all it wrote to standard output. If the pipe cannot be opened
// it returns an empty string, which then fails the comparison instead of stopping the test
// process.
std::string run(const std::string& command) {
    std::string out;
    FILE* p = ::popen(command.c_str(), "r");
    if (!p) return out;
    char buffer[512];
    while (size_t n = std::fread(buffer, 1, sizeof buffer, p)) out.append(buffer, n);
    ::pclose(p);
    return out;
}

// Each test starts from a freshly created, committed compound file in its own temporary folder, so
// the save and load functions find an existing file unless a test removes it.
class PanelDataTest : public ::testing::Test {
  protected:
    void SetUp() override {
        auto file = CompoundFile::create(path);
        ASSERT_TRUE(file.ok());
        ASSERT_TRUE(file->commit().ok());
    }
    // Writes raw bytes as a Sequence's "Data" (and optionally "Bitmap") stream.
    void writeRaw(int page, int number, const std::vector<uint8_t>& data,
                  const std::vector<uint8_t>* bitmap = nullptr) {
        // Builds Extra Data/Quelvo/Page N/Sequence M one storage at a time. OpenIfExists lets
        // repeated calls share the same parents, and Replace overwrites a stream left by an
        // earlier write. M is the stored number, which the loader maps to row M % 4 and column M /
        // 4, so Sequence 47 is row 3, column 11.
        auto file = CompoundFile::openReadWrite(path);
        ASSERT_TRUE(file.ok());
        auto extra = file->root().createStorage("Extra Data", CreateMode::OpenIfExists);
        auto panel = extra->createStorage("Quelvo", CreateMode::OpenIfExists);
        auto p = panel->createStorage("Page " + std::to_string(page), CreateMode::OpenIfExists);
        auto s = p->createStorage("Sequence " + std::to_string(number), CreateMode::OpenIfExists);
        ASSERT_TRUE(s->createStream("Data", CreateMode::Replace)->writeAll(data).ok());
        if (bitmap) {
            ASSERT_TRUE(s->createStream("Bitmap", CreateMode::Replace)->writeAll(*bitmap).ok());
        }
        ASSERT_TRUE(file->commit().ok());
    }

    j4::testing::TempFolder folder;
    // Declared after folder because it is built from it, and members are initialised in
    // declaration order.
    std::string path = folder / "exchange.tmp";
    testing::RecordingPort console;
};

// Derives every field from remainders of seed, so different seeds cover different Cue counts,
// modes, chasers and saved-value sets. For seed 3 it gives Cues 30 to 33, level 8192 * 3 / 7
// (about 3510.857), speed 5, BPM lock and fade on, once off, mode 3, chaser 3, and four of the
// seven saved values; there is no name and no picture.
Sequence sample(int seed) {
    Sequence s;
    s.used = true;
    // The Cue count is seed % 5 + 1, so one to five Cues. Seed 4 gives five Cues, 40 to 44, which
    // fixes the name-length offset used in the damaged-data test.
    for (int i = 0; i <= seed % 5; ++i) s.cues.push_back(seed * 10 + i);
    s.level = 8192.0 * (seed % 7) / 7;
    s.speed = 2 + seed % 499;
    s.bpmLock = seed % 2;
    s.fade = seed % 3 == 0;
    s.once = seed % 4 == 1;
    // seed % 4 keeps the mode within 0..3; a stored mode of 4 is one of the damaged cases.
    s.mode = static_cast<ChaserMode>(seed % 4);
    s.chaser = seed % 4;
    s.saved = {seed % 2 == 0, seed % 3 != 0, true,         seed % 5 == 0,
               true,          seed % 2 == 1, seed % 4 == 3};
    // The non-ASCII characters check that names survive the file round trip unchanged.
    if (seed % 3 == 1) s.name = "Wäsche " + std::to_string(seed) + " ♫";
    if (seed % 4 == 2) s.picture = fakePng(seed);
    return s;
}

// Each sample is set up through the chaser controls and saveActiveChaser, checked against sample()
// inside the engine, then written with saveSequence. A second engine then loads the file and must
// match the first at every place, including places never saved.
TEST_F(PanelDataTest, SequencesWrittenFromTheEngineReadBackIdentically) {
    PanelEngine engine(
        console, [] { return 0u; }, 1);
    struct Place {
        int page, row, column;
    };
    const Place places[] = {{0, 0, 0}, {0, 3, 11}, {5, 1, 2}, {23, 2, 7}, {12, 0, 5}, {7, 3, 0}};
    int seed = 1;
    for (const Place& p : places) {
        const Sequence s = sample(seed++);
        {
            auto panel = engine.lock();
            panel.setActiveChaser(s.chaser);
            Chaser& c = panel.activeChaser();
            c.setCues(s.cues);
            c.setLevel(s.level);
            c.setSpeed(s.speed);
            // These calls are toggles, so each is made only when the chaser's state differs from
            // the sample.
            if (c.bpmLock() != s.bpmLock) c.toggleBpmLock();
            if (c.once() != s.once) c.toggleOnce();
            c.setFade(s.fade, false);
            c.setMode(s.mode);
            ASSERT_TRUE(
                panel.saveActiveChaser(p.page, p.row, p.column, s.saved, s.picture, s.name));
            EXPECT_EQ(*panel.sequences().at(p.page, p.row, p.column), s);
        }
        // The lock is released at the end of this statement, before the file is written.
        const Sequence copy = *engine.lock().sequences().at(p.page, p.row, p.column);
        const PanelDataResult saved = saveSequence(path, p.page, p.row, p.column, copy);
        ASSERT_TRUE(saved.ok) << saved.error;
    }
    ASSERT_TRUE(saveSubmasterCues(path, {3, 0, 12, 0}).ok);

    PanelEngine fresh(
        console, [] { return 0u; }, 1);
    // Gives a submaster a level before loading. The checks below expect every level back at 0,
    // with only the Cues taken from the file.
    fresh.lock().submasters().setLevel(1, 8192);
    const PanelDataResult loaded = loadPanelDataInto(path, fresh);
    ASSERT_TRUE(loaded.ok) << loaded.error;
    // Clean data produces no skip messages.
    EXPECT_TRUE(loaded.messages.empty());
    auto a = engine.lock();
    auto b = fresh.lock();
    for (int page = 0; page < SEQUENCE_PAGES; ++page)
        for (int row = 0; row < SEQUENCE_ROWS; ++row)
            for (int column = 0; column < SEQUENCE_COLUMNS; ++column)
                EXPECT_EQ(*b.sequences().at(page, row, column),
                          *a.sequences().at(page, row, column))
                    << page << "/" << row << "/" << column;
    // Loading marks a loaded place as changed; page 23, row 2, column 7 holds a saved sample.
    EXPECT_TRUE(b.sequences().takeChanged(23, 2, 7));
    const int32_t cues[] = {3, 0, 12, 0};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(b.submasters().cue(i), cues[i]);
        EXPECT_EQ(b.submasters().level(i), 0);
    }
}

// Compares the reader script's whole printed listing, so storage names, numbers, flag bits and
// stream sizes must all match exactly. Page 0, row 3, column 11 is stored as Sequence 47, and page
// 5, row 1, column 2 as Sequence 9, that is column * 4 + row.
TEST_F(PanelDataTest, Python3OlefileReadsTheStorage) {
    Sequence s = sample(3);  // chaser 3: bits 30 and 31
    s.name = "Wäsche";
    s.picture = fakePng(11);
    ASSERT_TRUE(saveSequence(path, 5, 1, 2, s).ok);
    Sequence empty;
    empty.used = true;
    empty.speed = 40;
    // A used Sequence with no saved values lists as flags 0x00000001, with no Cues, no name and no
    // bitmap.
    ASSERT_TRUE(saveSequence(path, 0, 3, 11, empty).ok);
    ASSERT_TRUE(saveSubmasterCues(path, {3, 0, 12, 0}).ok);

    std::ostringstream expected;
    const uint32_t f = flags::USED | flags::FADE | flags::BPM_LOCK | flags::SPEED_SAVED |
                       flags::ONCE_SAVED | flags::MODE_SAVED | flags::CHASER_SAVED |
                       flags::CHASER_BIT0 | flags::CHASER_BIT1;
    char flagsText[16];
    // The eight-digit lowercase form with its prefix needs 10 characters plus the terminator,
    // which fits in 16.
    std::snprintf(flagsText, sizeof flagsText, "0x%08x", f);
    // std::fixed with one decimal stays in effect once set, so seed 3's level prints as 3510.9.
    // The byte count streamed after it is an integer and is unaffected.
    expected
        << "Info 1\n"
        << "Page 0/Sequence 47 level=0.0 speed=40.0 mode=0 flags=0x00000001 cues= name= bitmap=0\n"
        << "Page 5/Sequence 9 level=" << std::fixed << std::setprecision(1) << s.level
        << " speed=5.0 mode=3 flags=" << flagsText
        << " cues=30,31,32,33 name=Wäsche bitmap=" << fakePng(11).size() << "\n"
        << "Submasters 3,0,12,0\n";
    // The path is single-quoted for the shell, and PANEL_READ_DATA_SCRIPT is joined to the
    // surrounding literals at compile time.
    EXPECT_EQ(run("/usr/bin/python3 " PANEL_READ_DATA_SCRIPT " '" + path + "'"), expected.str());
}

// Every damaged stream is sample(4)'s encoding with one field overwritten. By the offsets used
// here, level is a double at 0, speed a double at 8, mode at 16, flags at 20, the Cue count at 24
// and Cues from 28. With five Cues, the name length sits at 28 + 4 * 5 = 48.
TEST_F(PanelDataTest, DamagedSequencesAreSkippedWithAMessageAndTheRestLoad) {
    const std::vector<uint8_t> good = encodeSequence(sample(4));
    // Copies the good encoding and overwrites eight bytes (four in withInt below) in host byte
    // order.
    auto withDouble = [&](size_t offset, double v) {
        std::vector<uint8_t> b = good;
        std::memcpy(b.data() + offset, &v, 8);
        return b;
    };
    auto withInt = [&](size_t offset, uint32_t v) {
        std::vector<uint8_t> b = good;
        std::memcpy(b.data() + offset, &v, 4);
        return b;
    };
    const std::vector<uint8_t> notPng = {1, 2, 3};
    struct Row {
        const char* what;
        std::vector<uint8_t> data;
        bool badPicture;
        const char* says;
    };
    // Cutting the stream to 30 bytes ends it inside the Cue list, hence the Cue message.
    // 0xFFFFFFFF is negative when read as a signed count, and 100 000 000 Cues need far more bytes
    // than the stream holds.
    const Row rows[] = {
        {"ends early", std::vector<uint8_t>(good.begin(), good.begin() + 30), false, "Cue"},
        {"level not a number", withDouble(0, std::nan("")), false, "level"},
        {"level beyond full", withDouble(0, 9000), false, "level"},
        {"speed 0", withDouble(8, 0), false, "speed"},
        {"mode 4", withInt(16, 4), false, "mode"},
        {"unknown flag", withInt(20, 1u << 12), false, "flags"},
        {"negative Cue count", withInt(24, 0xFFFFFFFFu), false, "Cue count"},
        {"Cue count beyond the stream", withInt(24, 100'000'000), false, "Cue count"},
        {"Cue number out of range", withInt(28, 2'000'000), false, "Cue number"},
        {"name longer than the stream", withInt(28 + 4 * 5, 70), false, "name"},
        {"picture not a PNG file", good, true, "PNG"},
    };
    // The eleven damaged Sequences, numbered 0 to 10 on page 2, land at rows i % 4 and columns i /
    // 4.
    const int count = static_cast<int>(std::size(rows));
    for (int i = 0; i < count; ++i)
        writeRaw(2, i, rows[i].data, rows[i].badPicture ? &notPng : nullptr);
    // The good copy is Sequence 47, that is row 3, column 11, which is checked after the load.
    writeRaw(2, 47, good);

    PanelEngine engine(
        console, [] { return 0u; }, 1);
    // What the engine had is replaced by the file's (cleared) places.
    engine.lock().sequences().at(2, 0, 0)->used = true;
    // Place 2/0/0, marked used above, is Sequence 0, the truncated one. The loop's first check
    // therefore shows that a skipped place clears what the engine held there.
    const PanelDataResult r = loadPanelDataInto(path, engine);
    ASSERT_TRUE(r.ok) << r.error;
    // There must be exactly one message per damaged Sequence and none for the good one.
    ASSERT_EQ(r.messages.size(), static_cast<size_t>(count));
    for (int i = 0; i < count; ++i) {
        // The last message naming this Sequence is kept. If no message names it, m stays empty and
        // the check below fails with the row's description.
        const std::string named = "Page 2, Sequence " + std::to_string(i) + " was skipped";
        std::string m;
        for (const std::string& message : r.messages)
            if (message.find(named) != std::string::npos) m = message;
        EXPECT_NE(m.find(rows[i].says), std::string::npos) << rows[i].what << ": " << m;
        const int row = i % 4, column = i / 4;
        EXPECT_FALSE(engine.lock().sequences().at(2, row, column)->used) << rows[i].what;
    }
    EXPECT_EQ(*engine.lock().sequences().at(2, 3, 11), sample(4));
}

// Loading a file with no panel storages succeeds with default Sequences and zero submaster Cues.
// It also leaves the full structure in the file: 24 pages plus Submasters, and 48 Sequences per
// page numbered up to 47.
TEST_F(PanelDataTest, ANewFileGetsEveryStorageAndEmptySequences) {
    std::remove(path.c_str());
    ASSERT_TRUE(CompoundFile::create(path)->commit().ok());
    PanelData data;
    ASSERT_TRUE(loadPanelData(path, data).ok);
    for (const Sequence& s : data.sequences) EXPECT_EQ(s, Sequence{});
    EXPECT_EQ(data.submasterCues, (std::array<int32_t, 4>{}));
    auto file = CompoundFile::openRead(path);
    ASSERT_TRUE(file.ok());
    auto panel = file->root().openStorage("Extra Data")->openStorage("Quelvo");
    ASSERT_TRUE(panel.ok());
    EXPECT_EQ(panel->children().size(), 25u);  // 24 pages and "Submasters"
    EXPECT_EQ(panel->openStorage("Page 23")->children().size(), 48u);
    EXPECT_TRUE(panel->openStorage("Page 0")->contains("Sequence 47"));
}

// A missing file fails with an error text and leaves the engine's place 1/1/1 as it was.
TEST_F(PanelDataTest, FailuresLeaveTheEngineAndTheFileAsTheyWere) {
    PanelEngine engine(
        console, [] { return 0u; }, 1);
    engine.lock().sequences().at(1, 1, 1)->used = true;
    const PanelDataResult missing = loadPanelDataInto(folder / "absent.tmp", engine);
    EXPECT_FALSE(missing.ok);
    EXPECT_FALSE(missing.error.empty());
    EXPECT_TRUE(engine.lock().sequences().at(1, 1, 1)->used);

    // The console holds the file open: saving fails, the file keeps its content.
    ASSERT_TRUE(saveSequence(path, 0, 0, 0, sample(2)).ok);
    {
        // While this read-write handle is open, saving and clearing the same file both fail; the
        // handle closes at the end of the block.
        auto held = CompoundFile::openReadWrite(path);
        ASSERT_TRUE(held.ok());
        const PanelDataResult busy = saveSequence(path, 0, 0, 0, sample(5));
        EXPECT_FALSE(busy.ok);
        EXPECT_FALSE(clearSequenceInFile(path, 0, 0, 0).ok);
    }
    PanelData data;
    // What loads is still sample(2), the content written before the handle was held.
    ASSERT_TRUE(loadPanelData(path, data).ok);
    EXPECT_EQ(data.at(0, 0, 0), sample(2));
    // Rows run from 0 to 3, so row 4 is rejected.
    EXPECT_FALSE(saveSequence(path, 0, 4, 0, sample(2)).ok);  // no such place
}

// sample(2) carries a picture. Saving the same place without one must drop the old Bitmap stream,
// or the load would return the earlier picture.
TEST_F(PanelDataTest, SavingWithoutAPictureAndClearingRemoveTheOldElements) {
    ASSERT_TRUE(saveSequence(path, 4, 2, 3, sample(2)).ok);  // with a picture
    Sequence plain = sample(2);
    plain.picture.clear();
    ASSERT_TRUE(saveSequence(path, 4, 2, 3, plain).ok);
    PanelData data;
    ASSERT_TRUE(loadPanelData(path, data).ok);
    EXPECT_EQ(data.at(4, 2, 3), plain);

    ASSERT_TRUE(clearSequenceInFile(path, 4, 2, 3).ok);
    ASSERT_TRUE(loadPanelData(path, data).ok);
    EXPECT_EQ(data.at(4, 2, 3), Sequence{});

    // A short submaster stream sets the Cues it reaches; the rest stay 0.
    auto file = CompoundFile::openReadWrite(path);
    // Two 32-bit values make a submaster stream shorter than the four Cues it can hold.
    common::ByteWriter w;
    w.int32(44);
    w.int32(55);
    auto subs = file->root()
                    .openStorage("Extra Data")
                    ->openStorage("Quelvo")
                    ->createStorage("Submasters", CreateMode::OpenIfExists);
    ASSERT_TRUE(subs->createStream("Data", CreateMode::Replace)->writeAll(w.bytes()).ok());
    ASSERT_TRUE(file->commit().ok());
    // Releases the file before loadPanelData opens it again.
    file->close();
    ASSERT_TRUE(loadPanelData(path, data).ok);
    EXPECT_EQ(data.submasterCues, (std::array<int32_t, 4>{44, 55, 0, 0}));
}

}  // namespace
}  // namespace j4::panel::data
