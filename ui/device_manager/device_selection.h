#pragma once
// The Device Manager's selection rules over a patch snapshot, without the toolkit. The
// selection is a list of store indexes in the order they were selected.
//
//   plain click    the Device alone
//   Ctrl           toggles the Device
//   Shift          every Device whose address lies between the clicked Device and the
//                  nearest selected one below its address (or, when none lies below,
//                  the nearest above), in any universe; with nothing selected, from
//                  channel 1 of universe 1 up to the clicked Device. Replaces the
//                  selection, in store order.
//   Ctrl+Shift     adds that range (Devices already selected stay where they are)
//
// A click on an index the snapshot does not hold changes nothing.
//
// Plain functions: any thread, no locks.

#include <vector>

#include "ui/device_manager/patch_snapshot.h"

namespace j4::ui::device_manager {

struct SelectClick {
    bool ctrl = false;
    bool shift = false;
};

std::vector<int> clickSelect(const PatchSnapshot& patch, const std::vector<int>& selection,
                             int clicked, SelectClick modifiers);

// The selection without indexes the snapshot no longer holds (after a delete or a new
// show), order kept.
std::vector<int> keepExisting(const PatchSnapshot& patch, const std::vector<int>& selection);

// The base addresses of the selected Devices, in selection order (what the visualizer
// link is told).
std::vector<int> selectedAddresses(const PatchSnapshot& patch, const std::vector<int>& selection);

}  // namespace j4::ui::device_manager
