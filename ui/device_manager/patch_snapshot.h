#pragma once
// What the Device Manager knows of the patch between two reads of the show: each
// Device's store index, place, span, name and identity (which Template it came from),
// in store order. The window reads it under the engine lock through the session when
// the show's revision moved, and draws, hit-tests and selects on the copy, so neither a
// paint nor a mouse move takes the engine lock.
//
// Plain data: the user-interface thread owns its copy; no locks.

#include <cstdint>
#include <string>
#include <vector>

#include "common/identity.h"

namespace j4::show {
class DeviceStore;
}

namespace j4::ui::device_manager {

struct PatchedDevice {
    int index = 0;  // in the DeviceStore
    int32_t address = 0;
    int32_t span = 0;
    std::string name;
    common::Identity identity;

    // Whether the Device uses the absolute channel.
    bool covers(int32_t channel) const { return channel >= address && channel < address + span; }
};

using PatchSnapshot = std::vector<PatchedDevice>;

// Reads the store (the caller holds the engine lock).
PatchSnapshot takeSnapshot(const show::DeviceStore& devices);

// The store index of the first Device in store order that uses the channel, or -1.
int deviceAt(const PatchSnapshot& patch, int32_t channel);
// The entry of a store index, or null.
const PatchedDevice* findDevice(const PatchSnapshot& patch, int index);

}  // namespace j4::ui::device_manager
