#pragma once
// The Cue List window: every Cue of the show in ascending number order, with their
// names and descriptions edited in place, and the commands that create, duplicate,
// delete and open Cues. At most one exists (the main window opens it with Ctrl+3 and
// brings it forward after that); it deletes itself when closed.
//
// Edits go through the console's ShowSession, one call per gesture, after any dialog
// has closed; the session marks the show changed. After a change of Cues the window
// broadcasts UM_CUES_CHANGED (the main window's strip labels, the Event List and this
// table follow it); a rename also broadcasts UM_LIVE_REFRESH, a delete UM_CUE_DELETED
// (wparam and lparam: the first and last deleted number), Edit Cue UM_EDIT_CUE with the
// Cue's number for the main window to open the Cue Editor. It answers UM_CUES_CHANGED,
// UM_CUE_DELETED and UM_LIVE_REFRESH (rows read again), UM_TITLE_CHANGED (re-titled)
// and UM_SHOW_REPLACED (selection cleared, back to the top). A 250 ms poll of the
// session's revision catches changes nobody broadcast.
//
// Failure: a refused number in the Enter Cue Number dialog shows message 530 and the
// dialog stays; an edit the session refuses (its Cue deleted meanwhile) changes nothing.
//
// Thread: the user-interface thread. It never takes the engine lock itself.

#include <QMainWindow>
#include <map>

#include "common/prompt.h"
#include "console/console_app.h"
#include "ui/cue_list/cue_table.h"
#include "ui/framework/shared_menus.h"
#include "ui/framework/window_registry.h"

class QAction;
class QMenu;
class QTimer;

namespace j4::ui::cue_list {

class CueListWindow final : public QMainWindow, public RegisteredWindow {
  public:
    CueListWindow(console::ConsoleApp& app, WindowRegistry& registry, SharedCommands& shared,
                  common::Prompt& prompt);
    ~CueListWindow() override;

    void onBroadcast(int message, intptr_t wparam, intptr_t lparam) override;

    // --- the commands (the menus' items call these) ---
    void insertCue();
    void duplicateCue();
    void editCue();
    void deleteSelection();

    // --- what tests and the picture drive ---
    CueTable& table() { return *table_; }
    // The Edit menu's and context menu's item of a command (CueListCommand), or null.
    QAction* action(int command) const;
    QMenu* editMenu() const { return editMenu_; }
    QMenu* contextMenu() const { return contextMenu_; }
    // Brings the items' enabled states up to date (done whenever the selection moves).
    void updateActions();

  protected:
    void closeEvent(QCloseEvent* event) override;

  private:
    void buildMenus();
    QAction* addCommand(int command, const char* text, const char* keys);
    void commit(common::CueNumber number, Column column, const std::string& text);
    void showContextMenu(const QPoint& global);
    void retitle();
    bool cueExists(common::CueNumber number) const;
    common::CueNumber nextFreeNumber(common::CueNumber from) const;

    console::ConsoleApp& app_;
    WindowRegistry& registry_;
    SharedCommands& shared_;
    common::Prompt& prompt_;
    CueTable* table_ = nullptr;
    QMenu* editMenu_ = nullptr;
    QMenu* contextMenu_ = nullptr;
    std::map<int, QAction*> actions_;
    QTimer* poll_ = nullptr;
};

}  // namespace j4::ui::cue_list
