// What j4ctl makes of its command line.

#include "tools/j4ctl/command_line.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "tools/j4ctl/time_entry.h"

namespace j4::automation {
namespace {

ParsedCommandLine parse(const std::string& line) {
    std::istringstream in(line);
    // parseCommandLine takes views, and they point into `words`. The vector is static so the
    // strings outlive the call, and it is cleared before each new line is split. Splitting on
    // whitespace means a path with spaces cannot be tested here.
    static std::vector<std::string> words;  // keeps the views valid
    words.clear();
    for (std::string w; in >> w;) words.push_back(w);
    return parseCommandLine(std::vector<std::string_view>(words.begin(), words.end()));
}

// Indexes typed from 1 are sent from 0 (submaster 24 gives 23). Percentages scale to 8192, so 50%
// gives 4096 and 1% gives 82. Times read from the end at 30 frames a second: "00:01:30:15" is 90 s
// plus 15 frames, 90000 + 500 = 90500 ms, and "1:00:00" is one minute, 60000 ms. A missing play
// time or "now" gives -1, as does automate's missing or "none" end time.
TEST(CommandLine, EveryCommandBecomesItsQueueCommand) {
    struct Case {
        const char* line;
        int32_t code, a1, a2;
    } cases[] = {
        {"submaster 1 8192", 1, 0, 8192},
        {"submaster 24 50%", 1, 23, 4096},
        {"preset 24", 2, 23, 0},
        {"grandmaster 0", 3, 0, 0},
        {"grandmaster 100%", 3, 8192, 0},
        {"x 1 4112", 4, 0, 4112},
        {"y 4 1%", 5, 3, 82},
        {"submaster-cue 3 1000000", 6, 2, 1000000},
        {"x-cue 2 0", 7, 1, 0},
        {"y-cue 3 17", 8, 2, 17},
        {"mode internal", 9, 0, 0},
        {"mode timecode", 9, 1, 0},
        {"mode step", 9, 2, 0},
        {"play", 10, -1, 0},
        {"play now", 10, -1, 0},
        {"play 00:01:30:15", 10, 90'500, 0},
        {"play 1:00:00", 10, 60'000, 0},
        {"stop", 11, 0, 0},
        {"record 23:59:59:29", 12, 86'399'967, 0},
        {"automate 00:01:00:00", 13, 60'000, -1},
        {"automate 0:1:0:0 none", 13, 60'000, -1},
        {"automate 10:00 1:00:00", 13, 10'000, 60'000},
        {"aux 4 8192", 15, 3, 8192},
        {"aux-cue 1 5", 16, 0, 5},
        {"--timeout 50 stop", 11, 0, 0},
    };
    // Each assertion carries the line, so a failure names the case that broke.
    for (const Case& c : cases) {
        const ParsedCommandLine p = parse(c.line);
        ASSERT_TRUE(p.invocation) << c.line << ": " << p.error;
        EXPECT_EQ(p.invocation->action, Invocation::Action::Post) << c.line;
        EXPECT_EQ(p.invocation->code, c.code) << c.line;
        EXPECT_EQ(p.invocation->argument1, c.a1) << c.line;
        EXPECT_EQ(p.invocation->argument2, c.a2) << c.line;
    }
}

// The cases cover indexes and levels outside their ranges, wrong argument counts, unknown words,
// and options that do not fit the command. The sync options are refused for status, and the two
// are refused together. The block name must start with a slash.
TEST(CommandLine, MistakesAreReportedNotSent) {
    const char* lines[] = {
        "",
        "dance",
        "submaster 0 10",
        "submaster 25 10",
        "submaster 1 8193",
        "submaster 1 101%",
        "submaster 1 -1",
        "submaster 1",
        "submaster 1 2 3",
        "preset 0",
        "x 5 0",
        "submaster-cue 1 -3",
        "submaster-cue 1 cue",
        "mode fast",
        "play 1:2:3:4:5x",
        "play later",
        "stop now",
        "automate",
        "status now",
        "stop --watch",
        "--timeout -5 stop",
        "--timeout",
        "--block noslash status",
        "--frobnicate stop",
        "--interval 5 status",
        "--no-sync status",
        "--sync-timeout 10 status",
        "--no-sync --sync-timeout 10 stop",
        "--sync-timeout -1 stop",
        "--sync-timeout",
    };
    for (const char* line : lines) {
        const ParsedCommandLine p = parse(line);
        EXPECT_FALSE(p.invocation) << line;
        EXPECT_FALSE(p.error.empty()) << line;
    }
}

TEST(CommandLine, OptionsStatusAndHelp) {
    // Global options come before the command, and status options follow it.
    auto p = parse("--block /j4auto-x --wait 2000 status --watch --interval 250");
    ASSERT_TRUE(p.invocation) << p.error;
    EXPECT_EQ(p.invocation->action, Invocation::Action::Status);
    EXPECT_TRUE(p.invocation->watch);
    EXPECT_EQ(p.invocation->intervalMs, 250);
    EXPECT_EQ(p.invocation->blockName, "/j4auto-x");
    EXPECT_EQ(p.invocation->waitForConsoleMs, 2000);

    // --help after a command still gives Help, not the command.
    p = parse("stop --help");
    ASSERT_TRUE(p.invocation);
    EXPECT_EQ(p.invocation->action, Invocation::Action::Help);
    EXPECT_NE(usageText().find("Exit status"), std::string::npos);

    // Commands wait for their execution unless told not to.
    struct SyncCase {
        const char* line;
        bool sync;
        int timeoutMs;
    } syncCases[] = {
        {"stop", true, DEFAULT_SYNC_TIMEOUT_MS},
        {"--sync-timeout 50 stop", true, 50},
        {"--sync-timeout 0 stop", true, 0},
        {"--no-sync stop", false, DEFAULT_SYNC_TIMEOUT_MS},
    };
    for (const SyncCase& c : syncCases) {
        p = parse(c.line);
        ASSERT_TRUE(p.invocation) << c.line << ": " << p.error;
        EXPECT_EQ(p.invocation->sync, c.sync) << c.line;
        EXPECT_EQ(p.invocation->syncTimeoutMs, c.timeoutMs) << c.line;
    }

    // "--" lets a show path start with dashes.
    p = parse("load -- --odd.j4");
    ASSERT_TRUE(p.invocation) << p.error;
    EXPECT_EQ(p.invocation->path, "--odd.j4");
    // A 256-character name is refused by the parser itself, before main makes the path absolute.
    EXPECT_FALSE(parse("load " + std::string(256, 'a')).invocation);
}

// --help gives every command the parser knows a line with a description, and lists no
// command the parser does not know.
TEST(CommandLine, HelpDescribesEveryCommand) {
    const std::string help = usageText();
    ASSERT_FALSE(help.empty());
    EXPECT_EQ(help.back(), '\n');
    const size_t from = help.find("Commands:\n");
    ASSERT_NE(from, std::string::npos);
    const size_t to = help.find("\n\n", from);
    // Skips the 10 characters of "Commands:\n" and keeps the text up to the first blank line,
    // which ends the list.
    std::istringstream listed(help.substr(from + 10, to - from - 10));
    std::vector<std::string> listedNames;
    for (std::string line; std::getline(listed, line);) {
        // "  NAME [ARGUMENTS]  description"
        ASSERT_TRUE(line.starts_with("  ") && line.size() > 2 && line[2] != ' ') << line;
        const size_t gap = line.find("  ", 2);
        ASSERT_NE(gap, std::string::npos) << line;
        const size_t description = line.find_first_not_of(' ', gap);
        EXPECT_NE(description, std::string::npos) << line << ": no description";
        // The listed name is the first word of the line, so "submaster N LEVEL" counts as
        // "submaster".
        listedNames.push_back(line.substr(2, line.find(' ', 2) - 2));
    }
    std::vector<std::string> known;
    for (const std::string_view name : commandNames()) {
        known.emplace_back(name);
        // A bare name may still fail for missing arguments. It must not fail as an unknown
        // command, which shows that the parser knows every listed name.
        const ParsedCommandLine p = parse(std::string(name));
        EXPECT_EQ(p.error.find("unknown command"), std::string::npos) << name;
    }
    EXPECT_EQ(listedNames, known);
    EXPECT_EQ(known.size(), 17u);  // 16 queue commands and status
}

// The last field is frames and each field before it is the next larger unit. So "5" is 5 frames,
// "1:2" is 1 s and 2 frames, and "1.30.15" is 90 s and 15 frames. "123" splits as 1 s and 23
// frames, and "99:99:99:99" is held at 86399 s and 29 frames.
TEST(TimeEntry, ReadFromTheEnd) {
    struct Case {
        const char* text;
        int32_t seconds, frames;
    } cases[] = {
        {"5", 0, 5},
        {"1:02:03:04", 3723, 4},
        {"123", 1, 23},
        {"00:01:30:15", 90, 15},
        {"99:99:99:99", 86399, 29},
        {"1.30.15", 90, 15},
        {"::5", 0, 5},
        {"1:2", 1, 2},
    };
    for (const Case& c : cases) {
        const auto t = parseTimeEntry(c.text);
        ASSERT_TRUE(t) << c.text;
        EXPECT_EQ(t->seconds, c.seconds) << c.text;
        EXPECT_EQ(t->frames, c.frames) << c.text;
    }
    EXPECT_FALSE(parseTimeEntry(""));
}

}  // namespace
}  // namespace j4::automation
