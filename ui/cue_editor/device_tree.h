#pragma once
// Fills a MultiSelectTree with Devices grouped under their Templates (group items carry
// the group icon and no Device; Device items the Device), and reads back which Devices
// are selected (a selected group can stand for all its Devices).
//
// Thread: the user-interface thread.

#include <QIcon>
#include <vector>

#include "ui/cue_editor/device_groups.h"
#include "ui/framework/multi_select_tree.h"

namespace j4::ui::cue_editor {

struct TreeIcons {
    QIcon group;
    QIcon device;
};

// Empties the tree and adds the groups, collapsed.
void fillDeviceTree(MultiSelectTree& tree, const std::vector<DeviceGroup>& groups,
                    const TreeIcons& icons);
// The Device of an item, or null for a group item.
const show::Device* deviceOf(const QTreeWidgetItem* item);
// The selected Device items' Devices, top to bottom; with `groupsTakeAll`, a selected
// group adds its Devices too (each Device once).
std::vector<const show::Device*> selectedDevices(const MultiSelectTree& tree, bool groupsTakeAll);
// The Device items whose Device is in `devices`.
QList<QTreeWidgetItem*> itemsOf(const MultiSelectTree& tree,
                                const std::vector<const show::Device*>& devices);

}  // namespace j4::ui::cue_editor
