#pragma once
// The console's main window: the live controls on their 766 x 566 content below a tool
// strip (scroll bars when the window is smaller), the main menu, the keyboard (focus
// ring, flash keys, Space), the 30 ms change poll, presets, assignments, bump modes and
// the show-file commands. Every gesture goes to the engine's live controls or to the
// console's edit path; the window never takes the engine lock.
//
// Thread: the user-interface thread. Automation's show paths and the other requests the
// console's worker threads leave for it arrive through the console's main-thread wake-up,
// which the window services from the event loop — never while a modal dialog is up.

#include <QMainWindow>
#include <QPointer>
#include <array>
#include <functional>
#include <memory>
#include <optional>

#include "console/console_app.h"
#include "ui/artwork/artwork.h"
#include "ui/framework/shared_menus.h"
#include "ui/framework/window_registry.h"
#include "ui/live/bump_group.h"
#include "ui/main_window/change_poll.h"
#include "ui/main_window/engine_levels.h"
#include "ui/main_window/file_commands.h"
#include "ui/main_window/focus_ring.h"

class QAction;
class QActionGroup;
class QKeySequence;
class QMenu;
class QScrollArea;
class QSizeGrip;
class QSocketNotifier;
class QTimer;
class QToolBar;

namespace j4::ui {

namespace cue_list {
class CueListWindow;
}
namespace event_list {
class EventListWindow;
}
namespace device_manager {
class DeviceManagerWindow;
}
namespace cue_editor {
class CueEditorWindow;
}
namespace template_editor {
class TemplateEditorWindow;
struct TemplateChoice;
}
namespace widgets {
class FaderStripWidget;
class SubmasterStripWidget;
class XYPadWidget;
class BumpModeSelectorWidget;
}  // namespace widgets
class LiveContent;

class MainWindow final : public QMainWindow, public RegisteredWindow, public SharedCommands {
  public:
    MainWindow(console::ConsoleApp& app, WindowRegistry& registry, common::Prompt& prompt,
               FileChooser& chooser);
    ~MainWindow() override;

    void onBroadcast(int message, intptr_t wparam, intptr_t lparam) override;

    // The commands every window's File, Tools and Window menus carry out here. A
    // command that is not enabled does nothing (a shortcut may still reach here).
    void runShared(int command) override;
    bool sharedEnabled(int command) const override;
    bool sharedChecked(int command) const override;

    // --- what tests and the screenshot program drive ---
    FocusTarget focus() const { return focus_; }
    live::BumpGroup& bumps() { return bumps_; }
    widgets::SubmasterStripWidget& submaster(int index) { return *submasters_[index]; }
    widgets::FaderStripWidget& grandMaster() { return *grandMaster_; }
    widgets::XYPadWidget& xyPad() { return *xyPad_; }
    // The Cue List and the Event List while they are open (else null).
    cue_list::CueListWindow* cueList();
    event_list::EventListWindow* eventList();
    device_manager::DeviceManagerWindow* deviceManager();
    cue_editor::CueEditorWindow* cueEditor();
    // Opens the Cue Editor on `cue`, or shows it there when it is open (UM_EDIT_CUE).
    void openCueEditor(common::CueNumber cue);
    template_editor::TemplateEditorWindow* templateEditor();
    // Opens the Template Editor on a Template (folder and index; index -1: a new one in
    // that folder), or loads it into the open editor (UM_EDIT_TEMPLATE). Message 533 when
    // the Template cannot be opened.
    void openTemplateEditor(template_editor::TemplateChoice choice);
    // One tick of the change poll (the timer calls it every 30 ms).
    void pollChanges();
    FileCommands& files() { return files_; }
    QScrollArea& scrollArea() { return *scroll_; }
    QSizeGrip& sizeGrip() { return *sizeGrip_; }
    QMenu& contextMenu() { return *contextMenu_; }
    // The bump mode, as the menu or a click on the selector chooses it.
    void selectBumpMode(live::BumpMode mode);
    // SIGINT or SIGTERM: the window closes; a changed show is saved to its own file when
    // it has one (kept as it was otherwise), without questions nobody is there to answer.
    void closeWithoutQuestions();

  protected:
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void changeEvent(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void buildMenus();
    QAction* addCommand(QMenu& menu, const QString& label, const QKeySequence& keys,
                        std::function<void()> run);
    static QString manualPath();
    static std::optional<console::NetworkOutput> networkOutput(int command);
    static void bringForward(QWidget& window);
    void closeChildWindows();
    // Asks the no-node question of a started Art-Net sender that waits for it.
    void askNoNodeQuestions();
    void buildToolbar();
    void setFocusTarget(FocusTarget target);
    // Calls `visit` with the live control of a focus target.
    template <typename Visit>
    void withControl(FocusTarget target, Visit&& visit);
    void forwardKey(live::Key key);

    void serviceConsole();
    void assignCue();
    void snapshot();
    void dmxInputSettings();
    void retitle();
    void applyStartState();
    void placeWindow();

    console::ConsoleApp& app_;
    WindowRegistry& registry_;
    common::Prompt& prompt_;
    artwork::Artwork artwork_;
    EngineLevels levels_;
    live::BumpGroup bumps_;
    LiveControlRouter router_;
    FileCommands files_;

    LiveContent* content_ = nullptr;
    QScrollArea* scroll_ = nullptr;
    QSizeGrip* sizeGrip_ = nullptr;
    // The other top-level windows while they are open (each deletes itself on close).
    QPointer<cue_list::CueListWindow> cueList_;
    QPointer<event_list::EventListWindow> eventList_;
    QPointer<device_manager::DeviceManagerWindow> devices_;
    QPointer<cue_editor::CueEditorWindow> cueEditor_;
    QPointer<template_editor::TemplateEditorWindow> templateEditor_;
    struct TablePollPause {
        explicit TablePollPause(QPointer<event_list::EventListWindow> window);
        ~TablePollPause();
        TablePollPause(const TablePollPause&) = delete;
        TablePollPause& operator=(const TablePollPause&) = delete;
        QPointer<event_list::EventListWindow> window_;
    };
    QToolBar* toolbar_ = nullptr;
    widgets::FaderStripWidget* grandMaster_ = nullptr;
    widgets::XYPadWidget* xyPad_ = nullptr;
    widgets::BumpModeSelectorWidget* selector_ = nullptr;
    std::array<widgets::SubmasterStripWidget*, common::SUBMASTER_COUNT> submasters_{};
    std::unique_ptr<ChangePoll> poll_;
    QTimer* pollTimer_ = nullptr;
    QSocketNotifier* wake_ = nullptr;
    std::array<QAction*, 3> modeActions_{};
    QAction* assignCue_ = nullptr;
    std::array<QAction*, 3> clears_{};
    QAction* manual_ = nullptr;
    QMenu* presetLoads_ = nullptr;
    QMenu* presetSaves_ = nullptr;
    QMenu* contextMenu_ = nullptr;
    int pollsSinceQuestionLook_ = 0;
    bool asking_ = false;

    FocusTarget focus_;
    int spaceHeld_ = -1;
    bool closing_ = false;
};

}  // namespace j4::ui
