/*
 * Checks where showRefusal sends the refusal. Each case builds a PATH holding only the named
 * dialog programs, says whether a display exists and whether the dialog call succeeds, then
 * compares what reached a temporary terminal file with the argv handed to runDialog.
 */
#include "installcheck/refusal.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>

#include <cstdlib>
#include <fstream>
#include <sstream>

#include "testing/temp_folder.h"

namespace j4::installcheck {
namespace {

std::string readAll(FILE* f) {
    // showRefusal leaves the position at the end of what it wrote, so reading must start over from
    // the beginning.
    std::rewind(f);
    std::string text;
    for (int c; (c = std::fgetc(f)) != EOF;) text += static_cast<char>(c);
    return text;
}

// A PATH holding only the dialog programs named, as empty executables.
class RefusalTest : public ::testing::Test {
  protected:
    // An unset PATH is saved as the empty string.
    void SetUp() override { oldPath_ = std::getenv("PATH") ? std::getenv("PATH") : ""; }
    void TearDown() override { ::setenv("PATH", oldPath_.c_str(), 1); }
    void pathWith(std::initializer_list<const char*> programs) {
        for (const char* p : programs) {
            const std::string file = folder_.path() + "/" + p;
            // The stream is a temporary, so the file is written and closed before chmod makes it
            // executable.
            std::ofstream(file) << "#!/bin/sh\n";
            ::chmod(file.c_str(), 0755);
        }
        ::setenv("PATH", folder_.path().c_str(), 1);
    }

    j4::testing::TempFolder folder_;
    std::string oldPath_;
};

TEST_F(RefusalTest, TheRefusalGoesToABoxWhenOneCanBeShownElseToTheTerminal) {
    const std::string line =
        std::string("Setup: ") + REFUSAL_TEXT + "\n- the kernel offers no timerfd\n";
    struct Case {
        const char* what;
        bool display;
        std::initializer_list<const char*> programs;
        bool dialogWorks;
        const char* shownWith;  // the dialog program used, "" for none
        bool onTerminal;
    } cases[] = {
        {"no display", false, {"zenity"}, true, "", true},
        {"display and zenity", true, {"zenity", "xmessage"}, true, "zenity", false},
        {"display and only xmessage", true, {"xmessage"}, true, "xmessage", false},
        {"display without a dialog program", true, {}, true, "", true},
        {"display but the box fails", true, {"xmessage"}, false, "xmessage", true},
    };
    for (const auto& c : cases) {
        pathWith(c.programs);
        std::vector<std::vector<std::string>> ran;
        RefusalOutput out;
        out.display = c.display;
        out.runDialog = [&](const std::vector<std::string>& argv) {
            ran.push_back(argv);
            return c.dialogWorks;
        };
        out.terminal = std::tmpfile();
        // With one missing line, the terminal is expected to get the refusal text followed by a
        // single "- " line.
        showRefusal(out, {"the kernel offers no timerfd"});
        EXPECT_EQ(readAll(out.terminal), c.onTerminal ? line : "") << c.what;
        std::fclose(out.terminal);
        if (*c.shownWith) {
            ASSERT_FALSE(ran.empty()) << c.what;
            EXPECT_EQ(ran.back().front(), c.shownWith) << c.what;
            // The box carries the caption and the whole text.
            const auto& argv = ran.back();
            EXPECT_NE(std::find(argv.begin(), argv.end(), std::string("Setup")), argv.end());
            // The last argument is the text without its caption and final newline: it starts after
            // the 7 characters of "Setup: ", and a length of size minus 8 also drops the trailing
            // "\n".
            EXPECT_EQ(argv.back(), line.substr(7, line.size() - 8)) << c.what;
        } else {
            EXPECT_TRUE(ran.empty()) << c.what;
        }
        // The programs are removed so that the next case's PATH holds only its own.
        for (const char* p : c.programs) std::remove((folder_.path() + "/" + p).c_str());
    }
}

}  // namespace
}  // namespace j4::installcheck
