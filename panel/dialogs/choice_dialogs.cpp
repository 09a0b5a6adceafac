/*
 * Builds the BPM plug-in and MIDI setup dialogs as combo boxes in a form above OK and Cancel, with
 * their lines coming from choice_lines. Each accept applies the choice and calls QDialog::accept
 * only on success; otherwise it warns and the dialog stays open. The run functions first check
 * that there is anything to choose and warn instead of showing the dialog when there is not; then
 * they run it modally. The panel lock is taken in inner blocks that end before any warning.
 */
#include "panel/dialogs/choice_dialogs.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QVBoxLayout>

#include "common/panel_link_names.h"
#include "midi/port_label.h"
#include "panel/dialogs/choice_lines.h"
#include "panel/dialogs/panel_warning.h"
#include "ui/dialogs/dialog_kit.h"

namespace j4::panel::dialogs {

namespace {

// The box is created with the dialog as parent, which owns it.
QComboBox* makeChoice(const std::vector<std::string>& lines, int selected, QWidget* parent) {
    auto* box = new QComboBox(parent);
    for (const std::string& line : lines) box->addItem(QString::fromStdString(line));
    box->setCurrentIndex(selected);
    return box;
}

// Puts the OK and Cancel buttons below the form, then hands the dialog and title to finishDialog.
void layOut(QDialog* dialog, const QString& title, QFormLayout* form) {
    auto* layout = new QVBoxLayout(dialog);
    layout->addLayout(form);
    layout->addWidget(ui::dialogs::makeOkCancel(dialog));
    ui::dialogs::finishDialog(dialog, title);
}

}  // namespace

BpmPluginDialog::BpmPluginDialog(PanelEngine& engine, platform::SettingsStore& user,
                                 common::Prompt& prompt, QWidget* parent)
    : QDialog(parent), engine_(engine), user_(user), prompt_(prompt) {
    {
        auto panel = engine_.lock();
        const auto& list = panel.plugins().list();
        choice_ =
            makeChoice(pluginLines(list), pluginLine(panel.plugins().current(), list.size()), this);
    }
    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("BPM &Plug-in:"), choice_);
    layOut(this, QStringLiteral("Select BPM Plug-in"), form);
}

void BpmPluginDialog::accept() {
    const int line = choice_->currentIndex();
    bool loaded = true;
    {
        auto panel = engine_.lock();
        // The current plug-in is unloaded before either branch, so a failed load leaves none
        // loaded.
        panel.plugins().unload();
        if (line <= 0) {
            // All bits set: no plug-in. A failed write only loses the choice for next time.
            (void)user_.writeNumber(common::PANEL_SETTINGS_KEY, SETTING_PLUGIN, 0xFFFFFFFFu);
        } else {
            // line - 1 undoes the None line's shift.
            loaded = panel.plugins().load(line - 1, false, &user_).ok();
        }
    }
    // Checked after the block, so the warning appears with the lock released.
    if (!loaded) {
        warn(prompt_, common::PANEL_TEXT_PLUGIN_NOT_LOADED);
        return;
    }
    QDialog::accept();
}

void runBpmPluginChoice(QWidget* owner, PanelEngine& engine, platform::SettingsStore& user,
                        common::Prompt& prompt) {
    bool none = false;
    {
        auto panel = engine.lock();
        // The lock is held only for this check and is released before the warning or the dialog.
        none = panel.plugins().list().empty();
    }
    if (none) {
        warn(prompt, common::PANEL_TEXT_NO_PLUGINS);
        return;
    }
    BpmPluginDialog dialog(engine, user, prompt, owner);
    dialog.exec();
}

MidiSetupDialog::MidiSetupDialog(midi_control::MidiControl& control, common::Prompt& prompt,
                                 QWidget* parent)
    : QDialog(parent), control_(control), prompt_(prompt) {
    const midi_control::MidiSettings& s = control_.settings();
    std::vector<std::string> labels;
    const std::vector<std::string> names = control_.midiIn().portNames();
    for (size_t i = 0; i < names.size(); ++i) {
        // Each port's label combines its index and name; midiInputLines then makes the device
        // names that follow the None line.
        labels.push_back(midi::portLabel(static_cast<int>(i), names[i]));
    }
    const auto inputs = midiInputLines(labels);
    map_ = makeChoice(midiMapLines(), static_cast<int>(s.map), this);
    channel_ = makeChoice(midiChannelLines(), s.channel, this);
    // The stored port is matched by device name, not index, and falls back to None.
    input_ = makeChoice(inputs, midiInputLine(inputs, s.port), this);
    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("MIDI Map:"), map_);
    form->addRow(QStringLiteral("MIDI Channel:"), channel_);
    form->addRow(QStringLiteral("MIDI Input:"), input_);
    layOut(this, QStringLiteral("MIDI Setup"), form);
}

void MidiSetupDialog::accept() {
    // currentIndex is -1 with no selection; max clamps map and channel to 0, while the input index
    // goes through as it is.
    const auto map = static_cast<midi_control::MidiMap>(std::max(0, map_->currentIndex()));
    const auto result =
        control_.applySetup(input_->currentIndex(), map, std::max(0, channel_->currentIndex()));
    // Only a refused port keeps the dialog open; any other result closes it.
    if (result == midi_control::MidiControl::SetupResult::PortRefused) {
        warn(prompt_, common::PANEL_TEXT_MIDI_NOT_OPENED);
        return;
    }
    QDialog::accept();
}

void runMidiSetup(QWidget* owner, midi_control::MidiControl& control, common::Prompt& prompt) {
    if (control.midiIn().PortCount() == 0) {
        warn(prompt, common::PANEL_TEXT_NO_MIDI_PORTS);
        return;
    }
    MidiSetupDialog dialog(control, prompt, owner);
    dialog.exec();
}

}  // namespace j4::panel::dialogs
