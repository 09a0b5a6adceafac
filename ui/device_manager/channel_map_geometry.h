#pragma once
// Where things are on the Device Manager's channel map, without the toolkit: one
// universe as 16 rows of 32 cells (25 x 42 px; a 19-px number strip on top of each row,
// the Device boxes under it), the channel under a point, the boxes a Device is drawn
// as (one per row it touches), the place of the rename field, and the channel offset a
// move drag stands for. The widget only draws these rectangles and forwards input.
//
// Every answer is clipped to the shown universe: whatever the point (negative, right
// of the last column, below the last row, with the view scrolled), channelAt yields a
// channel of the universe or none, and a move never takes a Device out of it. View
// values out of range (a universe outside 0..15, a scroll position past the last row)
// are clamped before use.
//
// Plain data and pure functions: any thread, no locks.

#include <cstdint>
#include <optional>
#include <vector>

namespace j4::ui::device_manager {

inline constexpr int UNIVERSE_COUNT = 16;
inline constexpr int UNIVERSE_CHANNELS = 512;
inline constexpr int COLUMNS = 32;
inline constexpr int ROWS = UNIVERSE_CHANNELS / COLUMNS;  // 16
inline constexpr int COLUMN_WIDTH = 25;
inline constexpr int ROW_HEIGHT = 42;
inline constexpr int NUMBER_STRIP_HEIGHT = 19;
inline constexpr int MAP_WIDTH = COLUMNS * COLUMN_WIDTH;  // 800; the frame is one wider
inline constexpr int MAP_HEIGHT = ROWS * ROW_HEIGHT;      // 672
// A rename field narrower than this is widened (centred on its box) to this width.
inline constexpr int RENAME_MIN_WIDTH = 125;

// What part of which universe the map shows.
struct MapView {
    int universe = 0;          // 0..15
    int firstRow = 0;          // vertical scroll position in rows
    int horizontalOffset = 0;  // horizontal scroll position in pixels

    // Absolute channel index of channel 1 of the universe: universe * 512.
    int32_t universeStart() const;
    // The view with its fields brought into range.
    MapView clamped() const;
};

// Edges inclusive of left/top, exclusive of right/bottom, in map coordinates (the view's
// scrolling applied).
struct Rect {
    int left = 0, top = 0, right = 0, bottom = 0;
    int width() const { return right - left; }
    int height() const { return bottom - top; }
    bool contains(int x, int y) const { return x >= left && x < right && y >= top && y < bottom; }
    bool operator==(const Rect&) const = default;
};

// One of the boxes a Device is drawn as.
struct DeviceBox {
    int row = 0;  // 0..15 within the universe
    Rect rect;
    bool operator==(const DeviceBox&) const = default;
};

// The absolute channel under the point, or none outside the universe's cells.
std::optional<int32_t> channelAt(const MapView& view, int x, int y);
// The universe 0..15 of an absolute channel (none outside 0..8191).
std::optional<int> universeOf(int32_t channel);

// Where a Device at absolute `address` with `span` channels is drawn in the view: one
// box per row of the shown universe it touches, top row first; none when it uses no
// channel or lies in another universe.
std::vector<DeviceBox> deviceBoxes(const MapView& view, int32_t address, int32_t span);
// The cell rectangle of an absolute channel of the shown universe (none otherwise).
std::optional<Rect> cellRect(const MapView& view, int32_t channel);
// The row's top in map coordinates (can lie outside the viewport when scrolled away).
int rowTop(const MapView& view, int row);

// The rename field over a box: the box itself when wider than RENAME_MIN_WIDTH - 1,
// otherwise RENAME_MIN_WIDTH wide, centred on the box and kept inside the map.
Rect renameFieldRect(const MapView& view, const Rect& box);
// The row a rename started from the menu shows its field on: the Device's second row
// when it runs into one and its first channel's column is left of its last channel's
// column (the second row's box is then the wider), otherwise its first row; relative
// to its universe.
int renameRowForCommand(int32_t address, int32_t span);

// The channel offset of a move drag from the pressed point to (x, y): whole columns
// (rounded to the nearest) plus whole rows (rounded) times 32, with the point clamped
// to the map, then reduced so that [address + offset, address + offset + span - 1]
// stays in the Device's universe.
int32_t moveOffset(int pressX, int pressY, int x, int y, int32_t address, int32_t span);
// Devices a drag from `start` to `current` inserts with `channels` per Device: at
// least one (current below start counts as start); 0 when `channels` < 1.
int seriesCount(int32_t start, int32_t current, int32_t channels);

}  // namespace j4::ui::device_manager
