/*
 * Builds the File, Tools and Window menus on a menu bar. Each item stores its command number as
 * the action's data, and choosing it passes that number to `runShared` on the given
 * SharedCommands. `addMenu` fills a menu through `addItem` and then `followStates`, which
 * refreshes each item's enabled and checked state from the same commands object every time the
 * menu is about to show. The lambdas hold the commands object by reference, so it must outlive the
 * menus.
 */
#include "ui/framework/shared_menus.h"

#include <QAction>
#include <QKeySequence>
#include <QMenu>
#include <QMenuBar>
#include <initializer_list>

#include "ui/framework/command_numbers.h"

namespace j4::ui {

namespace {

// One entry of the tables below: the command number, the title (translated through QMenu::tr), the
// shortcut as key-sequence text, and whether the item shows a check mark.
struct Item {
    int command;
    const char* text;
    const char* keys;
    bool checkable = false;
};

// The command number stored with setData is what followStates reads back. The menu is the
// connection's context, so the connection ends with the menu.
QAction* addItem(QMenu& menu, SharedCommands& commands, const Item& item) {
    QAction* a = menu.addAction(QMenu::tr(item.text));
    a->setData(item.command);
    // A null pointer and "" both leave the item without a shortcut, as with Save As.
    if (item.keys && *item.keys) a->setShortcut(QKeySequence(QString::fromLatin1(item.keys)));
    a->setCheckable(item.checkable);
    QObject::connect(a, &QAction::triggered, &menu,
                     [&commands, command = item.command] { commands.runShared(command); });
    return a;
}

// Before the menu shows, every shared item takes its state from the main window.
void followStates(QMenu& menu, SharedCommands& commands, int ownCommand = 0) {
    QObject::connect(&menu, &QMenu::aboutToShow, &menu, [&menu, &commands, ownCommand] {
        for (QAction* a : menu.actions()) {
            const int command = a->data().toInt();
            // Separators carry no data, which reads as 0. The child window's own Close has no
            // shared state and keeps its enabled state.
            if (command == 0 || command == CMD_CLOSE_WINDOW) continue;
            // The window's own entry is always greyed. For example, a window that passes
            // CMD_CUE_LIST sees Cue List disabled even when the main window enables it. With
            // ownCommand 0 no item matches, because command 0 was skipped above.
            a->setEnabled(command != ownCommand && commands.sharedEnabled(command));
            if (a->isCheckable()) a->setChecked(commands.sharedChecked(command));
        }
    });
}

QMenu* addMenu(QMenuBar& bar, SharedCommands& commands, const char* title,
               std::initializer_list<Item> items, int ownCommand = 0) {
    QMenu* menu = bar.addMenu(QMenu::tr(title));
    for (const Item& item : items) addItem(*menu, commands, item);
    followStates(*menu, commands, ownCommand);
    return menu;
}

}  // namespace

QMenu* addFileMenu(QMenuBar& bar, SharedCommands& commands, std::function<void()> close) {
    QMenu* menu = addMenu(bar, commands, "&File",
                          {{CMD_NEW_SHOW, "&New Show", "Ctrl+N"},
                           {CMD_OPEN_SHOW, "&Open Show...", "Ctrl+O"},
                           {CMD_SAVE, "&Save", "Ctrl+S"},
                           {CMD_SAVE_AS, "Save &As...", ""}});
    menu->addSeparator();
    // A non-empty `close` gives a Close item whose data is CMD_CLOSE_WINDOW and which calls
    // `close` directly instead of going through runShared.
    if (close) {
        QAction* a = menu->addAction(QMenu::tr("&Close"));
        a->setData(CMD_CLOSE_WINDOW);
        QObject::connect(a, &QAction::triggered, menu, std::move(close));
    } else {
        // The main window's Exit goes through the shared commands like every other item.
        addItem(*menu, commands, {CMD_EXIT, "E&xit", "Alt+F4"});
    }
    return menu;
}

QMenu* addToolsMenu(QMenuBar& bar, SharedCommands& commands) {
    return addMenu(bar, commands, "&Tools",
                   {{CMD_PANEL, "Quelvo...", ""},
                    {CMD_VJ_LINK, "ArKaos (ArtNet) Interface", "", true},
                    {CMD_ARTNET_OUTPUT, "ArtNet Output", "", true},
                    {CMD_SACN_OUTPUT, "sACN Output", "", true},
                    {CMD_OLA_OUTPUT, "OLA Output", "", true},
                    {CMD_VISUALIZER_LINK, "Capture 3.0, 2005", "", true}});
}

// `ownCommand` is passed on to followStates, which greys that window's own entry.
QMenu* addWindowMenu(QMenuBar& bar, SharedCommands& commands, int ownCommand) {
    return addMenu(bar, commands, "&Window",
                   {{CMD_MAIN, "&Main", "Ctrl+1"},
                    {CMD_DEVICE_MANAGER, "&Device Manager...", "Ctrl+2"},
                    {CMD_CUE_LIST, "&Cue List...", "Ctrl+3"},
                    {CMD_EVENT_LIST, "&Event List...", "Ctrl+4"},
                    {CMD_CUE_EDITOR, "C&ue Editor", "Ctrl+5"},
                    {CMD_TEMPLATE_EDITOR, "&Template Editor", "Ctrl+6"}},
                   ownCommand);
}

}  // namespace j4::ui
