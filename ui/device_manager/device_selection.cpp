/*
 * Turns a click and its modifier keys into a new list of Device indexes, looking each index up in
 * the patch snapshot through findDevice. A Shift click anchors its range with rangeStart on the
 * selection that keepExisting has pruned to indexes still present. selectedAddresses maps the
 * selection to base addresses the same way, skipping indexes that are missing.
 */
#include "ui/device_manager/device_selection.h"

#include <algorithm>
#include <cstdint>
#include <optional>

namespace j4::ui::device_manager {

namespace {

bool contains(const std::vector<int>& list, int index) {
    return std::find(list.begin(), list.end(), index) != list.end();
}

// Where a Shift range starts: the nearest selected address below `address`, else the
// nearest above, else channel 0.
int32_t rangeStart(const PatchSnapshot& patch, const std::vector<int>& selection, int32_t address) {
    std::optional<int32_t> below, above;
    for (const int index : selection) {
        const PatchedDevice* d = findDevice(patch, index);
        if (!d) continue;
        // A Device exactly at the clicked address counts as neither below nor above.
        if (d->address < address && (!below || d->address > *below)) below = d->address;
        if (d->address > address && (!above || d->address < *above)) above = d->address;
    }
    if (below) return *below;
    if (above) return *above;
    return 0;
}

}  // namespace

std::vector<int> clickSelect(const PatchSnapshot& patch, const std::vector<int>& selection,
                             int clicked, SelectClick modifiers) {
    const PatchedDevice* target = findDevice(patch, clicked);
    if (!target) return selection;
    if (modifiers.shift) {
        // With 100 and 300 selected, a Shift click at 200 ranges 100 to 200; with only 300
        // selected, 200 to 300; with nothing selected, 0 to 200.
        const int32_t from = rangeStart(patch, keepExisting(patch, selection), target->address);
        const int32_t low = std::min(from, target->address);
        const int32_t high = std::max(from, target->address);
        std::vector<int> result = modifiers.ctrl ? selection : std::vector<int>{};
        // Walks the snapshot in its own order and skips indexes already present, so Ctrl+Shift
        // appends only new ones after the kept selection.
        for (const PatchedDevice& d : patch)
            if (d.address >= low && d.address <= high && !contains(result, d.index))
                result.push_back(d.index);
        return result;
    }
    if (modifiers.ctrl) {
        std::vector<int> result = selection;
        // Ctrl removes an index already selected, or appends it at the end.
        const auto found = std::find(result.begin(), result.end(), clicked);
        if (found != result.end())
            result.erase(found);
        else
            result.push_back(clicked);
        return result;
    }
    return {clicked};
}

std::vector<int> keepExisting(const PatchSnapshot& patch, const std::vector<int>& selection) {
    std::vector<int> kept;
    for (const int index : selection)
        if (findDevice(patch, index) && !contains(kept, index)) kept.push_back(index);
    return kept;
}

std::vector<int> selectedAddresses(const PatchSnapshot& patch, const std::vector<int>& selection) {
    std::vector<int> addresses;
    for (const int index : selection)
        if (const PatchedDevice* d = findDevice(patch, index)) addresses.push_back(d->address);
    return addresses;
}

}  // namespace j4::ui::device_manager
