#include "ui/device_manager/channel_map_geometry.h"

#include <algorithm>

namespace j4::ui::device_manager {

namespace {

// Division rounding towards minus infinity, so that points left of or above the map
// never fall into column or row 0.
int floorDiv(int value, int divisor) {
    const int q = value / divisor;
    return (value % divisor != 0 && value < 0) ? q - 1 : q;
}

// value / divisor rounded to the nearest whole number, halves away from zero.
int roundDiv(int value, int divisor) {
    return value >= 0 ? (value + divisor / 2) / divisor : -((-value + divisor / 2) / divisor);
}

}  // namespace

int32_t MapView::universeStart() const {
    return static_cast<int32_t>(std::clamp(universe, 0, UNIVERSE_COUNT - 1)) * UNIVERSE_CHANNELS;
}

MapView MapView::clamped() const {
    return {std::clamp(universe, 0, UNIVERSE_COUNT - 1), std::clamp(firstRow, 0, ROWS - 1),
            std::max(horizontalOffset, 0)};
}

std::optional<int32_t> channelAt(const MapView& view, int x, int y) {
    const MapView v = view.clamped();
    const int mapX = x + v.horizontalOffset;
    if (mapX < 0 || mapX >= MAP_WIDTH || y < 0) return std::nullopt;
    // The row counts from the first visible one: a point in the viewport can lie below
    // the universe's last row once the view is scrolled.
    const int row = floorDiv(y, ROW_HEIGHT) + v.firstRow;
    if (row >= ROWS) return std::nullopt;
    return v.universeStart() + COLUMNS * row + mapX / COLUMN_WIDTH;
}

std::optional<int> universeOf(int32_t channel) {
    if (channel < 0 || channel >= UNIVERSE_COUNT * UNIVERSE_CHANNELS) return std::nullopt;
    return channel / UNIVERSE_CHANNELS;
}

int rowTop(const MapView& view, int row) {
    return ROW_HEIGHT * (row - view.clamped().firstRow);
}

std::vector<DeviceBox> deviceBoxes(const MapView& view, int32_t address, int32_t span) {
    std::vector<DeviceBox> boxes;
    if (span < 1) return boxes;
    const MapView v = view.clamped();
    // Cells relative to the universe; 64-bit so that no loaded value can overflow.
    const int64_t first = static_cast<int64_t>(address) - v.universeStart();
    const int64_t last = first + span - 1;
    if (last < 0 || first >= UNIVERSE_CHANNELS) return boxes;
    const int firstRow = static_cast<int>(std::max<int64_t>(first, 0) / COLUMNS);
    const int lastRow = static_cast<int>(std::min<int64_t>(last, UNIVERSE_CHANNELS - 1) / COLUMNS);
    for (int row = firstRow; row <= lastRow; ++row) {
        const int64_t rowFirst = int64_t{COLUMNS} * row;
        // A box that goes on in the next row runs to the map's edge; one that came from
        // the row above starts at it.
        const int left =
            first >= rowFirst ? static_cast<int>(first - rowFirst) * COLUMN_WIDTH + 3 : 0;
        const int right = last < rowFirst + COLUMNS
                              ? static_cast<int>(last - rowFirst + 1) * COLUMN_WIDTH - 2
                              : MAP_WIDTH;
        const int top = rowTop(v, row);
        boxes.push_back({row,
                         {left - v.horizontalOffset, top + NUMBER_STRIP_HEIGHT + 1,
                          right - v.horizontalOffset, top + ROW_HEIGHT - 1}});
    }
    return boxes;
}

std::optional<Rect> cellRect(const MapView& view, int32_t channel) {
    const MapView v = view.clamped();
    const int32_t cell = channel - v.universeStart();
    if (cell < 0 || cell >= UNIVERSE_CHANNELS) return std::nullopt;
    const int left = (cell % COLUMNS) * COLUMN_WIDTH - v.horizontalOffset;
    const int top = rowTop(v, cell / COLUMNS);
    return Rect{left, top, left + COLUMN_WIDTH, top + ROW_HEIGHT};
}

Rect renameFieldRect(const MapView& view, const Rect& box) {
    if (box.width() >= RENAME_MIN_WIDTH) return box;
    const int mapLeft = -view.clamped().horizontalOffset;
    int left = box.left + box.width() / 2 - RENAME_MIN_WIDTH / 2;
    left = std::clamp(left, mapLeft, mapLeft + MAP_WIDTH - RENAME_MIN_WIDTH);
    return {left, box.top, left + RENAME_MIN_WIDTH, box.bottom};
}

int renameRowForCommand(int32_t address, int32_t span) {
    const int32_t first = ((address % UNIVERSE_CHANNELS) + UNIVERSE_CHANNELS) % UNIVERSE_CHANNELS;
    const int32_t last = first + std::max(span, 1) - 1;
    const int firstRow = first / COLUMNS;
    const bool secondRow = last / COLUMNS > firstRow && first % COLUMNS < last % COLUMNS;
    return std::min(secondRow ? firstRow + 1 : firstRow, ROWS - 1);
}

int32_t moveOffset(int pressX, int pressY, int x, int y, int32_t address, int32_t span) {
    const int columns = roundDiv(std::clamp(x, 0, MAP_WIDTH) - pressX, COLUMN_WIDTH);
    const int rows = roundDiv(std::clamp(y, 0, MAP_HEIGHT) - pressY, ROW_HEIGHT);
    int32_t offset = columns + rows * COLUMNS;
    const std::optional<int> universe = universeOf(address);
    if (!universe) return 0;
    const int32_t start = *universe * UNIVERSE_CHANNELS;
    const int32_t width = std::max(span, 1);
    // A Device wider than what is left of its universe (possible only from a file)
    // cannot move without leaving it.
    if (address + width > start + UNIVERSE_CHANNELS) return 0;
    if (address + offset < start) offset = start - address;
    if (address + offset + width > start + UNIVERSE_CHANNELS)
        offset = start + UNIVERSE_CHANNELS - address - width;
    return offset;
}

int seriesCount(int32_t start, int32_t current, int32_t channels) {
    if (channels < 1) return 0;
    return (std::max(current, start) - start) / channels + 1;
}

}  // namespace j4::ui::device_manager
