// The channel map's geometry: the channel under a point (never outside the shown
// universe, whatever the point and the scrolling), the boxes of a Device, the rename
// field, and the offsets of move drags.

#include "ui/device_manager/channel_map_geometry.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

namespace j4::ui::device_manager {
namespace {

TEST(ChannelMapGeometry, ChannelUnderAPoint) {
    struct Case {
        MapView view;
        int x, y;
        std::optional<int32_t> channel;
    } cases[] = {
        {{0, 0, 0}, 0, 0, 0},
        {{0, 0, 0}, 24, 41, 0},
        {{0, 0, 0}, 25, 0, 1},
        {{0, 0, 0}, 799, 0, 31},
        {{0, 0, 0}, 0, 42, 32},
        {{0, 0, 0}, 799, 671, 511},
        {{1, 0, 0}, 0, 0, 512},
        {{15, 0, 0}, 799, 671, 8191},
        // Outside the cells: left, right, above, below the last row.
        {{0, 0, 0}, -1, 0, std::nullopt},
        {{0, 0, 0}, 800, 0, std::nullopt},
        {{0, 0, 0}, 0, -1, std::nullopt},
        {{0, 0, 0}, -30, -30, std::nullopt},
        {{0, 0, 0}, 0, 672, std::nullopt},
        // Scrolled down: the viewport's lower rows lie below the universe's last row.
        {{0, 10, 0}, 0, 0, 320},
        {{0, 10, 0}, 0, 5 * 42 + 41, 15 * 32},
        {{0, 10, 0}, 0, 6 * 42, std::nullopt},
        {{2, 15, 0}, 0, 41, 2 * 512 + 480},
        {{2, 15, 0}, 0, 42, std::nullopt},
        // Scrolled right: the point's map x includes the offset.
        {{0, 0, 100}, 0, 0, 4},
        {{0, 0, 100}, 699, 0, 31},
        {{0, 0, 100}, 700, 0, std::nullopt},
        {{0, 0, 100}, -101, 0, std::nullopt},
        // A view out of range is clamped, never yielding a channel outside 0..8191.
        {{16, 0, 0}, 799, 671, 8191},
        {{-3, -5, -40}, 0, 0, 0},
        {{0, 99, 0}, 0, 0, 480},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << "universe " << c.view.universe << " row " << c.view.firstRow << " offset "
                     << c.view.horizontalOffset << " at " << c.x << "," << c.y);
        EXPECT_EQ(channelAt(c.view, c.x, c.y), c.channel);
    }
}

// Any point of a large grid, with any scrolling, stays inside the shown universe.
TEST(ChannelMapGeometry, NoPointLeavesTheUniverse) {
    for (const int universe : {0, 7, 15})
        for (const int firstRow : {0, 1, 8, 15})
            for (const int offset : {0, 13, 400}) {
                const MapView view{universe, firstRow, offset};
                for (int y = -100; y < 1000; y += 7)
                    for (int x = -100; x < 1000; x += 11) {
                        const std::optional<int32_t> c = channelAt(view, x, y);
                        if (!c) continue;
                        ASSERT_GE(*c, universe * 512) << x << "," << y;
                        ASSERT_LT(*c, (universe + 1) * 512) << x << "," << y;
                    }
            }
}

TEST(ChannelMapGeometry, DeviceBoxes) {
    struct Case {
        const char* what;
        MapView view;
        int32_t address, span;
        std::vector<DeviceBox> boxes;
    } cases[] = {
        {"one channel at channel 1", {0, 0, 0}, 0, 1, {{0, {3, 20, 23, 41}}}},
        {"16 channels from channel 17", {0, 0, 0}, 16, 16, {{0, {403, 20, 798, 41}}}},
        // Channels 30-32 at the end of row 1, 33-35 at the start of row 2.
        {"6 channels at channel 30",
         {0, 0, 0},
         29,
         6,
         {{0, {728, 20, 800, 41}}, {1, {0, 62, 73, 83}}}},
        {"40 channels over three rows",
         {0, 0, 0},
         30,
         40,
         {{0, {753, 20, 800, 41}}, {1, {0, 62, 800, 83}}, {2, {0, 104, 148, 125}}}},
        {"in universe 2, shown there", {1, 0, 0}, 512 + 64, 2, {{2, {3, 104, 48, 125}}}},
        {"in universe 2, universe 1 shown", {0, 0, 0}, 512 + 64, 2, {}},
        {"no channels", {0, 0, 0}, 5, 0, {}},
        {"scrolled down two rows", {0, 2, 0}, 64, 1, {{2, {3, 20, 23, 41}}}},
        {"scrolled right", {0, 0, 50}, 2, 1, {{0, {3, 20, 23, 41}}}},
        // A Device loaded from a file that runs into the next universe: each universe
        // shows its own part.
        {"crossing into universe 2, universe 1 shown",
         {0, 0, 0},
         510,
         4,
         {{15, {753, 650, 800, 671}}}},
        {"crossing into universe 2, universe 2 shown", {1, 0, 0}, 510, 4, {{0, {0, 20, 48, 41}}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::vector<DeviceBox> boxes = deviceBoxes(c.view, c.address, c.span);
        ASSERT_EQ(boxes.size(), c.boxes.size());
        for (size_t i = 0; i < boxes.size(); ++i) {
            EXPECT_EQ(boxes[i].row, c.boxes[i].row) << i;
            EXPECT_EQ(boxes[i].rect, c.boxes[i].rect) << i;
        }
    }
}

TEST(ChannelMapGeometry, RenameField) {
    const MapView view{0, 0, 0};
    struct Case {
        Rect box, field;
    } cases[] = {
        {{3, 20, 398, 41}, {3, 20, 398, 41}},      // wide enough: the box itself
        {{103, 20, 123, 41}, {51, 20, 176, 41}},   // narrow: 125 wide, centred
        {{3, 20, 23, 41}, {0, 20, 125, 41}},       // kept inside the map on the left
        {{778, 20, 798, 41}, {675, 20, 800, 41}},  // and on the right
    };
    for (const Case& c : cases) EXPECT_EQ(renameFieldRect(view, c.box), c.field);
}

TEST(ChannelMapGeometry, RenameRowOfTheMenuCommand) {
    struct Case {
        int32_t address, span;
        int row;
    } cases[] = {
        {0, 16, 0},         // one row
        {29, 6, 0},         // columns 29 -> 2: the first row holds its start
        {20, 20, 0},        // columns 20 -> 7: the first row is the wider
        {1, 40, 1},         // columns 1 -> 8: the second row is the wider
        {512 + 33, 40, 2},  // universe 2, row 1 into row 2
        {511, 1, 15},
    };
    for (const Case& c : cases)
        EXPECT_EQ(renameRowForCommand(c.address, c.span), c.row) << c.address << "+" << c.span;
}

TEST(ChannelMapGeometry, MoveOffset) {
    struct Case {
        const char* what;
        int pressX, pressY, x, y;
        int32_t address, span;
        int32_t offset;
    } cases[] = {
        {"not moved", 100, 30, 100, 30, 40, 1, 0},
        {"half a column rounds up", 100, 30, 113, 30, 40, 1, 1},
        {"less than half stays", 100, 30, 112, 30, 40, 1, 0},
        {"one row down adds 32", 100, 30, 100, 72, 40, 1, 32},
        {"one row up", 100, 72, 100, 30, 40, 1, -32},
        {"left edge of the universe", 300, 30, 0, 30, 2, 4, -2},
        {"right edge of the universe", 0, 30, 800, 672, 500, 4, 8},
        {"beyond the map is clamped to it", 0, 0, 5000, 0, 0, 1, 32},
        {"above the map", 0, 600, 0, -900, 480, 1, -448},
        {"universe 3 stays in universe 3", 0, 600, 0, 0, 1024 + 480, 16, -448},
        {"universe 3 end", 0, 0, 800, 672, 1024, 16, 496},
        {"a Device too wide for the rest of its universe does not move", 0, 0, 50, 0, 500, 20, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(moveOffset(c.pressX, c.pressY, c.x, c.y, c.address, c.span), c.offset);
    }
}

TEST(ChannelMapGeometry, SeriesCount) {
    struct Case {
        int32_t start, current, channels;
        int count;
    } cases[] = {
        {0, 0, 16, 1},  {0, 15, 16, 1},   {0, 16, 16, 2}, {0, 39, 16, 3},
        {10, 5, 16, 1}, {0, 511, 1, 512}, {0, 10, 0, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(seriesCount(c.start, c.current, c.channels), c.count)
            << c.start << ".." << c.current << " by " << c.channels;
}

}  // namespace
}  // namespace j4::ui::device_manager
