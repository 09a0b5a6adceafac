#pragma once
// The Template Editor window: a vertical tool strip (pointer, fader, position, select,
// mode) beside the layout area (TemplateControlView) where one Template's controls are
// laid out and given their properties, and the commands that save them back to the
// Template library. It edits a working copy: nothing reaches the Template's file until
// Save or Save As. At most one exists (the main window opens it on UM_EDIT_TEMPLATE and
// hands it the next Template with loadTemplate); it deletes itself when closed.
//
// Menus: File ("&Save Template" Ctrl+S, "Save &As...", "&Close"), Edit ("&Delete" Del,
// "Select &All", "&Properties..."; also the layout area's context menu) and the shared
// Window menu, whose "&Template Editor" item (CMD_TEMPLATE_EDITOR) is grayed here.
//
// Messages: it answers UM_TEMPLATE_DELETED and UM_FOLDER_DELETED (wparam folder index,
// lparam Template index in the folder, as the Device Manager sends them) by closing at
// once, without a question, when its own Template or folder is gone from the library;
// UM_TEMPLATE_RENAMED by re-titling; UM_RENDER_RESET by redrawing. A Save As that
// creates a Template broadcasts UM_TEMPLATE_ADDED (folder index, Template index).
//
// Closing with unsaved changes asks 511 (Yes saves, and a save that fails keeps the
// window; Cancel keeps it); the main window asks mayClose() before the program exits.
//
// Failure: a Template whose controls cannot be loaded or hold a control the layout area
// cannot show leaves opened() false: the main window shows message 533 and deletes the
// window. Refusals of the dialogs and of saving show their numbered messages and keep
// the edited controls.
//
// Thread: the user-interface thread. It never takes the engine lock; the Template
// library is used only from this thread.

#include <QMainWindow>
#include <map>

#include "common/prompt.h"
#include "console/console_app.h"
#include "ui/artwork/artwork.h"
#include "ui/framework/shared_menus.h"
#include "ui/framework/window_registry.h"
#include "ui/template_editor/template_control_view.h"

class QAction;
class QActionGroup;
class QMenu;
class QToolBar;

namespace j4::ui::template_editor {

// The Template to edit: a folder of the library and a Template in it, or (index -1) a
// new Template not yet saved, which Save turns into a Save As.
struct TemplateChoice {
    int folder = -1;
    int index = -1;
};

// The window's own commands (the shared ones are in ui/framework/command_numbers.h).
enum TemplateEditorCommand : int {
    CMD_SELECT_ALL = 40068,
    CMD_PROPERTIES = 40069,
    CMD_TOOL_POINTER = 40070,
    CMD_TOOL_FADER = 40071,
    CMD_TOOL_POSITION = 40072,
    CMD_TOOL_SELECT = 40073,
    CMD_TOOL_MODE = 40074,
};

class TemplateEditorWindow final : public QMainWindow, public RegisteredWindow {
  public:
    TemplateEditorWindow(console::ConsoleApp& app, WindowRegistry& registry, SharedCommands& shared,
                         common::Prompt& prompt, TemplateChoice choice);
    ~TemplateEditorWindow() override;

    // False when the Template could not be opened (see Failure above).
    bool opened() const { return opened_; }

    void onBroadcast(int message, intptr_t wparam, intptr_t lparam) override;

    // Another Template into the open window. While one of the window's dialogs is open
    // the system beeps and nothing changes; unsaved changes ask 511 first. False when
    // the current Template stays.
    bool loadTemplate(TemplateChoice choice);
    // The exit question: true when the window may go (nothing to save, saved, or the
    // changes given up); the close that follows then asks nothing.
    bool mayClose();

    // --- the commands ---
    bool save();
    bool saveAs();
    void deleteSelection();
    void selectAll();
    void showProperties();
    void chooseTool(Tool tool);

    // --- what tests and the picture drive ---
    TemplateControlView& view() { return *view_; }
    show::Template* editedTemplate() const { return tpl_; }
    int folderIndex() const;
    bool modified() const { return view_->layout().modified(); }
    QAction* action(int command) const;
    QMenu* editMenu() const { return editMenu_; }
    QMenu* contextMenu() const { return contextMenu_; }
    QToolBar* toolStrip() const { return tools_; }
    // Brings the Edit items' enabled states up to date.
    void updateActions();

  protected:
    void closeEvent(QCloseEvent* event) override;

  private:
    bool open(TemplateChoice choice);
    void buildMenus();
    void buildToolStrip();
    QAction* addCommand(int command, const QString& text, const QString& keys);
    void retitle();
    void reloadLogo();
    void changed();
    // Message 511 before the changes would be lost: true when they were saved or
    // given up, false when the user cancelled or the save failed.
    bool settleChanges();
    // Whether the Template (or folder) being edited is still in the library.
    bool templateGone() const;
    bool folderGone() const;
    void closeQuietly();

    console::ConsoleApp& app_;
    WindowRegistry& registry_;
    SharedCommands& shared_;
    common::Prompt& prompt_;
    artwork::Artwork artwork_;
    TemplateControlView* view_ = nullptr;
    QToolBar* tools_ = nullptr;
    QActionGroup* toolGroup_ = nullptr;
    QMenu* editMenu_ = nullptr;
    QMenu* contextMenu_ = nullptr;
    std::map<int, QAction*> actions_;
    show::TemplateFolder* folder_ = nullptr;
    show::Template* tpl_ = nullptr;  // null for a new Template
    bool opened_ = false;
    bool closeConfirmed_ = false;
    bool inDialog_ = false;
};

}  // namespace j4::ui::template_editor
