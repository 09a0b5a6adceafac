#pragma once
// Draws the channel map of one universe: per row a number strip with the channel
// numbers, dotted column separators under it, the frame, then every Device's boxes
// (a light yellow round rectangle with its name and channel range), the selection
// overlay, and the Devices a drag stands for, see-through (red when the patch would
// refuse them, with the reason written above the map's first visible row).
//
// Thread: the user-interface thread (it paints).

#include <QString>
#include <string>
#include <vector>

#include "ui/device_manager/channel_map_geometry.h"
#include "ui/device_manager/patch_snapshot.h"

class QPainter;

namespace j4::ui::device_manager {

// A Device a drag stands for: inserted or moved.
struct GhostDevice {
    int32_t address = 0;
    int32_t span = 0;
    std::string name;
};

struct MapPicture {
    MapView view;
    const PatchSnapshot* patch = nullptr;
    const std::vector<int>* selection = nullptr;
    bool showSelection = true;
    int hiddenDevice = -1;  // a Device being moved is drawn only as its ghost
    std::vector<GhostDevice> ghosts;
    bool ghostsRefused = false;
    QString problem;  // why the ghosts are refused
};

// Paints into the viewport's coordinates; `height` is the viewport's height.
void paintChannelMap(QPainter& p, const MapPicture& picture, int height);

// "1-16" or "5": a Device's channel range within its universe, 1-based.
QString channelRangeText(int32_t address, int32_t span);

}  // namespace j4::ui::device_manager
