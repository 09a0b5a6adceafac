// The beat plug-in choice, MIDI Setup and About through their dialogs.

#include "panel/dialogs/choice_dialogs.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QLabel>
#include <QPushButton>

#include "common/panel_link_names.h"
#include "panel/dialogs/panel_about_dialog.h"
#include "panel/dialogs/tests/midi_dialog_rig.h"
#include "panel/dialogs/tests/modal_script.h"
#include "panel/dialogs/tests/panel_dialog_rig.h"
#include "platform/file_util.h"

namespace j4::panel::dialogs {
namespace {

using testing::clickOk;
using testing::MidiRig;
using testing::ModalScript;
using testing::PanelDialogRig;

const QString PLUGINS = QStringLiteral("Select BPM Plug-in");
const QString MIDI_SETUP = QStringLiteral("MIDI Setup");

// Collects every item text of the combo box in order, so a test can compare the whole list at
// once.
QStringList lines(const QComboBox* box) {
    QStringList out;
    for (int i = 0; i < box->count(); ++i) out << box->itemText(i);
    return out;
}

// With no plug-ins enumerated, the flow shows only the no-plug-ins prompt; the script's empty
// seen() shows that no dialog opened.
TEST(BpmPluginChoice, WithoutPluginsOnlyTheMessageShows) {
    PanelDialogRig rig;
    ModalScript script;
    runBpmPluginChoice(nullptr, rig.engine, rig.user, rig.prompt);
    EXPECT_TRUE(script.seen().isEmpty());
    EXPECT_EQ(rig.asked(), std::vector<std::string>{common::PANEL_TEXT_NO_PLUGINS});
}

TEST(BpmPluginChoice, APluginThatDoesNotLoadKeepsTheDialogOpen) {
    PanelDialogRig rig;
    const char* key = common::PANEL_SETTINGS_KEY;
    ASSERT_TRUE(rig.machine.writeString(key, "PlugInInfo0", "Refuses"));
    ASSERT_TRUE(rig.machine.writeString(key, "PlugInPath0", PANEL_TEST_PLUGIN_REFUSES));
    ASSERT_TRUE(rig.machine.writeString(key, "PlugInInfo1", "Good"));
    ASSERT_TRUE(rig.machine.writeString(key, "PlugInPath1", PANEL_TEST_PLUGIN_GOOD));
    {
        // The lock is scoped so that it is released before runBpmPluginChoice runs.
        auto panel = rig.engine.lock();
        panel.plugins().enumerate(rig.machine);
    }
    ModalScript script;
    script.on(PLUGINS, [&](QDialog& d) {
        auto& dialog = dynamic_cast<BpmPluginDialog&>(d);
        EXPECT_EQ(lines(dialog.choice()), (QStringList{"None", "Refuses", "Good"}));
        EXPECT_EQ(dialog.choice()->currentIndex(), 0);
        dialog.choice()->setCurrentIndex(1);
        clickOk(d);
        // OK with a plug-in that fails to load leaves the dialog up and shows the not-loaded
        // prompt, checked after the flow ends.
        EXPECT_TRUE(d.isVisible());
        dialog.choice()->setCurrentIndex(2);
        clickOk(d);
        EXPECT_FALSE(d.isVisible());
    });
    runBpmPluginChoice(nullptr, rig.engine, rig.user, rig.prompt);
    EXPECT_TRUE(script.finished());
    EXPECT_EQ(rig.asked(), std::vector<std::string>{common::PANEL_TEXT_PLUGIN_NOT_LOADED});
    {
        auto panel = rig.engine.lock();
        EXPECT_EQ(panel.plugins().current(), 1);
    }
    // The user setting stores the plug-in index (1), not the combo line (2).
    EXPECT_EQ(rig.user.readNumber(key, SETTING_PLUGIN), 1u);

    // "None" unloads it and stores that none is chosen.
    ModalScript none;
    none.on(PLUGINS, [](QDialog& d) {
        auto& dialog = dynamic_cast<BpmPluginDialog&>(d);
        // On reopening, the dialog selects the current plug-in's line: index 1 plus the "None"
        // line gives 2.
        EXPECT_EQ(dialog.choice()->currentIndex(), 2);
        dialog.choice()->setCurrentIndex(0);
        clickOk(d);
    });
    runBpmPluginChoice(nullptr, rig.engine, rig.user, rig.prompt);
    {
        auto panel = rig.engine.lock();
        EXPECT_EQ(panel.plugins().current(), -1);
        EXPECT_FALSE(panel.plugins().loaded());
    }
    // "None" is stored as 0xFFFFFFFF, the 32-bit unsigned form of the engine's -1.
    EXPECT_EQ(rig.user.readNumber(key, SETTING_PLUGIN), 0xFFFFFFFFu);
}

TEST(MidiSetup, WithoutPortsOnlyTheMessageShows) {
    MidiRig rig;
    rig.control.start();
    ModalScript script;
    runMidiSetup(nullptr, rig.control, rig.prompt);
    EXPECT_TRUE(script.seen().isEmpty());
    EXPECT_EQ(rig.asked(), std::vector<std::string>{common::PANEL_TEXT_NO_MIDI_PORTS});
}

TEST(MidiSetup, ARefusedPortKeepsTheDialogOpenAndWritesNothing) {
    MidiRig rig;
    rig.service->ports = {"Keys", "Pads"};
    const midi_control::MidiSettings before{"Keys", midi_control::MidiMap::Notes, 2};
    ASSERT_TRUE(writeMidiSettings(rig.user, before));
    rig.control.start();
    ASSERT_EQ(rig.service->opened, 0);

    ModalScript script;
    script.on(MIDI_SETUP, [&](QDialog& d) {
        auto& dialog = dynamic_cast<MidiSetupDialog&>(d);
        EXPECT_EQ(lines(dialog.input()), (QStringList{"None", "Keys", "Pads"}));
        EXPECT_EQ(dialog.input()->currentIndex(), 1);
        EXPECT_EQ(dialog.channel()->currentText(), "3");
        EXPECT_EQ(dialog.map()->currentText(), "0 - Notes");
        dialog.input()->setCurrentIndex(2);
        dialog.map()->setCurrentIndex(1);
        dialog.channel()->setCurrentIndex(4);
        // With a refusal set, the next port opening fails, so this OK must not close the dialog or
        // write settings.
        rig.service->refusal = "in use";
        clickOk(d);
        EXPECT_TRUE(d.isVisible());
        EXPECT_EQ(rig.service->opened, -1);
        EXPECT_EQ(midi_control::readMidiSettings(rig.user), before);

        rig.service->refusal.clear();
        clickOk(d);
        EXPECT_FALSE(d.isVisible());
    });
    runMidiSetup(nullptr, rig.control, rig.prompt);
    EXPECT_TRUE(script.finished());
    EXPECT_EQ(rig.asked(), std::vector<std::string>{common::PANEL_TEXT_MIDI_NOT_OPENED});
    EXPECT_EQ(rig.service->opened, 1);
    EXPECT_EQ(midi_control::readMidiSettings(rig.user),
              (midi_control::MidiSettings{"Pads", midi_control::MidiMap::ControllerValues, 4}));
}

// With no manual setting, the About button is disabled. Once a relative manual path is set in
// machine settings, runAbout joins it onto the program folder, passes the result to `open` exactly
// once, and the click closes the dialog.
TEST(About, ShowsTheVersionAndOpensTheManualFromTheProgramFolder) {
    PanelDialogRig rig;
    std::vector<QString> opened;
    const auto open = [&](const QString& path) { opened.push_back(path); };
    {
        PanelAboutDialog about(suiteVersion(), manualPath(rig.machine), open, nullptr);
        EXPECT_FALSE(suiteVersion().isEmpty());
        EXPECT_EQ(about.versionLabel()->text(), "Version:  " + suiteVersion());
        EXPECT_EQ(about.windowTitle(), "About Quelvo");
        EXPECT_FALSE(about.manualButton()->isEnabled()) << "no manual set";
    }
    ASSERT_TRUE(rig.machine.writeString(common::PANEL_SETTINGS_KEY, common::SETTING_MANUAL_FILE,
                                        "doc/quelvo.pdf"));
    ModalScript script;
    script.on(QStringLiteral("About Quelvo"), [](QDialog& d) {
        dynamic_cast<PanelAboutDialog&>(d).manualButton()->click();
        EXPECT_FALSE(d.isVisible());
    });
    runAbout(nullptr, rig.machine, open);
    EXPECT_TRUE(script.finished());
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0], QString::fromStdString(platform::programFolder() + "/doc/quelvo.pdf"));
}

}  // namespace
}  // namespace j4::panel::dialogs
