#pragma once
// The configuration menu the panel's "Config" button opens: "&Default" and the other
// skins of the skin folder (a check mark on the one in use), "Get skins &Online...",
// "&MIDI Setup..." and "&BPM Plug-in Setup...". The entries are built as plain data, so
// the order and the check marks are tested without showing a menu; the menu itself
// only reports the command chosen.
//
// Window thread only.

#include <QPoint>
#include <string>
#include <vector>

#include "panel/skin/skin_menu.h"

class QWidget;

namespace j4::panel::app {

inline constexpr int COMMAND_MIDI_SETUP = 32826;   // "&MIDI Setup..."
inline constexpr int COMMAND_PLUGIN_SETUP = 32827; // "&BPM Plug-in Setup..."

struct ConfigMenuEntry {
    std::string text;  // empty: a separator
    int command = 0;
    bool checked = false;
    bool checkable = false;
    bool enabled = true;
    bool operator==(const ConfigMenuEntry&) const = default;
};

// `onlineAvailable`: whether a download location is set ("Get skins Online" is greyed
// out without one).
std::vector<ConfigMenuEntry> configMenuEntries(const skin::SkinMenu& skins, bool onlineAvailable);

// Shows the entries as a popup menu at `globalPos` and returns the command chosen, or 0.
int execConfigMenu(QWidget* owner, const std::vector<ConfigMenuEntry>& entries, QPoint globalPos);

}  // namespace j4::panel::app
