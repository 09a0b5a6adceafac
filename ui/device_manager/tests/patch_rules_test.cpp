// The Device Manager's rules without the toolkit: click selection (Ctrl, Shift across
// universes, Ctrl+Shift), the names of new folders and Templates, series names and the
// rename rule.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ui/device_manager/device_selection.h"
#include "ui/device_manager/library_names.h"
#include "ui/device_manager/patch_snapshot.h"

namespace j4::ui::device_manager {
namespace {

// Store order differs from address order on purpose.
PatchSnapshot patch() {
    PatchSnapshot p;
    const int32_t addresses[] = {600, 0, 40, 1030, 20, 520};
    for (int i = 0; i < 6; ++i) p.push_back({i, addresses[i], 4, "D" + std::to_string(i), {}});
    return p;
}

TEST(DeviceSelection, Clicks) {
    struct Case {
        const char* what;
        std::vector<int> selection;
        int clicked;
        SelectClick modifiers;
        std::vector<int> result;
    } cases[] = {
        {"plain click", {1, 2}, 4, {}, {4}},
        {"Ctrl adds", {1}, 4, {true, false}, {1, 4}},
        {"Ctrl removes", {1, 4, 2}, 4, {true, false}, {1, 2}},
        // Nothing selected: from channel 1 of universe 1, lower universes included.
        {"Shift from nothing", {}, 0, {false, true}, {0, 1, 2, 4, 5}},
        {"Shift from nothing in universe 1", {}, 2, {false, true}, {1, 2, 4}},
        // The nearest selected address below the clicked one wins over one above.
        {"Shift from below", {1, 5}, 0, {false, true}, {0, 5}},
        {"Shift from the nearest below", {1, 4}, 2, {false, true}, {2, 4}},
        // With none below, the nearest above.
        {"Shift from above", {3}, 5, {false, true}, {0, 3, 5}},
        {"Ctrl+Shift adds the range", {3, 1}, 2, {true, true}, {3, 1, 2, 4}},
        {"Shift on the only selected Device", {2}, 2, {false, true}, {1, 2, 4}},
        {"an index that is not in the patch changes nothing", {1}, 9, {}, {1}},
        {"a stale index in the selection is ignored", {42}, 2, {false, true}, {1, 2, 4}},
    };
    const PatchSnapshot p = patch();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(clickSelect(p, c.selection, c.clicked, c.modifiers), c.result);
    }
}

TEST(DeviceSelection, SnapshotLookups) {
    const PatchSnapshot p = patch();
    EXPECT_EQ(deviceAt(p, 0), 1);
    EXPECT_EQ(deviceAt(p, 3), 1);
    EXPECT_EQ(deviceAt(p, 4), -1);
    EXPECT_EQ(deviceAt(p, 1033), 3);
    EXPECT_EQ(deviceAt(p, -1), -1);
    EXPECT_EQ(keepExisting(p, {5, 9, 5, -1, 0}), (std::vector<int>{5, 0}));
    EXPECT_EQ(selectedAddresses(p, {5, 7, 0}), (std::vector<int>{520, 600}));
}

TEST(LibraryNames, NewFolderAndTemplateNames) {
    struct Case {
        std::vector<std::string> entries, files;
        bool folder;
        std::string name;
    } cases[] = {
        {{}, {}, true, "Folder 1"},
        {{"Folder 1"}, {}, true, "Folder 2"},
        {{"folder 1"}, {}, true, "Folder 2"},
        {{"Folder 2", "FOLDER 1", "Folder 4"}, {}, true, "Folder 3"},
        {{"Folder 1x"}, {}, true, "Folder 1"},
        {{}, {}, false, "Template 1"},
        {{"template 1"}, {}, false, "Template 2"},
        // A file the library could not read still takes its name.
        {{}, {"Template 1.TPL", "Template 2.txt"}, false, "Template 2"},
        {{"Template 2"}, {"template 1.tpl"}, false, "Template 3"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.folder ? newFolderName(c.entries) : newTemplateName(c.entries, c.files),
                  c.name);
}

TEST(LibraryNames, RenameAndSeries) {
    EXPECT_EQ(renamedTo("Spot 001", ""), std::nullopt);
    EXPECT_EQ(renamedTo("Spot 001", "Spot 001"), std::nullopt);
    EXPECT_EQ(renamedTo("Spot 001", "Front spot"), "Front spot");
    EXPECT_EQ(seriesName("Spot", 1), "Spot 001");
    EXPECT_EQ(seriesName("Spot", 42), "Spot 042");
    EXPECT_EQ(seriesName("Spot", 1234), "Spot 1234");
}

}  // namespace
}  // namespace j4::ui::device_manager
