// The record keys: which key a character is, what it records, and the settings they
// are kept in (read from a file anyone may edit).

#include "ui/event_table/record_keys.h"

#include <gtest/gtest.h>

#include "common/byte_writer.h"
#include "common/settings_names.h"
#include "testing/private_folders.h"

namespace j4::ui::event_table {
namespace {

// Letters map to their upper-case key, and a shifted character maps to the key it is typed on ('%'
// to '5', '_' to the same key as '-'). Characters with no key, such as é or Tab, give 0.
TEST(RecordKeys, CharactersToKeys) {
    struct Case {
        char32_t c;
        int32_t key;
    };
    for (const Case c : {Case{U'a', 'A'}, Case{U'A', 'A'}, Case{U'5', '5'}, Case{U'%', '5'},
                         Case{U' ', 0x20}, Case{U'-', 0xBD}, Case{U'_', 0xBD}, Case{U';', 0xBA},
                         Case{U'"', 0xDE}, Case{U'/', 0xBF}, Case{U'\u00e9', 0}, Case{U'\t', 0}})
        EXPECT_EQ(virtualKeyOf(c.c), c.key) << static_cast<uint32_t>(c.c);
}

// The cue map is looked up by key, so 'q' and 'Q' both record Cue 5. With useChar on, an
// unassigned character becomes the comment, a control character records nothing, and a non-ASCII
// character is stored as its UTF-8 bytes.
TEST(RecordKeys, WhatATypedCharacterRecords) {
    RecordKeys keys;
    keys.cues['Q'] = 5;
    struct Case {
        bool useChar;
        char32_t c;
        RecordedFields fields;
    };
    for (const Case& c :
         {Case{true, U'q', {5, ""}}, Case{true, U'Q', {5, ""}}, Case{true, U'A', {0, "A"}},
          Case{true, U'a', {0, "a"}}, Case{false, U'a', {0, ""}}, Case{true, U'\x1b', {0, ""}},
          Case{true, U'\u00e9', {0, "\xc3\xa9"}}}) {
        keys.useChar = c.useChar;
        EXPECT_EQ(recordedFields(keys, c.c), c.fields) << static_cast<uint32_t>(c.c);
    }
}

// The 45 fields are in a fixed order; index 12 is the field labelled Q.
TEST(RecordKeys, Dialog) {
    ASSERT_EQ(recordKeyFields().size(), 45u);
    EXPECT_EQ(recordKeyFields()[12].label, 'Q');
    EXPECT_EQ(recordKeyFields()[12].fieldId, 1125);
    // "5" typed under "Q" and nothing else stores exactly one assignment.
    std::vector<std::string> texts(recordKeyFields().size());
    texts[12] = "5";
    RecordKeys keys = assignmentsFromFields(texts, false);
    EXPECT_EQ(keys.cues, (std::map<int32_t, common::CueNumber>{{'Q', 5}}));
    EXPECT_FALSE(keys.useChar);
    // Zero and non-numeric texts are dropped, and the oversized number under field 2, labelled
    // '3', is clamped to 1,000,000.
    texts[0] = "0";
    texts[1] = "abc";
    texts[2] = "99999999";
    keys = assignmentsFromFields(texts, true);
    EXPECT_EQ(keys.cues, (std::map<int32_t, common::CueNumber>{{'3', 1'000'000}, {'Q', 5}}));
    // Turning the map back into field texts leaves unassigned fields empty.
    const std::vector<std::string> shown = fieldsFromAssignments(keys);
    EXPECT_EQ(shown[2], "1000000");
    EXPECT_EQ(shown[12], "5");
    EXPECT_EQ(shown[0], "");
}

TEST(RecordKeys, Settings) {
    platform::SettingsStore store(platform::SettingsScope::User,
                                  j4::testing::usePrivateFolders() + "/settings");
    // Nothing stored: no keys, the option on.
    EXPECT_EQ(loadRecordKeys(store), RecordKeys{});
    RecordKeys keys;
    keys.cues = {{'A', 3}, {0xBD, 1'000'000}};
    keys.useChar = false;
    ASSERT_TRUE(saveRecordKeys(store, keys));
    EXPECT_EQ(loadRecordKeys(store), keys);
    // An empty map deletes the value; the option stays off.
    ASSERT_TRUE(saveRecordKeys(store, RecordKeys{{}, false}));
    EXPECT_FALSE(
        store.readBinary(common::SETTINGS_KEY_KEY_ASSIGNMENTS, common::SETTING_ASSIGNMENTS));
    EXPECT_EQ(loadRecordKeys(store), (RecordKeys{{}, false}));

    // Edited values: a broken length is ignored, bad pairs skipped, at most 100 read.
    auto pairs = [](std::vector<std::pair<int32_t, int32_t>> list, size_t extra = 0) {
        common::ByteWriter w;
        for (auto [k, c] : list) {
            w.int32(k);
            w.int32(c);
        }
        for (size_t i = 0; i < extra; ++i) w.uint8(0);
        return w.take();
    };
    // Three trailing bytes leave a length that is not a whole number of pairs, so the whole block
    // is rejected rather than partly read.
    EXPECT_TRUE(decodeAssignments(pairs({{'A', 3}}, 3)).empty());
    // Cue 0, a negative cue and key 0x7777 are each skipped, while the pairs around them are kept.
    EXPECT_EQ(decodeAssignments(pairs({{'A', 3}, {'B', 0}, {'C', -5}, {0x7777, 4}, {'D', 9}})),
              (std::map<int32_t, common::CueNumber>{{'A', 3}, {'D', 9}}));
    std::vector<std::pair<int32_t, int32_t>> many;
    // Only the first 100 pairs are read, so every 'B' pair (indices 100 to 149) is lost; of the
    // repeated 'A' pairs, the first, with cue 1, is kept.
    for (int i = 0; i < 150; ++i) many.push_back({i < 100 ? 'A' : 'B', 1 + i});
    EXPECT_EQ(decodeAssignments(pairs(many)), (std::map<int32_t, common::CueNumber>{{'A', 1}}));
    // A stored option value of 7 reads as off, not as on.
    ASSERT_TRUE(
        store.writeNumber(common::SETTINGS_KEY_KEY_ASSIGNMENTS, common::SETTING_USE_CHAR, 7));
    EXPECT_FALSE(loadRecordKeys(store).useChar);
}

}  // namespace
}  // namespace j4::ui::event_table
