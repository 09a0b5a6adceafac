// j4show on a machine whose settings hold no library values (a fresh build, nothing
// installed): it reads the demo show's effect shapes from the built-in effect library
// beside the program, in the build tree (build/bin/../data/effects) and in an
// installation (bin/../share/corvanta-j4/effects). A value that exists but is empty is
// a broken installation: the built-in library never hides it.

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "common/settings_names.h"
#include "platform/settings_store.h"
#include "tools/j4show/tests/tool_test_support.h"

namespace j4::show::tool::testing {
namespace {

class BuiltInLibrary : public ::testing::Test {
  protected:
    void SetUp() override {
        dir_ = fs::temp_directory_path() / ("j4show-built-in-" + std::to_string(getpid()));
        fs::remove_all(dir_);
        fs::create_directories(dir_);
    }
    void TearDown() override { fs::remove_all(dir_); }

    std::string file(const std::string& name) const { return (dir_ / name).string(); }

    // Runs `program` with this settings root; its exit status, standard output and
    // error in the files "out" and "err".
    int run(const std::string& program, const std::string& settingsRoot,
            const std::string& args) const {
        const std::string command = "J4_SETTINGS_ROOT='" + settingsRoot + "' '" + program + "' " +
                                    args + " >'" + file("out") + "' 2>'" + file("err") + "'";
        const int status = std::system(command.c_str());
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

    fs::path dir_;
};

TEST_F(BuiltInLibrary, TheDemoShowReadsWithoutLibrarySettings) {
    // An empty settings root; and one whose "EffectPath" is there but empty.
    const std::string none = file("settings-empty");
    fs::create_directories(none);
    const std::string broken = file("settings-broken");
    platform::SettingsStore machine(platform::SettingsScope::Machine, broken);
    ASSERT_TRUE(machine.writeString(common::SETTINGS_KEY, common::SETTING_EFFECT_PATH, ""));

    // The program as built, as installed (a copy in bin/ with the effect library in
    // share/corvanta-j4/) and installed without its data.
    const std::string built = J4SHOW_PATH;
    const std::string installed = file("install/bin/j4show");
    const std::string bare = file("bare/bin/j4show");
    for (const std::string& program : {installed, bare}) {
        fs::create_directories(fs::path(program).parent_path());
        fs::copy_file(built, program);
    }
    fs::create_directories(file("install/share/corvanta-j4"));
    fs::copy(J4_EFFECT_LIBRARY_DIR, file("install/share/corvanta-j4/effects"));

    const std::string demo = J4_DEMO_SHOW;
    const char* const NOT_READ = "note: the effect library was not read (message 526";
    struct Row {
        std::string program;
        std::string settingsRoot;
        std::string args;
        int status;
        std::vector<const char*> out;  // each found on standard output
        const char* err;               // found on standard error; "" when it must be empty
    };
    const Row rows[] = {
        {built, none, "info " + demo, 0, {"Cues (", "shape \"Circle\""}, ""},
        {built, none, "export " + demo, 0, {"\"effects\"", "\"shape\""}, ""},
        {built, none, "check " + demo, 0, {"OK\n"}, ""},
        {installed, none, "info " + demo, 0, {"shape \"Circle\""}, ""},
        {built, broken, "info " + demo, 1, {}, NOT_READ},
        {built, broken, "export " + demo, 1, {}, NOT_READ},
        {installed, broken, "check " + demo, 1, {}, NOT_READ},
        {bare, none, "info " + demo, 1, {}, NOT_READ},
    };
    for (const Row& r : rows) {
        const std::string what = r.program + " with " + r.settingsRoot + ": " + r.args;
        EXPECT_EQ(run(r.program, r.settingsRoot, r.args), r.status) << what << "\n"
                                                                    << fileText(file("err"));
        const std::string out = fileText(file("out"));
        const std::string err = fileText(file("err"));
        for (const char* expected : r.out)
            EXPECT_NE(out.find(expected), std::string::npos) << what << ": " << expected;
        if (*r.err)
            EXPECT_NE(err.find(r.err), std::string::npos) << what << "\n" << err;
        else
            EXPECT_EQ(err, "") << what;
    }

    // Written to a file, the export is the one printed.
    ASSERT_EQ(run(built, none, "export " + demo), 0);
    const std::string printed = fileText(file("out"));
    ASSERT_EQ(run(built, none, "export " + demo + " -o '" + file("demo.json") + "'"), 0);
    EXPECT_EQ(fileText(file("demo.json")), printed);
}

}  // namespace
}  // namespace j4::show::tool::testing
