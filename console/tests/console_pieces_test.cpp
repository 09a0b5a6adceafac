// The console's small parts: its command line, the status line and the scratch folder.

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>
#include <algorithm>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "console/headless/console_command_line.h"
#include "console/headless/status_line.h"
#include "console/temp_data_folder.h"
#include "testing/private_folders.h"

namespace j4::console {
namespace {

namespace fs = std::filesystem;

// Each row gives the arguments, whether parsing succeeds and, when it does, the expected show
// path, Art-Net flag, interface address, and sACN and OLA flags, the last two false by default.
TEST(ConsoleCommandLine, Parses) {
    struct Row {
        std::vector<std::string_view> args;
        bool ok;
        std::string show;
        bool artnet;
        std::string address;
        bool sacn = false;
        bool ola = false;
    };
    // After "--" an argument that looks like an option is taken as the show path; two show paths,
    // an --interface without its value and an unknown option are each rejected.
    const Row rows[] = {
        {{"--headless"}, true, "", false, ""},
        {{"--headless", "a.j4"}, true, "a.j4", false, ""},
        {{"a.j4", "--headless", "--artnet", "--interface", "127.0.0.2"},
         true,
         "a.j4",
         true,
         "127.0.0.2"},
        {{"--headless", "--", "--odd.j4"}, true, "--odd.j4", false, ""},
        {{"--headless", "--sacn"}, true, "", false, "", true, false},
        {{"--ola", "--sacn", "--artnet"}, true, "", true, "", true, true},
        {{"a.j4"}, true, "a.j4", false, ""},  // with windows
        {{"--headless", "a.j4", "b.j4"}, false, "", false, ""},
        {{"--headless", "--interface"}, false, "", false, ""},
        {{"--headless", "--frobnicate"}, false, "", false, ""},
    };
    for (const Row& r : rows) {
        const auto parsed = parseConsoleCommandLine(r.args);
        // The last argument labels a failing row.
        ASSERT_EQ(parsed.line.has_value(), r.ok) << (r.args.empty() ? "" : r.args.back());
        if (!r.ok) {
            // A rejected command line must always say why.
            EXPECT_FALSE(parsed.error.empty());
            continue;
        }
        EXPECT_EQ(parsed.line->showPath, r.show);
        // Headless is expected exactly when "--headless" is among the arguments, so "a.j4" alone
        // parses with headless off.
        EXPECT_EQ(parsed.line->headless,
                  std::find(r.args.begin(), r.args.end(), "--headless") != r.args.end());
        EXPECT_EQ(parsed.line->artnet, r.artnet);
        EXPECT_EQ(parsed.line->interfaceAddress, r.address);
        EXPECT_EQ(parsed.line->sacn, r.sacn);
        EXPECT_EQ(parsed.line->ola, r.ola);
    }
    // "--help" on its own parses, with the help flag set.
    EXPECT_TRUE(parseConsoleCommandLine({"--help"}).line->help);
}

TEST(StatusLine, ShowsClockAndCurrentEvents) {
    ConsoleStatus s;
    s.clockRead = true;
    s.clock = {62'500, common::ClockMode::Timecode, common::ClockState::Recording,
               common::TimecodeStatus::LostFreeRunning};
    // The four current event numbers are printed in order at the end of the line.
    s.currentEvents = {3, 0, 12, 1};
    // 62,500 ms is 1 min 2 s plus 0.5 s, and the expected 15 frames for that half second match 30
    // frames per second.
    EXPECT_EQ(statusLineText(s),
              "00:01:02:15  Timecode  recording  timecode lost, running free  events 3 0 12 1");
    // The software clock's status field is 1 in Internal mode: no timecode is meant.
    s.clock = {62'500, common::ClockMode::Internal, common::ClockState::Playing,
               common::TimecodeStatus::Receiving};
    EXPECT_EQ(statusLineText(s), "00:01:02:15  Internal  playing  timecode -  events 3 0 12 1");
    s.clockRead = false;
    // Without a clock reading the time shows as dashes and one word replaces mode, state and
    // timecode; the events are still shown.
    EXPECT_EQ(statusLineText(s), "--:--:--:--  clock unavailable  events 3 0 12 1");
}

class ScratchFolder : public ::testing::Test {
  protected:
    // Each test gets an empty runtime folder of its own, and XDG_RUNTIME_DIR points at it so
    // TempDataFolder::location resolves inside it.
    void SetUp() override {
        run = j4::testing::usePrivateFolders() + "/scratch-run";
        fs::remove_all(run);
        fs::create_directories(run);
        ::setenv("XDG_RUNTIME_DIR", run.c_str(), 1);
    }
    void TearDown() override {
        ::setenv("XDG_RUNTIME_DIR", (j4::testing::usePrivateFolders() + "/run").c_str(), 1);
    }
    std::string run;
};

TEST_F(ScratchFolder, EmptiedAtStartRemovedAtExit) {
    const std::string folder = TempDataFolder::location();
    fs::create_directories(folder + "/keep");
    // A stale file left in the folder, which prepare must delete.
    std::ofstream(folder + "/BAC1.tmp") << "old picture";
    TempDataFolder scratch;
    ASSERT_TRUE(scratch.prepare());
    EXPECT_EQ(scratch.path(), folder);
    EXPECT_FALSE(fs::exists(folder + "/BAC1.tmp"));
    EXPECT_TRUE(fs::is_directory(folder + "/keep"));  // sub-folders are left
    // The prepared folder is open to its owner only.
    EXPECT_EQ(fs::status(folder).permissions() & fs::perms::all, fs::perms::owner_all);

    // The sub-folder is empty, so fs::remove deletes it; remove must then cope with a folder that
    // still holds a file.
    fs::remove(folder + "/keep");
    std::ofstream(folder + "/BAC2.tmp") << "new picture";
    scratch.remove();
    EXPECT_FALSE(fs::exists(folder));
}

TEST_F(ScratchFolder, ALinkInItsPlaceIsRefusedAndNotFollowed) {
    const std::string elsewhere = run + "/elsewhere";
    fs::create_directories(elsewhere);
    std::ofstream(elsewhere + "/precious") << "data";
    // A symbolic link stands where the scratch folder should be.
    fs::create_directory_symlink(elsewhere, TempDataFolder::location());
    TempDataFolder scratch;
    EXPECT_FALSE(scratch.prepare());
    // prepare did not empty the link's target.
    EXPECT_TRUE(fs::exists(elsewhere + "/precious"));
}

TEST_F(ScratchFolder, WithoutARuntimeFolderTheNameCarriesTheUser) {
    ::unsetenv("XDG_RUNTIME_DIR");
    ::setenv("TMPDIR", run.c_str(), 1);
    // With no runtime folder the location falls back to TMPDIR, and the effective user id in the
    // name keeps users apart.
    EXPECT_EQ(TempDataFolder::location(), run + "/Corvanta J4 Data-" + std::to_string(::geteuid()));
    ::unsetenv("TMPDIR");
}

}  // namespace
}  // namespace j4::console
