// The dialogs' rules against a real CueStore: the lookup answers from the store, and the
// new-number rule agrees with the store's own, which refuses to create what the dialog
// would refuse.

#include "ui/dialogs/cue_lookup.h"

#include <gtest/gtest.h>

#include <string>

#include "show/cue_store.h"
#include "ui/dialogs/cue_fields.h"

namespace j4::ui::dialogs {
namespace {

TEST(CueLookup, RulesAgreeWithTheStore) {
    show::CueStore store;
    for (common::CueNumber n : {1, 2, 4, 1'000'000}) ASSERT_NE(store.create(n), nullptr);
    const CueExists exists = cueExistsIn(store);
    for (common::CueNumber n : {-1, 0, 1, 3, 4, 5, 999'999, 1'000'000, 1'000'001}) {
        const std::string text = std::to_string(n);
        EXPECT_EQ(newCueNumberFromField(text, exists).has_value(), store.validNewNumber(n)) << n;
        EXPECT_EQ(assignedCueFromField(text, exists).has_value(),
                  n == common::NONE_CUE || store.exists(n))
            << n;
    }
    // The lookup follows the store as it changes.
    EXPECT_FALSE(exists(3));
    ASSERT_NE(store.create(3), nullptr);
    EXPECT_TRUE(exists(3));
    EXPECT_EQ(newCueNumberFromField(std::to_string(store.nextFreeNumber()), exists),
              store.nextFreeNumber());
}

}  // namespace
}  // namespace j4::ui::dialogs
