#pragma once
// The panel's configuration choices.
//
// "Select BPM Plug-in": "None" and the installed beat plug-ins. OK with "None" unloads the
// plug-in and stores that none is chosen; OK with a plug-in unloads the current one and
// loads the chosen one (choosing the same again reloads it); when it does not load, "The
// selected BPM Plug-in could not be loaded." and the dialog stays open. Without any
// installed plug-in only "No BPM Plug-in modules were detected." is shown.
//
// "MIDI Setup": map, channel and input of the MIDI control (midi_control.h, applySetup).
// A port that does not open is refused with "The specified MIDI Input could not be
// opened.  It may be in use by another application." and the dialog stays open; without
// any input port only "No MIDI Input ports detected. ..." is shown.
//
// Cancel, from the user or from the program closing every dialog, changes nothing.
//
// Threads: the window thread. The panel lock is held while a plug-in is unloaded and
// loaded, never while a message is shown.

#include <QDialog>

#include "common/prompt.h"
#include "panel/engine/panel_engine.h"
#include "panel/midi_control/midi_control.h"
#include "platform/settings_store.h"

class QComboBox;

namespace j4::panel::dialogs {

class BpmPluginDialog final : public QDialog {
  public:
    BpmPluginDialog(PanelEngine& engine, platform::SettingsStore& user, common::Prompt& prompt,
                    QWidget* parent);
    QComboBox* choice() const { return choice_; }
    void accept() override;

  private:
    PanelEngine& engine_;
    platform::SettingsStore& user_;
    common::Prompt& prompt_;
    QComboBox* choice_;
};

class MidiSetupDialog final : public QDialog {
  public:
    MidiSetupDialog(midi_control::MidiControl& control, common::Prompt& prompt, QWidget* parent);
    QComboBox* map() const { return map_; }
    QComboBox* channel() const { return channel_; }
    QComboBox* input() const { return input_; }
    void accept() override;

  private:
    midi_control::MidiControl& control_;
    common::Prompt& prompt_;
    QComboBox* map_;
    QComboBox* channel_;
    QComboBox* input_;
};

void runBpmPluginChoice(QWidget* owner, PanelEngine& engine, platform::SettingsStore& user,
                        common::Prompt& prompt);
void runMidiSetup(QWidget* owner, midi_control::MidiControl& control, common::Prompt& prompt);

}  // namespace j4::panel::dialogs
