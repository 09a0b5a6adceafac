// Pictures of the panel's dialogs, left in pictures/ of the build tree for the README:
// the Save Sequence options, the function-key dialog, Edit Cues, Assign Cues, About, the
// beat plug-in choice and MIDI Setup.

#include <gtest/gtest.h>

#include <QDir>
#include <QWidget>

#include "common/panel_link_names.h"
#include "common/prompt.h"
#include "panel/dialogs/choice_dialogs.h"
#include "panel/dialogs/cue_dialogs.h"
#include "panel/dialogs/panel_about_dialog.h"
#include "panel/dialogs/save_options_dialog.h"
#include "panel/dialogs/sequence_key_dialog.h"
#include "panel/dialogs/tests/midi_dialog_rig.h"

namespace j4::panel::dialogs {
namespace {

// adjustSize lays the dialog out at its preferred size before the grab. The file goes to pictures/
// relative to the current directory, and a failed grab or save fails the test under `name`.
void savePicture(QWidget& dialog, const char* name) {
    dialog.adjustSize();
    const QImage picture = dialog.grab().toImage();
    EXPECT_FALSE(picture.isNull()) << name;
    EXPECT_TRUE(picture.save(QStringLiteral("pictures/%1.png").arg(QLatin1String(name)))) << name;
}

TEST(PanelDialogPictures, EveryDialog) {
    // Creates pictures/ in the current directory; mkpath also succeeds when it already exists.
    QDir().mkpath(QStringLiteral("pictures"));
    common::ScriptedPrompt prompt;
    // Every option is ticked, so the picture shows all of the boxes checked.
    SavedValues remembered{.cues = true, .level = true, .speed = true, .fade = true,
                           .once = true, .mode = true, .chaser = true};
    SaveOptionsDialog save(remembered, prompt, nullptr);
    savePicture(save, "panel_save_sequence");
    SequenceKeyDialog key(QStringLiteral("Select Sequence to Save to"), nullptr);
    savePicture(key, "panel_select_sequence");
    EditCuesDialog cues(QStringLiteral("12 5 7 3 40 41"), nullptr);
    savePicture(cues, "panel_edit_cues");
    AssignCuesDialog assign({11, 22, 0, 305}, nullptr);
    savePicture(assign, "panel_assign_cues");
    PanelAboutDialog about(QStringLiteral("0.1"), QStringLiteral("/usr/share/doc/panel.md"),
                           [](const QString&) {}, nullptr);
    savePicture(about, "panel_about");

    // The plug-in and MIDI dialogs need the engine, settings and MIDI control from MidiRig. The
    // ports are set before start(), which is the order the MIDI Setup test uses to get its port
    // list.
    testing::MidiRig rig;
    const char* panelKey = common::PANEL_SETTINGS_KEY;
    ASSERT_TRUE(rig.machine.writeString(panelKey, "PlugInInfo0", "Metronome"));
    ASSERT_TRUE(rig.machine.writeString(panelKey, "PlugInPath0", PANEL_TEST_PLUGIN_GOOD));
    BpmPluginDialog plugins(rig.engine, rig.user, rig.prompt, nullptr);
    savePicture(plugins, "panel_bpm_plugin");
    rig.service->ports = {"USB MIDI Keys", "Pad Controller"};
    rig.control.start();
    MidiSetupDialog midi(rig.control, rig.prompt, nullptr);
    savePicture(midi, "panel_midi_setup");
}

}  // namespace
}  // namespace j4::panel::dialogs
