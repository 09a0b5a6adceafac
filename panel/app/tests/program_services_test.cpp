// What the window asks of the program: the configuration menu's entries and commands
// (skins chosen from a folder of real skin files, the download location), and the close
// question, which a close the console ordered skips.

#include <gtest/gtest.h>

#include <fstream>
#include <optional>

#include "common/panel_link_names.h"
#include "common/prompt.h"
#include "panel/app/config_menu.h"
#include "panel/app/program_services.h"
#include "panel/skin/skin_catalog.h"
#include "panel/skin/skin_writer.h"
#include "panel/skin/tests/skin_fixture.h"
#include "panel/tests/recording_port.h"
#include "testing/temp_folder.h"

namespace j4::panel::app {
namespace {

// The rig builds ProgramServices over a temporary folder that holds two written skins and one
// broken file. It records what applySkin and openLocation receive and leaves menuChoice empty, so
// the tests call runConfigCommand directly.
struct ServicesRig {
    j4::testing::TempFolder folder;
    panel::testing::RecordingPort port;
    PanelEngine engine{port, [] { return 0u; }, 1};
    platform::SettingsStore user{platform::SettingsScope::User};
    platform::SettingsStore machine{platform::SettingsScope::Machine};
    common::ScriptedPrompt prompt;
    // The background origin tells the two skins apart, because filledSkin(1) and filledSkin(2) are
    // built from different seeds.
    std::optional<QPoint> applied;  // the background origin of the skin put in place
    std::vector<std::string> opened;
    std::unique_ptr<ProgramServices> services;

