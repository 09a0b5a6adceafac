#pragma once
// What the panel's window asks of the program: the dialogs (save, clear, edit and
// assign Cues, About), the configuration menu and its commands (skins, the skin
// download location, MIDI setup, the beat plug-in), and the close question.
//
// Skins: a chosen skin is loaded completely before anything changes; the window then
// gets it through `applySkin`, and "Current Skin" names it. A skin that does not load
// changes nothing and is reported ("Error loading skin file.").
//
// Closing: the user's close (the Close button, the window manager) asks the close
// question; a close the console ordered (closeWithoutAsking) does not.
//
// Threads: the window thread only. The dialogs take the panel lock themselves, briefly.

#include <functional>
#include <string>

#include "common/prompt.h"
#include "panel/dialogs/save_options.h"
#include "panel/engine/panel_engine.h"
#include "panel/face/panel_services.h"
#include "panel/skin/skin.h"
#include "panel/skin/skin_settings.h"
#include "platform/settings_store.h"

namespace j4::panel::midi_control {
class MidiControl;
}

namespace j4::panel::app {

struct ProgramServicesParts {
    PanelEngine& engine;
    platform::SettingsStore& user;
    const platform::SettingsStore& machine;
    common::Prompt& prompt;
    skin::SkinSettings skins;
    // The exchange file the console published (checked by the program's life cycle).
    std::function<std::string()> exchangePath;
    // Puts a newly loaded skin in place of the window's.
    std::function<void(const skin::Skin&)> applySkin;
    // Opens a location with the desktop (the skin download location).
    std::function<void(const std::string&)> openLocation;
    // Shows the configuration menu and returns the command chosen (0: none); tests
    // answer without a menu.
    std::function<int(QWidget* owner, QPoint globalPos)> menuChoice;
};

class ProgramServices final : public face::PanelServices {
  public:
    explicit ProgramServices(ProgramServicesParts parts);

    // The MIDI handler, once it exists (it is made after the window).
    void setMidiControl(midi_control::MidiControl* midi) { midi_ = midi; }
    // The next close needs no question (the console asked for it).
    void closeWithoutAsking() { closeAsked_ = true; }

    // One command of the configuration menu.
    void runConfigCommand(QWidget* owner, int command);

    void saveSequence(QWidget* owner) override;
    void clearSequence(QWidget* owner) override;
    void editCues(QWidget* owner, int chaser) override;
    void assignCues(QWidget* owner) override;
    void about(QWidget* owner) override;
    void configMenu(QWidget* owner, QPoint globalPos) override;
    bool confirmClose(QWidget* owner) override;

    // The entries of the configuration menu now (the skin folder is listed again).
    std::vector<struct ConfigMenuEntry> configEntries() const;

  private:
    void selectSkin(const std::string& fileName);

    ProgramServicesParts parts_;
    dialogs::SaveOptions saveOptions_;
    midi_control::MidiControl* midi_ = nullptr;
    bool closeAsked_ = false;
};

}  // namespace j4::panel::app
