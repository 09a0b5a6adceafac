/*
 * Tests the show file end to end through ShowHarness: a rich show is saved as a compound file in a
 * temporary folder for each test, then reopened, or altered stream by stream with mutate and
 * putStream, and compared either as a map of stream paths to bytes or through the stores, engine
 * and mixer. Failures come from real conditions: a folder that does not exist, a file-size limit
 * in a forked child, and a child killed with SIGKILL in the middle of saving. Every refused or
 * failed open must leave the target harness holding the empty show that expectEmptyShow checks.
 */
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <random>

#include "common/byte_writer.h"
#include "show/file/show_layout.h"
#include "show/file/tests/bad_show_cases.h"
#include "console/tests/show_harness.h"

namespace j4::show {
namespace {

namespace fs = std::filesystem;
using testing::ints;
using testing::mutate;
using testing::putStream;
using testing::ShowHarness;
using console::SaveResult;

// Each test gets its own folder under the system temp directory, named by process id and test
// name, so separate processes and tests never write to the same files.
class ShowFileTest : public ::testing::Test {
  protected:
    void SetUp() override {
        dir_ = fs::temp_directory_path() /
               ("j4-showfile-" + std::to_string(getpid()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // Clearing the folder first removes leftovers from an earlier run that died before
        // TearDown could run.
        fs::remove_all(dir_);
        fs::create_directories(dir_);
    }
    void TearDown() override { fs::remove_all(dir_); }
    std::string file(const std::string& name) const { return (dir_ / name).string(); }

    fs::path dir_;
};

// Every stream of a file by path, with its bytes.
using StreamMap = std::map<std::string, std::vector<uint8_t>>;

// Walks a storage depth first. Each sub-storage is recorded as its path with a trailing slash and
// empty bytes, and each stream as its full contents. The trailing slash lets callers tell storages
// from streams by path.back().
void collect(const platform::Storage& storage, const std::string& prefix, StreamMap& out) {
    for (const platform::EntryInfo& e : storage.children()) {
        const std::string path = prefix + e.name;
        if (e.type == platform::EntryType::Storage) {
            out[path + "/"] = {};
            collect(*storage.openStorage(e.name), path + "/", out);
        } else {
            out[path] = storage.openStream(e.name)->readAll();
        }
    }
}

// A file that cannot be opened records a test failure and yields an empty map, so later
// comparisons fail instead of dereferencing a bad handle.
StreamMap streamsOf(const std::string& path) {
    auto f = platform::CompoundFile::openRead(path);
    EXPECT_TRUE(f.ok()) << path;
    StreamMap out;
    if (f) collect(f->root(), "", out);
    return out;
}

// The state a harness must be in after a refused open: no Devices or Cues, every event list
// holding exactly one Event, no path, the default title, and layer 0 on Cue 0.
void expectEmptyShow(ShowHarness& h) {
    EXPECT_EQ(h.devices.count(), 0);
    EXPECT_EQ(h.cues.count(), 0);
    for (int k = 0; k < common::EVENT_LIST_COUNT; ++k)
        EXPECT_EQ(h.engine.eventLists().list(k)->eventCount(), 1);
    EXPECT_EQ(h.document.path(), "");
    EXPECT_EQ(h.document.title(), "Untitled Show");
    EXPECT_EQ(h.engine.mixer().layerCueNumber(0), 0);
}

// Saves, reopens and saves again. Both files come from the same logical show, so they must be
// identical stream for stream, with no stream dropped or rewritten differently.
TEST_F(ShowFileTest, SaveOpenSaveKeepsEveryStreamAndTheLogicalShow) {
    ShowHarness original;
    testing::buildRichShow(original);
    ASSERT_TRUE(original.document.save(file("a.j4")).ok());
    EXPECT_FALSE(original.document.changed());
    // After a save the title is the file's name, not the full path passed in.
    EXPECT_EQ(original.document.title(), "a.j4");

    ShowHarness reopened;
    const ShowReadResult opened = reopened.document.open(file("a.j4"));
    ASSERT_TRUE(opened.ok()) << opened.reason;
    EXPECT_FALSE(reopened.document.changed());
    ASSERT_TRUE(reopened.document.save(file("b.j4")).ok());

    const StreamMap a = streamsOf(file("a.j4"));
    const StreamMap b = streamsOf(file("b.j4"));
    EXPECT_EQ(a, b);
    // Checking two known paths makes sure the equal maps are not simply both empty.
    EXPECT_TRUE(a.count("EventLists/0/Events"));
    EXPECT_TRUE(a.count("Cues/4/Data"));

    // Spot checks of the logical content after the round trip.
    EXPECT_EQ(reopened.devices.count(), 6);
    EXPECT_EQ(reopened.cues.count(), 5);
    const Cue* five = reopened.cues.find(5);
    ASSERT_EQ(five->effects().size(), 1u);
    EXPECT_EQ(five->effects()[0].settings, (EffectSettings{300, 40, -900, 1}));
    EXPECT_EQ(reopened.cues.find(1000000)->name(), "Cue 1000000 \xF0\x9F\x8E\xAD");
    const engine::EventList& main = *reopened.engine.eventLists().list(0);
    EXPECT_EQ(main.name(), "Main \xF0\x9D\x84\x9E");
    EXPECT_EQ(main.events(), original.engine.eventLists().list(0)->events());
    EXPECT_FALSE(reopened.engine.eventLists().list(2)->enabled());
    EXPECT_EQ(reopened.clock.timecodeOffset(), -1500);
    EXPECT_EQ(reopened.clock.lostTimecodeSwitch(), true);
    EXPECT_EQ(reopened.engine.mixer().preset(7), original.engine.mixer().preset(7));
    EXPECT_EQ(reopened.engine.mixer().layerCueNumber(23), 10);
    EXPECT_EQ(reopened.engine.mixer().dmxInputSettings(), (show::DmxInputSettings{17, 0x3F}));
}

// Uses Python's olefile package as an outside reader. The script prints each stream as a "path
// size" pair, and the test requires exactly the same streams and sizes that collect finds, with
// storages left out.
TEST_F(ShowFileTest, IndependentReaderSeesTheShowTree) {
    ShowHarness h;
    testing::buildRichShow(h);
    ASSERT_TRUE(h.document.save(file("show.j4")).ok());
    const std::string listing = file("olefile.txt");
    const std::string script =
        "import olefile,sys\n"
        "o=olefile.OleFileIO(sys.argv[1])\n"
        "for e in sorted(o.listdir(streams=True, storages=False)):\n"
        "  print('/'.join(e), o.get_size('/'.join(e)))\n";
    const std::string command =
        "/usr/bin/python3 -c \"" + script + "\" " + file("show.j4") + " > " + listing;
    // A nonzero exit from the shell command fails the test, and the message names the package it
    // needs.
    ASSERT_EQ(std::system(command.c_str()), 0) << "python3-olefile must be installed";
    std::map<std::string, size_t> seen;
    std::ifstream in(listing);
    std::string path;
    size_t size = 0;
    while (in >> path >> size) seen[path] = size;
    std::map<std::string, size_t> ours;
    for (const auto& [path, bytes] : streamsOf(file("show.j4")))
        if (path.back() != '/') ours[path] = bytes.size();
    EXPECT_EQ(seen, ours);
    EXPECT_EQ(seen["CorvantaJ4"], 4u);
    // (24 + 24 × 24) × 4 = 600 × 4 = 2400 bytes are expected, fixed here rather than taken from
    // constants.
    EXPECT_EQ(seen["Presets/Data"], (24u + 24u * 24u) * 4u);
    EXPECT_EQ(seen["Devices/Groups"], 0u);
}

// After a second save the .bak file must hold exactly the streams of the first save. The live file
// must differ from it because Cue 1 was renamed in between.
TEST_F(ShowFileTest, SavingOverAShowKeepsThePreviousAsBackup) {
    ShowHarness h;
    testing::buildRichShow(h);
    ASSERT_TRUE(h.document.save(file("show.j4")).ok());
    const StreamMap first = streamsOf(file("show.j4"));
    {
        // Cue edits are made under the engine's lock, as buildRichShow does.
        std::lock_guard guard(h.engine.lock());
        h.cues.find(1)->setName("renamed");
    }
    // The rename goes straight to the store, so the test marks the document changed itself before
    // saving.
    h.document.markChanged();
    ASSERT_TRUE(h.document.save(file("show.j4")).ok());
    EXPECT_EQ(streamsOf(file("show.j4.bak")), first);
    EXPECT_NE(streamsOf(file("show.j4")), first);
}

TEST_F(ShowFileTest, FailedSaveKeepsTheOldFileAndTheChangedMark) {
    ShowHarness h;
    testing::buildRichShow(h);
    ASSERT_TRUE(h.document.save(file("show.j4")).ok());
    const StreamMap saved = streamsOf(file("show.j4"));
    h.document.markChanged();

    // A save into a folder that does not exist must fail and keep the changed mark.
    const SaveResult missingFolder = h.document.save(file("no/such/folder/show.j4"));
    EXPECT_EQ(missingFolder.message, common::MSG_SHOW_SAVE_FAILED);
    EXPECT_TRUE(h.document.changed());

    // A full disk: the child may write only a few kilobytes.
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    // The child saves with RLIMIT_FSIZE at 4096 bytes, so writes beyond that fail. SIGXFSZ is
    // ignored so the write returns an error instead of killing the process. The child reports
    // through its exit code and leaves with _exit, which skips the test framework's teardown and
    // destructors in the copied process.
    if (child == 0) {
        signal(SIGXFSZ, SIG_IGN);
        rlimit limit{4096, 4096};
        setrlimit(RLIMIT_FSIZE, &limit);
        const SaveResult r = h.document.save(file("show.j4"));
        _exit(r.message == common::MSG_SHOW_SAVE_FAILED && h.document.changed() ? 0 : 1);
    }
    int status = 0;
    waitpid(child, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    // The parent then checks that the old file's streams are unchanged and that no file with .tmp
    // in its name is left in the folder.
    EXPECT_EQ(streamsOf(file("show.j4")), saved);
    for (const auto& entry : fs::directory_iterator(dir_))
        EXPECT_EQ(entry.path().filename().string().find(".tmp"), std::string::npos)
            << "temporary file left behind: " << entry.path();
}

TEST_F(ShowFileTest, VersionRules) {
    ShowHarness h;
    testing::buildRichShow(h);
    ASSERT_TRUE(h.document.save(file("show.j4")).ok());

    struct Case {
        const char* what;
        std::function<void(platform::Storage&)> change;
        int message;
    } cases[] = {
        {"version 123", [](platform::Storage& r) { putStream(r, "CorvantaJ4", ints({123})); },
         common::MSG_FILE_VERSION_INCOMPATIBLE},
        {"no version stream", [](platform::Storage& r) { (void)r.remove("CorvantaJ4"); },
         common::MSG_FILE_VERSION_INCOMPATIBLE},
        {"version 272", [](platform::Storage& r) { putStream(r, "CorvantaJ4", ints({272})); }, 0},
    };
    // Each case starts from a fresh copy of the saved show and opens it into a harness that
    // already holds the rich show, so a refused open must visibly clear it to empty.
    for (const auto& c : cases) {
        fs::copy_file(file("show.j4"), file("case.j4"), fs::copy_options::overwrite_existing);
        mutate(file("case.j4"), c.change);
        ShowHarness target;
        testing::buildRichShow(target);
        const ShowReadResult r = target.document.open(file("case.j4"));
        EXPECT_EQ(r.message, c.message) << c.what << ": " << r.reason;
        // Message 0 means the open succeeded; only refused versions are checked for the empty
        // show.
        if (c.message != 0) expectEmptyShow(target);
    }

    ShowHarness target;
    // A missing file and a file that is not a compound file both report an open failure, not a
    // version problem.
    EXPECT_EQ(target.document.open(file("missing.j4")).message, common::MSG_SHOW_OPEN_FAILED);
    std::ofstream(file("text.j4")) << "not a compound file";
    EXPECT_EQ(target.document.open(file("text.j4")).message, common::MSG_SHOW_OPEN_FAILED);
}

TEST_F(ShowFileTest, Version80EventsHaveNoStopFlagAndInputHasNoFlags) {
    ShowHarness h;
    ASSERT_TRUE(h.document.save(file("show.j4")).ok());
    // Rewrites a fresh save as version 80: list 0's Info, an Events stream of two records of six
    // ints each followed by a comment string, and an Input/Info stream holding a single int. The
    // open must read all of these with that version's layout.
    mutate(file("show.j4"), [](platform::Storage& root) {
        putStream(root, "CorvantaJ4", ints({80}));
        putStream(root, "EventLists/0/Info", [] {
            common::ByteWriter w = ints({2, 1});
            w.string("old");
            return w;
        }());
        // Two records of six ints and a comment.
        common::ByteWriter events = ints({0, 0, 0, 0, 0, 0});
        events.string("");
        // Second record: 5000, 1, 250, 750, 3, 0. The expectations below read it as time 5000,
        // splitFade set, fades of 250 and 750, Cue 3 and no stop.
        events.raw(ints({5000, 1, 250, 750, 3, 0}).bytes());
        events.string("from an old show");
        putStream(root, "EventLists/0/Events", events);
        putStream(root, "Input/Info", ints({12}));
    });
    ShowHarness target;
    const ShowReadResult r = target.document.open(file("show.j4"));
    ASSERT_TRUE(r.ok()) << r.reason;
    const auto events = target.engine.eventLists().list(0)->events();
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[1].time, 5000);
    EXPECT_TRUE(events[1].splitFade);
    EXPECT_FALSE(events[1].stop);
    EXPECT_EQ(events[1].fadeIn, 250);
    EXPECT_EQ(events[1].fadeOut, 750);
    EXPECT_EQ(events[1].cue, 3);
    EXPECT_EQ(events[1].comment, "from an old show");
    // Input/Info held only 12, and the second setting comes out as 1.
    EXPECT_EQ(target.engine.mixer().dmxInputSettings(), (show::DmxInputSettings{12, 1}));
}

TEST_F(ShowFileTest, BadInputIsRefusedWithAnEmptyShow) {
    ShowHarness h;
    testing::buildRichShow(h);
    ASSERT_TRUE(h.document.save(file("show.j4")).ok());

    for (const auto& c : testing::badShowCases()) {
        SCOPED_TRACE(c.what);
        fs::copy_file(file("show.j4"), file("case.j4"), fs::copy_options::overwrite_existing);
        mutate(file("case.j4"), c.change);
        ShowHarness target;
        // The target first opens the good show, so the refused open that follows has a whole show
        // to clear.
        ASSERT_TRUE(target.document.open(file("show.j4")).ok());
        const ShowReadResult r = target.document.open(file("case.j4"));
        EXPECT_EQ(r.message, common::MSG_SHOW_OPEN_FAILED) << r.reason;
        // Each bad case names text that its reason must contain.
        EXPECT_NE(r.reason.find(c.reasonHas), std::string::npos) << r.reason;
        expectEmptyShow(target);
    }
}

TEST_F(ShowFileTest, AKilledSaveLeavesAShowThatWasSaved) {
    // A child saves generation after generation (the generation is Cue 1's name); the
    // parent kills it at random moments. The show file must always open, to a
    // generation that was completely saved, and never one from the future.
    std::mt19937 rng(1234);
    // The newest generation found so far, across rounds; -1 until the first file is read.
    int lastSeen = -1;
    for (int round = 0; round < 12; ++round) {
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            ShowHarness h;
            testing::buildRichShow(h);
            // Each round's child starts at round × 1000: round 3 writes 3000, 3001, and so on. A
            // file holding a generation from this round can therefore be told apart from one left
            // by an earlier round.
            for (int generation = round * 1000;; ++generation) {
                {
                    std::lock_guard guard(h.engine.lock());
                    h.cues.find(1)->setName(std::to_string(generation));
                }
                // Exit code 3 marks a failed save. The parent then sees a normal exit and fails at
                // WIFSIGNALED.
                if (!h.document.save(file("show.j4")).ok()) _exit(3);
            }
        }
        // Waits 20 ms to just under 80 ms from a fixed seed, so kills land at random points that
        // repeat from run to run.
        usleep(20000 + rng() % 60000);
        kill(child, SIGKILL);
        int status = 0;
        waitpid(child, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the saving child stopped by itself";
        if (!fs::exists(file("show.j4"))) continue;  // killed before the first save finished
        ShowHarness reader;
        const ShowReadResult r = reader.document.open(file("show.j4"));
        ASSERT_TRUE(r.ok()) << "round " << round << ": " << r.reason;
        const int generation = std::stoi(reader.cues.find(1)->name());
        // Either this round completed a save, or the file still holds the last one.
        EXPECT_TRUE(generation == lastSeen || generation >= round * 1000) << generation;
        // Generations never go backwards from round to round.
        EXPECT_GE(generation, lastSeen);
        lastSeen = generation;
        // A backup, whenever one exists, must open as well.
        if (fs::exists(file("show.j4.bak"))) {
            ShowHarness backup;
            EXPECT_TRUE(backup.document.open(file("show.j4.bak")).ok());
        }
    }
    EXPECT_GE(lastSeen, 0);
}

// The driver hears an input base only from a show that is in place: the sink sees the
// new show installed, and after a refused base or a failed open it is left with the
// empty show's base, never with the refused one.
TEST_F(ShowFileTest, TheDriverGetsTheInputBaseOfTheInstalledShowOnly) {
    ShowHarness h;
    testing::buildRichShow(h);  // input base 17
    ASSERT_TRUE(h.document.save(file("show.j4")).ok());
    std::ofstream(file("text.j4")) << "not a show";

    // Each case gives the file to open, whether the sink refuses base 17, whether the open should
    // succeed, and the bases the sink should hear.
    struct Case {
        const char* file;
        bool refuse;
        bool opens;
        std::vector<int32_t> bases;  // what the driver was told, in order
    };
    const Case cases[] = {
        {"show.j4", false, true, {17}},
        {"show.j4", true, false, {17, 1}},
        {"text.j4", false, false, {1}},
    };
    for (const Case& c : cases) {
        ShowHarness target;
        std::vector<int32_t> told;
        std::vector<int> devicesWhenTold;
        target.document.setInputBaseSink([&](int32_t base) {
            told.push_back(base);
            // Records the Device count at each call, so the test can check that the Devices were
            // already installed when the base was sent.
            devicesWhenTold.push_back(target.devices.count());
            return !(c.refuse && base == 17);
        });
        EXPECT_EQ(target.document.open(file(c.file)).ok(), c.opens) << c.file;
        EXPECT_EQ(told, c.bases) << c.file << " refuse " << c.refuse;
        if (c.opens) {
            EXPECT_EQ(devicesWhenTold.front(), h.devices.count());
        } else {
            expectEmptyShow(target);
        }
    }
}

}  // namespace
}  // namespace j4::show
