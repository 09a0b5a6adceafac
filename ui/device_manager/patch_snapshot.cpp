/*
 * Copies the Device store into a PatchSnapshot and answers two lookups on that copy: which Device
 * covers a channel, and the entry for a store index. takeSnapshot reads the live store, so the
 * caller must hold the engine lock; the lookups read only the copy.
 */
#include "ui/device_manager/patch_snapshot.h"

#include "show/device_store.h"

namespace j4::ui::device_manager {

PatchSnapshot takeSnapshot(const show::DeviceStore& devices) {
    PatchSnapshot patch;
    patch.reserve(static_cast<size_t>(devices.count()));
    for (int i = 0; i < devices.count(); ++i) {
        const show::Device* d = devices.at(i);
        patch.push_back({i, d->baseAddress(), d->span(), d->name(), d->identity()});
    }
    return patch;
}

int deviceAt(const PatchSnapshot& patch, int32_t channel) {
    for (const PatchedDevice& d : patch)
        if (d.covers(channel)) return d.index;
    return -1;
}

const PatchedDevice* findDevice(const PatchSnapshot& patch, int index) {
    if (index < 0 || index >= static_cast<int>(patch.size())) return nullptr;
    // The snapshot is in store order with every index present.
    return patch[static_cast<size_t>(index)].index == index ? &patch[static_cast<size_t>(index)]
                                                            : nullptr;
}

}  // namespace j4::ui::device_manager
