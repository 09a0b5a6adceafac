#pragma once
// The Cue Editor's and the Add/Remove Devices dialog's grouping of Devices: one group per
// Template, in the order the Devices first use it, each listing its Devices in their
// order. A Device carries its Template's identity, not the Template, so groups are told
// apart by identity and named by the Template library (a Template missing from the
// library gives the group the text `unknownName`).
//
// And the dialog's move rule: Devices chosen on one side (a chosen group stands for all
// its Devices) leave it and join the other side, appended in the order they were listed.
//
// Plain C++, no toolkit; the user-interface thread. The entries are copies made under
// the engine lock; their Device pointers are only compared, never followed.

#include <functional>
#include <string>
#include <vector>

#include "common/identity.h"

namespace j4::show {
class Device;
}

namespace j4::ui::cue_editor {

struct DeviceEntry {
    const show::Device* device = nullptr;
    std::string name;
    common::Identity templateIdentity;
    bool operator==(const DeviceEntry&) const = default;
};

struct DeviceGroup {
    common::Identity templateIdentity;
    std::string name;
    std::vector<DeviceEntry> devices;
};

using TemplateName = std::function<std::string(const common::Identity&)>;

[[nodiscard]] std::vector<DeviceGroup> groupDevices(const std::vector<DeviceEntry>& devices,
                                                    const TemplateName& templateName);

// Moves the `chosen` Devices from `from` to the end of `to` (those not in `from` are
// skipped). Returns how many moved.
int moveDevices(std::vector<DeviceEntry>& from, std::vector<DeviceEntry>& to,
                const std::vector<const show::Device*>& chosen);

}  // namespace j4::ui::cue_editor
