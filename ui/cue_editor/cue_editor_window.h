#pragma once
// The Cue Editor: the channel values of one Cue edited through its Devices' controls. On
// the left a tree of the Cue's Devices grouped by Template (multiple selection); beyond a
// splitter (the tree 220 pixels wide at first, 30..400 when dragged) the control area
// shows the selected Devices' value widgets. Next, Previous and Goto move to other Cues,
// keeping the selected Devices the new Cue also holds; Insert and Duplicate make a Cue
// and move to it; Add/Remove changes the Cue's Devices.
//
// Live preview: while the editor is open the edited Cue plays on the X layer of the
// current Event List (ShowSession::previewCue); the layers get back what they had when
// the editor closes, moves to another Cue or another list becomes current (the 250 ms
// poll follows the list). When the show runs as the editor opens, message 543 says the
// preview is off; later moves skip it quietly.
//
// It closes itself when its Cue is deleted (UM_CUE_DELETED) or the show is replaced
// (UM_SHOW_REPLACED), and deletes itself when closed. The main window opens one on
// UM_EDIT_CUE / CMD_CUE_EDITOR and retargets an open one with showCue(), which is
// refused (a beep, false) while one of the editor's own dialogs is open.
//
// Thread: the user-interface thread. Edits go through the console's ShowSession, reads
// through session.read(); the window never takes the engine lock itself.

#include <QMainWindow>
#include <QPointer>
#include <map>
#include <memory>

#include "common/prompt.h"
#include "console/console_app.h"
#include "ui/artwork/artwork.h"
#include "ui/cue_editor/device_groups.h"
#include "ui/cue_editor/device_tree.h"
#include "ui/cue_editor/session_cue_values.h"
#include "ui/cue_widgets/cue_control_view.h"
#include "ui/framework/multi_select_tree.h"
#include "ui/framework/shared_menus.h"
#include "ui/framework/window_registry.h"

class QAction;
class QSplitter;
class QTimer;

namespace j4::ui::cue_editor {

class AddRemoveDevicesDialog;

class CueEditorWindow final : public QMainWindow, public RegisteredWindow, private TreeListener {
  public:
    static constexpr int TREE_WIDTH = 220;
    static constexpr int MIN_TREE_WIDTH = 30;
    static constexpr int MAX_TREE_WIDTH = 400;
    static constexpr int POLL_MS = 250;

    CueEditorWindow(console::ConsoleApp& app, WindowRegistry& registry, SharedCommands& shared,
                    common::Prompt& prompt, common::CueNumber cue);
    ~CueEditorWindow() override;

    // Moves the editor to Cue `cue`; false (with a beep) while one of its dialogs is
    // open or when there is no such Cue.
    bool showCue(common::CueNumber cue);
    void onBroadcast(int message, intptr_t wparam, intptr_t lparam) override;

    // --- the commands ---
    void nextCue();
    void previousCue();
    void gotoCue();
    void insertCue();
    void duplicateCue();
    void addRemoveDevices();

    // --- what tests, the picture and the benchmark drive ---
    common::CueNumber cue() const { return values_.cue(); }
    MultiSelectTree& tree() const { return *tree_; }
    cue_widgets::CueControlView& controls() const { return *controls_; }
    SessionCueValues& values() { return values_; }
    QAction* action(int command) const;
    // The open Add/Remove dialog, or null.
    AddRemoveDevicesDialog* addRemoveDialog() const;
    std::vector<const show::Device*> selectedDevices() const;
    void selectDevices(const std::vector<const show::Device*>& devices);
    // The 250 ms poll: values read again after changes made elsewhere, the preview moved
    // to a list that became current.
    void poll();
    void updateActions();

  protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    bool event(QEvent* event) override;

  private:
    void buildMenus();
    QAction* addCommand(int command, const char* text, const char* keys);
    void treeSelectionChanged(MultiSelectTree& tree) override;
    void showSelection();
    void tellVisualizer(const std::vector<int>& addresses);
    void load(common::CueNumber cue);
    void fillTree(const std::vector<const show::Device*>& keepSelected);
    void selectFirstDevice();
    void retitle();
    void setPreview(bool report);
    std::vector<DeviceEntry> cueDevices() const;
    std::vector<DeviceEntry> showDevices() const;
    std::string templateName(const common::Identity& identity) const;
    bool cueExists(common::CueNumber number) const;
    std::vector<common::CueNumber> cueNumbers() const;
    void captureValue(intptr_t channel, intptr_t value);
    void finish();

    console::ConsoleApp& app_;
    WindowRegistry& registry_;
    SharedCommands& shared_;
    common::Prompt& prompt_;
    artwork::Artwork art_;
    TreeIcons icons_;
    SessionCueValues values_;
    QSplitter* splitter_ = nullptr;
    MultiSelectTree* tree_ = nullptr;
    cue_widgets::CueControlView* controls_ = nullptr;
    std::map<int, QAction*> actions_;
    QTimer* poll_ = nullptr;
    QPointer<AddRemoveDevicesDialog> addRemove_;
    int dialogsOpen_ = 0;
    uint64_t revision_ = 0;
    bool finished_ = false;
    bool treeHadFocus_ = true;
};

}  // namespace j4::ui::cue_editor
