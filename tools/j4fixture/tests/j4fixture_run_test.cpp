// j4fixture run as a user runs it: import a file and a folder, list a file, and the
// answers to wrong command lines and unusable input.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "testing/child_process.h"
#include "testing/temp_folder.h"

namespace j4::show::fixture_import {
namespace {

namespace fs = std::filesystem;

// Adjacent literals: the test data folder macro with "/fixtures" appended.
const std::string FIXTURES = J4_FIXTURE_TEST_DIR "/fixtures";

// Puts the built j4fixture's path before the arguments and hands out on to runCommand, whose text
// the tests search.
int run(const std::vector<std::string>& arguments, std::string* out = nullptr) {
    std::vector<std::string> argv{J4FIXTURE_PATH};
    argv.insert(argv.end(), arguments.begin(), arguments.end());
    return testing::runCommand(argv, out);
}

// The copied fixtures plus a truncated broken.qxf make four files. Three import and one is
// skipped, which gives the "1 malformed XML" reason line.
TEST(J4fixture, ImportsAFolderAndSaysWhatItSkipped) {
    testing::TempFolder scratch;
    fs::copy(FIXTURES, scratch / "in");
    // A definition cut off inside Model, so reading it fails as malformed XML.
    std::ofstream(scratch / "in/broken.qxf") << "<FixtureDefinition><Model>";
    std::string out;
    ASSERT_EQ(run({"import", scratch / "in", "--to", scratch / "lib"}, &out), 0) << out;
    EXPECT_NE(out.find("skipped " + (scratch / "in/broken.qxf") + ": malformed XML"),
              std::string::npos)
        << out;
    // At least one note line is expected, for the mode switch kept as a select.
    EXPECT_NE(out.find("note "), std::string::npos) << out;  // the mode switch kept as a select
    EXPECT_NE(out.find("4 files: 3 fixtures imported, 1 skipped; 6 Templates (6 written, 0 "
                       "unchanged), 0 modes skipped; 1 mode switches kept as selects\n"
                       "  1 malformed XML\n"),
              std::string::npos)
        << out;
    // Templates go into one folder per manufacturer, named "Model (Mode).tpl".
    EXPECT_TRUE(fs::exists(scratch / "lib/Testworks/Wash FX (Full).tpl"));

    // Again: the same Templates, nothing written.
    ASSERT_EQ(run({"import", scratch / "in", "--to", scratch / "lib", "--quiet"}, &out), 0);
    // With --quiet only the summary is printed, and all six Templates now count as unchanged.
    EXPECT_EQ(out,
              "4 files: 3 fixtures imported, 1 skipped; 6 Templates (0 written, 6 unchanged), 0 "
              "modes skipped; 1 mode switches kept as selects\n  1 malformed XML\n");
}

TEST(J4fixture, ListsTheTemplatesAFileGives) {
    std::string out;
    ASSERT_EQ(run({"list", FIXTURES + "/moving_head_16bit.qxf"}, &out), 0);
    // The header shows the model as written ("575/16"), while the Template name on the next line
    // has '-' for '/'.
    EXPECT_EQ(out.substr(0, out.find("\n\n")), "Testworks / Spot 575/16 (Moving Head)");
    EXPECT_NE(out.find("\nSpot 575-16 (Basic)\nposition 0,1 Pan/Tilt\n"), std::string::npos) << out;
}

// Status 2 cases fail while the arguments are checked, before any file is read. Status 1 cases
// parse, but the file is broken or missing, so nothing is imported or listed.
TEST(J4fixture, RefusesWrongCommandLinesAndUnusableInput) {
    testing::TempFolder scratch;
    std::ofstream(scratch / "broken.qxf") << "not xml";
    struct Case {
        std::vector<std::string> arguments;
        int status;
    } cases[] = {
        {{}, 2},
        {{"export", "x"}, 2},
        {{"import", scratch / "broken.qxf"}, 2},
        {{"import", "--to", scratch / "lib"}, 2},
        {{"import", "a", "b", "--to", scratch / "lib"}, 2},
        {{"import", "a", "--to"}, 2},
        {{"import", "a", "--fast", "--to", "b"}, 2},
        {{"list"}, 2},
        {{"import", scratch / "broken.qxf", "--to", scratch / "lib"}, 1},
        {{"import", scratch / "missing.qxf", "--to", scratch / "lib"}, 1},
        {{"list", scratch / "broken.qxf"}, 1},
    };
    for (const Case& c : cases) {
        std::string joined;
        for (const auto& a : c.arguments) joined += a + " ";
        // The joined arguments identify the failing case.
        EXPECT_EQ(run(c.arguments), c.status) << joined;
    }
}

}  // namespace
}  // namespace j4::show::fixture_import
