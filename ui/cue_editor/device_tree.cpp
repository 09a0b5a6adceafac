/*
 * Stores each Device's pointer in its tree item under a custom data role and reads selections back
 * from that role. Group items never get the role, which is how an item is told to be a group. The
 * readers expect the two-level layout that fillDeviceTree builds: groups at the top, Devices under
 * them.
 */
#include "ui/cue_editor/device_tree.h"

#include <algorithm>

namespace j4::ui::cue_editor {

namespace {
// One past Qt::UserRole. Group items never set it, so deviceOf reads 0 from them and returns null.
constexpr int DEVICE_ROLE = Qt::UserRole + 1;

// Drops null and keeps only the first occurrence, so a Device selected both directly and through
// its group is listed once.
void addOnce(std::vector<const show::Device*>& out, const show::Device* d) {
    if (d && std::find(out.begin(), out.end(), d) == out.end()) out.push_back(d);
}
}  // namespace

void fillDeviceTree(MultiSelectTree& tree, const std::vector<DeviceGroup>& groups,
                    const TreeIcons& icons) {
    tree.clear();
    for (const DeviceGroup& g : groups) {
        auto* group = new QTreeWidgetItem(QStringList(QString::fromStdString(g.name)));
        group->setIcon(0, icons.group);
        for (const DeviceEntry& d : g.devices) {
            auto* item = new QTreeWidgetItem(group, QStringList(QString::fromStdString(d.name)));
            item->setIcon(0, icons.device);
            // The pointer is stored as an integer so that deviceOf can cast it back; the readers
            // only compare it.
            item->setData(0, DEVICE_ROLE,
                          QVariant::fromValue(reinterpret_cast<quintptr>(d.device)));
        }
        tree.addTopLevelItem(group);
    }
}

const show::Device* deviceOf(const QTreeWidgetItem* item) {
    if (!item) return nullptr;
    return reinterpret_cast<const show::Device*>(item->data(0, DEVICE_ROLE).value<quintptr>());
}

std::vector<const show::Device*> selectedDevices(const MultiSelectTree& tree, bool groupsTakeAll) {
    std::vector<const show::Device*> out;
    for (const QTreeWidgetItem* item : tree.selectedInTreeOrder()) {
        if (const show::Device* d = deviceOf(item)) {
            addOnce(out, d);
        } else if (groupsTakeAll) {
            for (int i = 0; i < item->childCount(); ++i) addOnce(out, deviceOf(item->child(i)));
        }
    }
    return out;
}

QList<QTreeWidgetItem*> itemsOf(const MultiSelectTree& tree,
                                const std::vector<const show::Device*>& devices) {
    QList<QTreeWidgetItem*> out;
    // Only the second level is searched, matching the layout fillDeviceTree builds.
    for (int g = 0; g < tree.topLevelItemCount(); ++g) {
        QTreeWidgetItem* group = tree.topLevelItem(g);
        for (int i = 0; i < group->childCount(); ++i)
            if (std::find(devices.begin(), devices.end(), deviceOf(group->child(i))) !=
                devices.end())
                out.push_back(group->child(i));
    }
    return out;
}

}  // namespace j4::ui::cue_editor
