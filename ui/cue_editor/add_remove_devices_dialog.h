#pragma once
// "Add/Remove Devices": two trees of Devices grouped by Template, "All Devices" (the
// show's Devices not in the Cue) on the left and "Devices in Cue" on the right. Add moves
// the left tree's selected Devices (a selected group: all of its Devices) to the right,
// Remove the other way; a double click on an item moves it. Each button is enabled only
// while its tree has a selection. OK answers the right side's Devices; Cancel nothing.
//
// While it is open the Device Manager's changes reach it through showDevicesChanged():
// Devices gone from the show leave both sides, renamed ones are renamed, new ones join
// the left side.
//
// Thread: the user-interface thread. It reads nothing from the show itself.

#include <QDialog>
#include <optional>
#include <vector>

#include "ui/cue_editor/device_groups.h"
#include "ui/cue_editor/device_tree.h"
#include "ui/framework/multi_select_tree.h"

class QPushButton;

namespace j4::ui::cue_editor {

class AddRemoveDevicesDialog final : public QDialog, private TreeListener {
  public:
    // `showDevices` in the show's order; `inCue` in the Cue's order.
    AddRemoveDevicesDialog(const std::vector<DeviceEntry>& showDevices,
                           const std::vector<DeviceEntry>& inCue, TemplateName templateName,
                           const TreeIcons& icons, QWidget* parent = nullptr);
    ~AddRemoveDevicesDialog() override;

    [[nodiscard]] std::optional<std::vector<DeviceEntry>> run();

    void addSelected();
    void removeSelected();
    void showDevicesChanged(const std::vector<DeviceEntry>& showDevices);

    MultiSelectTree& allTree() const { return *left_; }
    MultiSelectTree& cueTree() const { return *right_; }
    QPushButton* addButton() const { return add_; }
    QPushButton* removeButton() const { return remove_; }
    const std::vector<DeviceEntry>& inCue() const { return inCue_; }

  private:
    void treeSelectionChanged(MultiSelectTree& tree) override;
    void treeItemDoubleClicked(MultiSelectTree& tree, QTreeWidgetItem* item) override;
    void refill();
    void updateButtons();

    std::vector<DeviceEntry> others_;
    std::vector<DeviceEntry> inCue_;
    TemplateName templateName_;
    TreeIcons icons_;
    MultiSelectTree* left_;
    MultiSelectTree* right_;
    QPushButton* add_;
    QPushButton* remove_;
};

}  // namespace j4::ui::cue_editor