    explicit ServicesRig(std::string onlineLocation = "") {
        // Two skins told apart by their seed, and a file that is no skin at all.
        EXPECT_TRUE(skin::writeSkin(skin::testing::filledSkin(1), folder / "Graphite.qsk").ok());
        EXPECT_TRUE(skin::writeSkin(skin::testing::filledSkin(2), folder / "Daylight.qsk").ok());
        // This file holds plain text, so loading it fails, but it is still a .qsk file in the
        // folder and shows up in the menu.
        std::ofstream(folder / "Broken.qsk") << "not a skin";
        skin::SkinSettings skins;
        skins.folder = folder.path();
        skins.onlineLocation = std::move(onlineLocation);
        // Graphite.qsk is stored as the current skin before the services are built, so the menu
        // starts with it in use.
        EXPECT_TRUE(user.writeString(common::PANEL_SETTINGS_KEY, common::SETTING_CURRENT_SKIN,
                                     "Graphite.qsk"));
        // In order, the parts are: exchangePath returns an empty string, applySkin records the
        // origin, openLocation records the location, and the empty {} leaves menuChoice unset.
        services = std::make_unique<ProgramServices>(ProgramServicesParts{
            engine, user, machine, prompt, skins, [] { return std::string(); },
            [this](const skin::Skin& s) { applied = s.general.background.origin; },
            [this](const std::string& where) { opened.push_back(where); }, {}});
    }
    // The command of the menu entry with this text.
    int command(const std::string& text) const {
        // Finds an entry by its visible text. If no entry matches, the test records a failure and
        // the function returns 0, the "no command" value.
        for (const ConfigMenuEntry& e : services->configEntries())
            if (e.text == text) return e.command;
        ADD_FAILURE() << "no entry " << text;
        return 0;
    }
};

std::vector<std::string> texts(const std::vector<ConfigMenuEntry>& entries) {
    std::vector<std::string> out;
    // Separators have empty text and are shown as "-", so the expected list reads like the menu.
    for (const ConfigMenuEntry& e : entries) out.push_back(e.text.empty() ? "-" : e.text);
    return out;
}

TEST(ProgramServicesTest, MenuListsTheOtherSkinsOnceWithTheCheckMarkOnTheOneInUse) {
    ServicesRig rig;
    const std::vector<ConfigMenuEntry> entries = rig.services->configEntries();
    // The skin in use appears only as "&Default", which is checked. The other files follow in name
    // order, and the download entry is disabled.
    EXPECT_EQ(texts(entries),
              (std::vector<std::string>{"&Default", "Broken", "Daylight", "-",
                                        "Get skins &Online...", "-", "&MIDI Setup...",
                                        "&BPM Plug-in Setup..."}));
    EXPECT_TRUE(entries[0].checked);
    EXPECT_FALSE(entries[2].checked);
    EXPECT_FALSE(entries[4].enabled) << "no download location set";
}

TEST(ProgramServicesTest, ChoosingASkinPutsItInPlaceOnlyWhenItLoads) {
    ServicesRig rig;
    const QPoint daylight = skin::testing::filledSkin(2).general.background.origin;
    const QPoint graphite = skin::testing::filledSkin(1).general.background.origin;

    // Choosing Daylight applies it, stores it as the current skin, and moves the check mark to its
    // entry.
    rig.services->runConfigCommand(nullptr, rig.command("Daylight"));
    EXPECT_EQ(rig.applied, daylight);
    EXPECT_EQ(skin::currentSkin(rig.user), "Daylight.qsk");
    EXPECT_TRUE(rig.services->configEntries()[2].checked);

    // A file that does not load changes nothing and says so.
    rig.applied.reset();
    // For the broken file, nothing is applied, the current skin stays Daylight.qsk, and exactly
    // one prompt shows the skin-loading error.
    rig.services->runConfigCommand(nullptr, rig.command("Broken"));
    EXPECT_FALSE(rig.applied.has_value());
    EXPECT_EQ(skin::currentSkin(rig.user), "Daylight.qsk");
    ASSERT_EQ(rig.prompt.asked().size(), 1u);
    EXPECT_EQ(rig.prompt.asked()[0].text, common::PANEL_TEXT_ERROR_LOADING_SKIN);

    // The default command goes back to Graphite.qsk, both in the window and in the stored setting.
    rig.services->runConfigCommand(nullptr, skin::COMMAND_DEFAULT_SKIN);
    EXPECT_EQ(rig.applied, graphite);
    EXPECT_EQ(skin::currentSkin(rig.user), "Graphite.qsk");

    // A command beyond the listing (the folder changed since the menu was shown).
    rig.applied.reset();
    // SKIN_COMMAND_FIRST + 40 lies past the three listed files, so no skin is applied.
    rig.services->runConfigCommand(nullptr, skin::SKIN_COMMAND_FIRST + 40);
    EXPECT_FALSE(rig.applied.has_value());
}

TEST(ProgramServicesTest, SkinsOnlineOpensTheLocationWhenOneIsSet) {
    ServicesRig without;
    // With no location set, the command opens nothing.
    without.services->runConfigCommand(nullptr, skin::COMMAND_SKINS_ONLINE);
    EXPECT_TRUE(without.opened.empty());

    // With a location set, its entry becomes enabled and the command passes the text unchanged to
    // openLocation.
    ServicesRig with("file:///usr/share/doc/corvanta-j4/skins.md");
    EXPECT_TRUE(with.services->configEntries()[4].enabled);
    with.services->runConfigCommand(nullptr, skin::COMMAND_SKINS_ONLINE);
    EXPECT_EQ(with.opened, std::vector<std::string>{"file:///usr/share/doc/corvanta-j4/skins.md"});
}

TEST(ProgramServicesTest, OnlyTheUsersCloseAsksTheQuestion) {
    ServicesRig rig;
    // No stops the close and Yes lets it go ahead; each answer comes from its own question.
    rig.prompt.queueAnswer(common::PromptAnswer::No);
    EXPECT_FALSE(rig.services->confirmClose(nullptr));
    rig.prompt.queueAnswer(common::PromptAnswer::Yes);
    EXPECT_TRUE(rig.services->confirmClose(nullptr));
    EXPECT_EQ(rig.prompt.asked().size(), 2u);

    // After closeWithoutAsking, confirmClose returns true without asking a third question.
    rig.services->closeWithoutAsking();
    EXPECT_TRUE(rig.services->confirmClose(nullptr));
    EXPECT_EQ(rig.prompt.asked().size(), 2u) << "the console's close asks nothing";
}

}  // namespace
}  // namespace j4::panel::app
