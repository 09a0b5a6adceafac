#pragma once
// The Device Manager window: where the show is patched. On the left the Template
// library as a tree (folders and their Templates), on the right one tab per universe
// ("Out 1" .. "Out 16", each marked by whether an interface serves it) over the channel
// map of that universe (channel_map.h). Choosing a Template and dragging across free
// channels inserts a numbered series of Devices; Devices are selected, moved, renamed
// and deleted on the map; the tree creates, renames and deletes folders and Templates
// and asks for the Template Editor. At most one exists (the main window opens it and
// brings it forward after that); it deletes itself when closed.
//
// Edits of the patch go through the console's ShowSession, one call per gesture, after
// any question was answered; the library's operations run on the Template library
// directly (this thread is the only one using it). After each change the window
// broadcasts it to the WindowRegistry: UM_DEVICES_ADDED, UM_DEVICES_DELETED,
// UM_DEVICE_MOVED, UM_DEVICE_RENAMED (0, 0), UM_FOLDER_ADDED/_DELETED/_RENAMED (folder
// index, 0), UM_TEMPLATE_ADDED/_DELETED/_RENAMED and UM_EDIT_TEMPLATE (folder index,
// Template index in the folder; for a deletion the indexes the entry had). It answers
// UM_TEMPLATE_ADDED (a tree item for a Template another window saved),
// UM_TITLE_CHANGED (re-titled), UM_SHOW_REPLACED (rename dropped, selection cleared,
// patch read again) and the Device messages (patch read again). A 250 ms poll of the
// session's revision catches changes nobody broadcast.
//
// The selected Devices go to the visualizer link whenever the selection changes while
// it is connected; closing the window sends it an empty selection.
//
// Failure: every refusal shows its numbered message and changes nothing — an insertion
// or move that would overlap or leave the universe (501, 542; a refused move is only
// drawn), a Template that cannot be loaded or uses no channel (524, 525), a library
// entry whose name is taken or cannot be a file name (522, 523: the tree keeps the old
// name), certified Templates outside an authoring installation (548-550).
//
// Thread: the user-interface thread. It never takes the engine lock itself.

#include <QMainWindow>
#include <map>
#include <optional>

#include "common/prompt.h"
#include "console/console_app.h"
#include "ui/device_manager/channel_map.h"
#include "ui/device_manager/template_tree.h"
#include "ui/framework/multi_select_tree.h"
#include "ui/framework/shared_menus.h"
#include "ui/framework/window_registry.h"

class QAction;
class QMenu;
class QSplitter;
class QTabBar;
class QTimer;
class QTreeWidgetItem;

namespace j4::ui::device_manager {

class DeviceManagerWindow final : public QMainWindow,
                                  public RegisteredWindow,
                                  private ChannelMapHost,
                                  private TreeListener {
  public:
    DeviceManagerWindow(console::ConsoleApp& app, WindowRegistry& registry, SharedCommands& shared,
                        common::Prompt& prompt);
    ~DeviceManagerWindow() override;

    void onBroadcast(int message, intptr_t wparam, intptr_t lparam) override;

    // --- the tree's commands (its menu's items call these) ---
    void newFolder();
    void newTemplate();
    void editTemplate();
    void renameEntry();
    void deleteEntry();
    // --- the map's commands ---
    void renameDevice();
    void deleteDevices();

    // --- what tests, the picture and the benchmark drive ---
    MultiSelectTree& tree() { return *tree_; }
    ChannelMap& map() { return *map_; }
    QTabBar& tabs() { return *tabs_; }
    QSplitter& splitter() { return *splitter_; }
    QMenu* treeMenu() const { return treeMenu_; }
    QMenu* mapMenu() const { return mapMenu_; }
    QAction* action(int command) const;
    // The tree item of a folder (template < 0) or Template, by index; null when none.
    QTreeWidgetItem* itemOf(int folder, int tpl = -1) const;
    // Reads the patch again when the show changed since the last read.
    void reloadIfChanged();
    // Brings the items' enabled states up to date.
    void updateActions();

  protected:
    void closeEvent(QCloseEvent* event) override;

  private:
    struct Entry {
        int folder = -1;
        int tpl = -1;  // -1: the folder itself
    };

    // ChannelMapHost
    std::optional<SeriesStart> startSeries(bool& refused) override;
    show::MessageId checkSeries(int32_t start, int count) override;
    void insertSeries(int32_t start, int count, int firstNumber) override;
    bool placeFree(int index, int32_t address) override;
    void moveDevice(int index, int32_t address) override;
    void renameDevice(int index, const std::string& name) override;
    void deleteSelection() override;
    void selectionChanged() override;
    void showMapMenu(const QPoint& global) override;
    QString hoverText(const PatchedDevice& device) override;
    void dropTemplate(const QByteArray& payload, int32_t channel) override;

    // TreeListener
    void treeSelectionChanged(MultiSelectTree& tree) override;
    void treeItemDoubleClicked(MultiSelectTree& tree, QTreeWidgetItem* item) override;

    void buildTabs();
    void buildMenus();
    QAction* addCommand(QMenu* menu, int command, const char* text);
    void retitle();
    void reloadPatch();
    void updateTabIcons();
    void tellVisualizer(const std::vector<int>& addresses);

    // The library tree (library_tree.cpp).
    void fillTree();
    QTreeWidgetItem* addFolderItem(const show::TemplateFolder& folder);
    QTreeWidgetItem* addTemplateItem(QTreeWidgetItem* folderItem, const show::Template& tpl);
    Entry entryOf(const QTreeWidgetItem* item) const;
    QTreeWidgetItem* selectedItem() const;
    show::Template* insertionTemplate() const;
    void itemRenamed(QTreeWidgetItem* item);
    void showTreeMenu(const QPoint& global);
    void say(int message);

    console::ConsoleApp& app_;
    WindowRegistry& registry_;
    SharedCommands& shared_;
    common::Prompt& prompt_;

    QSplitter* splitter_ = nullptr;
    TemplateTree* tree_ = nullptr;
    QTabBar* tabs_ = nullptr;
    ChannelMap* map_ = nullptr;
    QMenu* treeMenu_ = nullptr;
    QMenu* mapMenu_ = nullptr;
    std::map<int, QAction*> actions_;
    QTimer* poll_ = nullptr;

    uint64_t revisionRead_ = 0;
    bool revisionValid_ = false;
    bool fillingTree_ = false;  // item texts set by the window, not typed
    int32_t universeMask_ = -1;
};

}  // namespace j4::ui::device_manager
