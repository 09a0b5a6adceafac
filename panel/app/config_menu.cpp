/*
 * Turns the skin menu into the configuration menu's entries in a fixed order, then shows them as a
 * QMenu and maps the chosen action back to its command number. An entry with empty text becomes a
 * separator.
 */
#include "panel/app/config_menu.h"

#include <QAction>
#include <QMenu>

namespace j4::panel::app {

std::vector<ConfigMenuEntry> configMenuEntries(const skin::SkinMenu& skins, bool onlineAvailable) {
    std::vector<ConfigMenuEntry> entries;
    // Default and every listed skin are checkable, so the check mark from the skin menu shows; the
    // other entries are not.
    entries.push_back({"&Default", skin::COMMAND_DEFAULT_SKIN, skins.defaultChecked, true, true});
    for (const skin::SkinMenuItem& item : skins.items)
        entries.push_back({item.text, item.command, item.checked, true, true});
    // An empty entry has empty text, which the menu turns into a separator.
    entries.push_back({});
    // Greyed out when onlineAvailable is false.
    entries.push_back({"Get skins &Online...", skin::COMMAND_SKINS_ONLINE, false, false,
                       onlineAvailable});
    entries.push_back({});
    entries.push_back({"&MIDI Setup...", COMMAND_MIDI_SETUP, false, false, true});
    entries.push_back({"&BPM Plug-in Setup...", COMMAND_PLUGIN_SETUP, false, false, true});
    return entries;
}

int execConfigMenu(QWidget* owner, const std::vector<ConfigMenuEntry>& entries, QPoint globalPos) {
    QMenu menu(owner);
    for (const ConfigMenuEntry& e : entries) {
        if (e.text.empty()) {
            menu.addSeparator();
            continue;
        }
        QAction* action = menu.addAction(QString::fromStdString(e.text));
        // The command rides on the action, so the chosen action alone gives it back.
        action->setData(e.command);
        action->setCheckable(e.checkable);
        action->setChecked(e.checked);
        action->setEnabled(e.enabled);
    }
    const QAction* chosen = menu.exec(globalPos);
    // Dismissing the menu returns no action, which becomes 0.
    return chosen != nullptr ? chosen->data().toInt() : 0;
}

}  // namespace j4::panel::app
