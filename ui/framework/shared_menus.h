#pragma once
// The menus every console window carries: File (the show-file commands), Tools (the
// performance panel and the network links) and Window (the console's windows). Their
// commands are the main window's: a window builds them over the SharedCommands the
// main window gives it, and choosing one hands the number over unchanged. Each menu
// asks for its items' enabled and checked states as it opens, so a window never keeps
// a copy of state that lives elsewhere.
//
// Thread: the user-interface thread.

#include <functional>

class QMenu;
class QMenuBar;

namespace j4::ui {

// Carried out by the main window for every window.
class SharedCommands {
  public:
    virtual ~SharedCommands() = default;
    virtual void runShared(int command) = 0;
    virtual bool sharedEnabled(int command) const = 0;
    virtual bool sharedChecked(int command) const = 0;
};

// File: New, Open, Save, Save As, then the window's own last item: `close` under
// "&Close" (a child window) or, when `close` is empty, "E&xit" (the main window).
QMenu* addFileMenu(QMenuBar& bar, SharedCommands& commands, std::function<void()> close);
// Tools: the performance panel, the VJ link, the Art-Net output, the visualizer link.
QMenu* addToolsMenu(QMenuBar& bar, SharedCommands& commands);
// Window: Main, Device Manager, Cue List, Event List, Cue Editor, Template Editor.
// `ownCommand` is the item of the window that builds the menu (grayed there).
QMenu* addWindowMenu(QMenuBar& bar, SharedCommands& commands, int ownCommand);

}  // namespace j4::ui
