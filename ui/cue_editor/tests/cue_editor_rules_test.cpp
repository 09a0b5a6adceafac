// The Cue Editor's plain rules: Devices grouped by Template in order of first use, the
// Add/Remove dialog's move, Next and Previous at the ends and between, and the title.

#include <gtest/gtest.h>

#include "ui/cue_editor/cue_steps.h"
#include "ui/cue_editor/device_groups.h"

namespace j4::ui::cue_editor {
namespace {

// Fake Device pointers, distinct for each n and never dereferenced, because the rules only compare
// them.
const show::Device* device(intptr_t n) {
    return reinterpret_cast<const show::Device*>(n * 16);
}
// Template identities that differ only in their first byte.
common::Identity tpl(uint8_t n) {
    common::Identity id;
    id.bytes[0] = n;
    return id;
}

TEST(DeviceGroups, GroupsInOrderOfFirstUse) {
    const std::vector<DeviceEntry> devices = {{device(1), "Spot 1", tpl(2)},
                                              {device(2), "Dim 1", tpl(1)},
                                              {device(3), "Spot 2", tpl(2)},
                                              {device(4), "Odd", tpl(9)}};
    // Template 9 stands for a Template missing from the library, so the lookup gives it the
    // unknown name.
    const auto groups = groupDevices(devices, [](const common::Identity& id) {
        return id.bytes[0] == 9 ? std::string("Unknown") : "T" + std::to_string(id.bytes[0]);
    });
    ASSERT_EQ(groups.size(), 3u);
    EXPECT_EQ(groups[0].name, "T2");
    // Spot 1 and Spot 2 share Template 2 and keep their list order, although Dim 1 sits between
    // them.
    EXPECT_EQ(groups[0].devices, (std::vector<DeviceEntry>{devices[0], devices[2]}));
    EXPECT_EQ(groups[1].name, "T1");
    EXPECT_EQ(groups[2].name, "Unknown");
    // An empty list yields no groups and never calls the null name lookup.
    EXPECT_TRUE(groupDevices({}, nullptr).empty());
}

TEST(DeviceGroups, MovingBetweenTheSides) {
    std::vector<DeviceEntry> left = {
        {device(1), "A", tpl(1)}, {device(2), "B", tpl(1)}, {device(3), "C", tpl(2)}};
    std::vector<DeviceEntry> right = {{device(4), "D", tpl(1)}};
    // device(9) is not on the left and is skipped, so two entries move: C and A.
    EXPECT_EQ(moveDevices(left, right, {device(3), device(1), device(9)}), 2);
    ASSERT_EQ(left.size(), 1u);
    EXPECT_EQ(left[0].name, "B");
    // The moved entries follow D, which was already on the right.
    ASSERT_EQ(right.size(), 3u);
    EXPECT_EQ(right[1].name, "A");  // in the order they were listed
    EXPECT_EQ(right[2].name, "C");
    EXPECT_EQ(moveDevices(left, right, {}), 0);
}

TEST(CueSteps, NextPreviousAndTitle) {
    const std::vector<common::CueNumber> numbers = {1, 2, 5, 9};
    struct Case {
        common::CueNumber edited;
        std::optional<common::CueNumber> next, previous;
    };
    // The cases cover both ends, a middle Cue, an unlisted number between Cues (3 gives 5 and 2)
    // and one past the last.
    for (const Case& c : {Case{1, 2, std::nullopt}, Case{5, 9, 2}, Case{9, std::nullopt, 5},
                          Case{3, 5, 2}, Case{100, std::nullopt, 9}}) {
        EXPECT_EQ(nextCue(numbers, c.edited), c.next) << c.edited;
        EXPECT_EQ(previousCue(numbers, c.edited), c.previous) << c.edited;
    }
    // An empty list has no next Cue.
    EXPECT_EQ(nextCue({}, 1), std::nullopt);
    EXPECT_EQ(editorTitle("demo.j4", 6, "Spots circle"), "demo.j4 - Cue #6 [Spots circle]");
    // An empty name drops the bracketed part.
    EXPECT_EQ(editorTitle("demo.j4", 8, ""), "demo.j4 - Cue #8");
}

}  // namespace
}  // namespace j4::ui::cue_editor
