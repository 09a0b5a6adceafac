/*
 * Tests the tool's check verb, run in-process through runTool, against shows the console harness
 * saved into the test's own folder. Each test saves the rich show, alters a copy, the settings or
 * the library, and then compares the exit status and the two captured streams with the console's
 * numbered messages. A refusal gives status 1, nothing on standard output, and a message line
 * followed by a "reason:" line on standard error; acceptance prints "OK". ToolTest's SetUp must
 * first write the effect library, because the last test removes it to bring out the library note.
 */
#include <gtest/gtest.h>

#include "common/settings_names.h"
#include "show/file/tests/bad_show_cases.h"
#include "tools/j4show/tests/tool_test_support.h"

namespace j4::show::tool::testing {
namespace {

using Check = ToolTest;

TEST_F(Check, NamesTheConsolesMessageAndReasonForEveryRefusedShow) {
    const std::string rich = saveRichShow("show.j4");
    for (const auto& c : show::testing::badShowCases()) {
        SCOPED_TRACE(c.what);
        // Each bad case starts from a fresh copy of the rich show, so changes from earlier cases
        // never pile up; overwrite_existing is needed because case.j4 already exists from the
        // second round on.
        fs::copy_file(rich, file("case.j4"), fs::copy_options::overwrite_existing);
        show::testing::mutate(file("case.j4"), c.change);
        const ToolOutput r = runTool({"check", file("case.j4")});
        EXPECT_EQ(r.status, 1);
        EXPECT_EQ(r.out, "");
        // rfind with position 0 returns 0 only when the error text starts with the 503 line, not
        // just when it contains it somewhere.
        EXPECT_EQ(r.err.rfind("503: An error occured opening the file.\nreason: ", 0), 0u) << r.err;
        EXPECT_NE(r.err.find(c.reasonHas), std::string::npos) << r.err;
    }
}

TEST_F(Check, AcceptsWhatTheConsoleOpensAndRefusesVersionsItDoesNotKnow) {
    const std::string rich = saveRichShow("show.j4");
    const ToolOutput ok = runTool({"check", rich});
    EXPECT_EQ(ok.status, 0) << ok.err;
    EXPECT_EQ(ok.out, "OK\n");
    // Checking is not opening: the console's last open file stays as it was.
    platform::SettingsStore user(platform::SettingsScope::User);
    // A value here would mean the check had recorded the show as the console's last open file;
    // reading nothing shows that no such value was written.
    EXPECT_FALSE(user.readString(common::SETTINGS_KEY, common::SETTING_LAST_OPEN_FILE));

    // Putting the single integer 123 in the "CorvantaJ4" stream makes the file claim a version the
    // tool does not know, and the reason names both the stream and that number.
    show::testing::mutate(rich, [](platform::Storage& root) {
        show::testing::putStream(root, "CorvantaJ4", show::testing::ints({123}));
    });
    const ToolOutput version = runTool({"check", rich});
    EXPECT_EQ(version.status, 1);
    EXPECT_NE(version.err.find("554: Incompatible file version. A software upgrade is required to "
                               "load file.\nreason: CorvantaJ4: version 123"),
              std::string::npos)
        << version.err;

    std::ofstream(file("text.j4")) << "not a compound file";
    // A text file and a path that does not exist are both refused with message 503, and in both
    // cases the reason begins with the path itself.
    for (const std::string& path : {file("text.j4"), file("missing.j4")}) {
        const ToolOutput r = runTool({"check", path});
        EXPECT_EQ(r.status, 1);
        EXPECT_NE(r.err.find("503: An error occured opening the file.\nreason: " + path),
                  std::string::npos)
            << r.err;
    }
}

TEST_F(Check, AMissingEffectLibraryIsNamedBesideTheRefusal) {
    const std::string rich = saveRichShow("show.j4");
    // The settings still name the effects folder, but the folder is gone, so the rich show's
    // Circle shape cannot be found and each of the three verbs is refused.
    fs::remove_all(file("effects"));
    for (const char* verb : {"check", "info", "export"}) {
        const ToolOutput r = runTool({verb, rich});
        EXPECT_EQ(r.status, 1) << verb;
        EXPECT_NE(r.err.find("is not in the effect library"), std::string::npos) << r.err;
        EXPECT_NE(r.err.find("note: the effect library was not read (message 527"),
                  std::string::npos)
            << r.err;
    }
    // A refused export writes no output file, not even an empty one.
    EXPECT_EQ(runTool({"export", rich, "-o", file("out.json")}).status, 1);
    // folderEntries leaves out effects and settings, so only the saved show may be listed here:
    // the refused export left no out.json behind.
    EXPECT_EQ(folderEntries(), std::vector<std::string>{"show.j4"});
    // A refusal that has nothing to do with effects carries no note about them.
    const ToolOutput missing = runTool({"check", file("missing.j4")});
    // A missing file is refused before any effect is looked up, so standard error has no "note:"
    // at all.
    EXPECT_EQ(missing.err.find("note:"), std::string::npos) << missing.err;
}

}  // namespace
}  // namespace j4::show::tool::testing
