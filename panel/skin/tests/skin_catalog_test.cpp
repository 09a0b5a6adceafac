// Finding and choosing skins: the folder's listing, the settings with their fallbacks,
// the start-up skin with its fall back to the default, choosing a skin, and the
// configuration menu's items, numbers and check marks.

#include "panel/skin/skin_catalog.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "common/panel_link_names.h"
#include "panel/skin/skin_menu.h"
#include "panel/skin/skin_writer.h"
#include "panel/skin/tests/skin_fixture.h"
#include "testing/temp_folder.h"

namespace j4::panel::skin {
namespace {

namespace fs = std::filesystem;
using platform::SettingsScope;
using platform::SettingsStore;

// Every setting in these tests is read and written under this one key.
const char* const KEY = common::PANEL_SETTINGS_KEY;

// Creates or truncates a one-byte file. Listing only needs the name, and Broken.qsk relies on such
// a file not being a skin.
void touch(const std::string& path) {
    std::ofstream(path) << "x";
}

// The listing matches patterns without regard to case, so "A.QSK" matches "*.qsk". It skips the
// directory "folder.qsk" and the name "qsk", which has no dot.
TEST(SkinCatalog, ListsMatchingFilesSortedByName) {
    j4::testing::TempFolder folder;
    for (const char* name : {"b.qsk", "A.QSK", "c.txt", "Graphite.qsk", "qsk"})
        touch(folder / name);
    fs::create_directory(folder / "folder.qsk");
    // The order is by byte value, not by case-folded name: "A.QSK" and "Graphite.qsk" come before
    // "b.qsk" because capitals sort first.
    EXPECT_EQ(listSkins(folder.path(), "*.qsk"),
              (std::vector<std::string>{"A.QSK", "Graphite.qsk", "b.qsk"}));
    // "?" stands for exactly one character, so only the one-letter names match, in any extension;
    // "Graphite.qsk" is left out.
    EXPECT_EQ(listSkins(folder.path(), "?.*"),
              (std::vector<std::string>{"A.QSK", "b.qsk", "c.txt"}));
    // A folder that doesn't exist and an empty folder path both give an empty list, not an error.
    EXPECT_TRUE(listSkins(folder / "missing", "*.qsk").empty());
    EXPECT_TRUE(listSkins("", "*.qsk").empty());
}

// With nothing set, the folder is found from the program folder as a sibling "data/skins", and
// builtIn stays true.
TEST(SkinCatalog, SettingsAndTheirFallbacks) {
    j4::testing::TempFolder root;
    const std::string program = root / "bin";
    fs::create_directories(root / "data/skins");
    struct Case {
        const char* what;
        std::vector<std::pair<const char*, const char*>> values;
        std::string folder;
        bool builtIn;
        std::string pattern, defaultSkin, online;
    };
    // In "empty values", an empty Skin Path is still taken as set: the folder stays empty and
    // builtIn becomes false. Empty extension and default-skin values instead fall back to "*.qsk"
    // and "Graphite.qsk".
    const Case cases[] = {
        {"nothing set", {}, root / "data/skins", true, "*.qsk", "Graphite.qsk", ""},
        {"all set",
         {{"Skin Path", "/opt/skins"},
          {"Skin Extension", "*.skin"},
          {"Default Skin", "Plain.skin"},
          {"Skin Online Location", "http://127.0.0.1/skins"}},
         "/opt/skins",
         false,
         "*.skin",
         "Plain.skin",
         "http://127.0.0.1/skins"},
        {"empty values",
         {{"Skin Path", ""}, {"Skin Extension", ""}, {"Default Skin", ""}},
         "",
         false,
         "*.qsk",
         "Graphite.qsk",
         ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case has its own settings root, so values written by an earlier case can't show up
        // in a later one.
        j4::testing::TempFolder settingsRoot;
        SettingsStore machine(SettingsScope::Machine, settingsRoot.path());
        for (const auto& [name, value] : c.values)
            ASSERT_TRUE(machine.writeString(KEY, name, value));
        // Settings come from the machine-scope store, and the program folder only matters when no
        // skin path is set.
        const SkinSettings s = readSkinSettings(machine, program);
        EXPECT_EQ(s.folder, c.folder);
        EXPECT_EQ(s.builtIn, c.builtIn);
        EXPECT_EQ(s.pattern, c.pattern);
        EXPECT_EQ(s.defaultSkin, c.defaultSkin);
        EXPECT_EQ(s.onlineLocation, c.online);
    }
}

// Every test gets a folder with two valid skins of different seeds and one file that isn't a skin,
// plus an empty user settings store. It relies on a default-constructed SkinSettings naming
// Graphite.qsk as the default skin.
class SkinChoiceTest : public ::testing::Test {
  protected:
    // Only the folder is overridden, so the pattern and default skin keep their default values.
    void SetUp() override {
        settings.folder = folder.path();
        ASSERT_TRUE(writeSkin(testing::filledSkin(1), folder / "Graphite.qsk").ok());
        ASSERT_TRUE(writeSkin(testing::filledSkin(2), folder / "Daylight.qsk").ok());
        touch(folder / "Broken.qsk");
    }

    // This reads the current-skin setting back from the user store, to check what each call
    // recorded.
    std::string current() const { return currentSkin(user); }
    // Which test skin `skin` is, by its first picture's place.
    static int seedOf(const Skin& skin) {
        for (int seed : {1, 2})
            if (skin.general.background.origin ==
                testing::filledSkin(seed).general.background.origin)
                return seed;
        return 0;
    }

    j4::testing::TempFolder folder;
    j4::testing::TempFolder settingsRoot;
    SettingsStore user{SettingsScope::User, settingsRoot.path()};
    SkinSettings settings;
};

// The named current skin is loaded and then recorded again as current.
TEST_F(SkinChoiceTest, StartupTakesTheCurrentSkin) {
    ASSERT_TRUE(user.writeString(KEY, common::SETTING_CURRENT_SKIN, "Daylight.qsk"));
    const ChosenSkin chosen = startupSkin(settings, user);
    ASSERT_TRUE(chosen.loaded()) << chosen.error;
    EXPECT_EQ(seedOf(*chosen.skin), 2);
    EXPECT_EQ(chosen.fileName, "Daylight.qsk");
    EXPECT_EQ(current(), "Daylight.qsk");
}

// A missing file, a file that isn't a skin, and an empty name each fall back to the default skin.
// The default is then written as the current skin.
TEST_F(SkinChoiceTest, StartupFallsBackToTheDefaultAndRemembersIt) {
    for (const char* named : {"Gone.qsk", "Broken.qsk", ""}) {
        SCOPED_TRACE(named);
        ASSERT_TRUE(user.writeString(KEY, common::SETTING_CURRENT_SKIN, named));
        const ChosenSkin chosen = startupSkin(settings, user);
        ASSERT_TRUE(chosen.loaded()) << chosen.error;
        EXPECT_EQ(seedOf(*chosen.skin), 1);
        EXPECT_EQ(chosen.fileName, "Graphite.qsk");
        EXPECT_EQ(current(), "Graphite.qsk");
    }
}

// If both the named skin and the default fail, the result carries no skin and an error naming both
// files.
TEST_F(SkinChoiceTest, StartupFailsWhenNeitherLoads) {
    ASSERT_TRUE(user.writeString(KEY, common::SETTING_CURRENT_SKIN, "Gone.qsk"));
    settings.defaultSkin = "Broken.qsk";
    const ChosenSkin chosen = startupSkin(settings, user);
    EXPECT_EQ(chosen.choice, SkinChoice::Failed);
    EXPECT_EQ(chosen.skin, nullptr);
    EXPECT_NE(chosen.error.find("Gone.qsk"), std::string::npos) << chosen.error;
    EXPECT_NE(chosen.error.find("Broken.qsk"), std::string::npos) << chosen.error;
    // A failed start-up leaves the recorded choice alone rather than replacing it.
    EXPECT_EQ(current(), "Gone.qsk");

    // An empty folder path must also end in Failed, not in loading from the working directory.
    settings.folder.clear();  // a broken installation: no folder at all
    EXPECT_EQ(startupSkin(settings, user).choice, SkinChoice::Failed);
}

// Selecting is different from start-up: a failure never falls back to the default, and never
// touches the recorded skin.
TEST_F(SkinChoiceTest, SelectingASkin) {
    ASSERT_TRUE(user.writeString(KEY, common::SETTING_CURRENT_SKIN, "Graphite.qsk"));

    // An empty name means nothing was chosen, so the result is Unchanged rather than Failed.
    const ChosenSkin nothing = selectSkin(settings, user, "");
    EXPECT_EQ(nothing.choice, SkinChoice::Unchanged);
    EXPECT_EQ(nothing.skin, nullptr);
    EXPECT_EQ(current(), "Graphite.qsk");

    for (const char* bad : {"Broken.qsk", "Gone.qsk"}) {
        const ChosenSkin failed = selectSkin(settings, user, bad);
        EXPECT_EQ(failed.choice, SkinChoice::Failed);
        EXPECT_EQ(failed.skin, nullptr);
        EXPECT_EQ(current(), "Graphite.qsk");
    }

    const ChosenSkin chosen = selectSkin(settings, user, "Daylight.qsk");
    ASSERT_TRUE(chosen.loaded()) << chosen.error;
    EXPECT_EQ(seedOf(*chosen.skin), 2);
    EXPECT_EQ(current(), "Daylight.qsk");
}

// Command numbers are 1000 plus the file's index in the listing, so dropping the default
// "Graphite.qsk" leaves 1001 unused. Labels drop the last extension, so "v1.2.qsk" shows as
// "v1.2". The default and current skins are matched without regard to case or extension.
TEST(SkinMenuModel, ItemsNumbersAndCheckMarks) {
    const std::vector<std::string> files = {"Daylight.qsk", "Graphite.qsk", "Neon.QSK", "v1.2.qsk"};
    struct Case {
        std::string defaultSkin, current;
        std::vector<SkinMenuItem> items;
        bool defaultChecked;
    };
    // When the current skin is the default, only "&Default" is checked and no item is. A default
    // that isn't in the listing, like "Plain.qsk", removes no item.
    const Case cases[] = {
        // The default skin is never an item of its own: only "&Default" reaches it.
        {"graphite.qsk",
         "neon.qsk",
         {{"Daylight", 1000, false}, {"Neon", 1002, true}, {"v1.2", 1003, false}},
         false},
        {"Graphite.qsk",
         "GRAPHITE.QSK",
         {{"Daylight", 1000, false}, {"Neon", 1002, false}, {"v1.2", 1003, false}},
         true},
        {"Graphite.skin",  // compared without extension
         "Daylight",
         {{"Daylight", 1000, true}, {"Neon", 1002, false}, {"v1.2", 1003, false}},
         false},
        {"Plain.qsk",
         "",
         {{"Daylight", 1000, false},
          {"Graphite", 1001, false},
          {"Neon", 1002, false},
          {"v1.2", 1003, false}},
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.defaultSkin + " / " + c.current);
        const SkinMenu menu = skinMenu(files, c.defaultSkin, c.current);
        EXPECT_EQ(menu.items, c.items);
        EXPECT_EQ(menu.defaultChecked, c.defaultChecked);
    }
}

// A command is mapped back by index into the listing it is given. 1000 picks index 0 and 1002
// picks index 2. 1003 is past the end and 999 is below the range, so both give nothing, as does
// the online command.
TEST(SkinMenuModel, CommandsSelectFromAFreshListing) {
    const std::vector<std::string> files = {"Daylight.qsk", "Graphite.qsk", "Neon.QSK"};
    struct Case {
        int command;
        std::optional<std::string> file;
    };
    // The default command gives the default skin's name even though no numbered item stands for
    // it.
    const Case cases[] = {
        {1000, "Daylight.qsk"},
        {1002, "Neon.QSK"},
        {1003, std::nullopt},
        {999, std::nullopt},
        {COMMAND_DEFAULT_SKIN, "Graphite.qsk"},
        {COMMAND_SKINS_ONLINE, std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(skinForCommand(c.command, files, "Graphite.qsk"), c.file) << c.command;
}

}  // namespace
}  // namespace j4::panel::skin
