/*
 * Builds Template groups by searching the groups made so far, and moves chosen Devices between two
 * lists by comparing pointers; both keep the input order.
 */
#include "ui/cue_editor/device_groups.h"

#include <algorithm>

namespace j4::ui::cue_editor {

std::vector<DeviceGroup> groupDevices(const std::vector<DeviceEntry>& devices,
                                      const TemplateName& templateName) {
    std::vector<DeviceGroup> groups;
    for (const DeviceEntry& d : devices) {
        // A linear search per Device keeps the groups in order of first use, at the cost of
        // scanning every group each time.
        auto group = std::find_if(groups.begin(), groups.end(), [&](const DeviceGroup& g) {
            return g.templateIdentity == d.templateIdentity;
        });
        if (group == groups.end()) {
            // A null `templateName` leaves the group's name empty.
            groups.push_back({d.templateIdentity,
                              templateName ? templateName(d.templateIdentity) : std::string(),
                              {}});
            // push_back can invalidate the earlier iterator, so `group` is pointed again at the
            // new last element.
            group = groups.end() - 1;
        }
        group->devices.push_back(d);
    }
    return groups;
}

int moveDevices(std::vector<DeviceEntry>& from, std::vector<DeviceEntry>& to,
                const std::vector<const show::Device*>& chosen) {
    int moved = 0;
    for (auto it = from.begin(); it != from.end();) {
        if (std::find(chosen.begin(), chosen.end(), it->device) == chosen.end()) {
            ++it;
            continue;
        }
        to.push_back(*it);
        // erase returns the element after the removed one, so the loop neither skips nor revisits
        // an entry.
        it = from.erase(it);
        ++moved;
    }
    return moved;
}

}  // namespace j4::ui::cue_editor
