// The panel dialogs' rules without the toolkit: the Cue texts, the function keys, the
// save options and the choice lists.

#include <gtest/gtest.h>

#include "panel/dialogs/choice_lines.h"
#include "panel/dialogs/cue_entry.h"
#include "panel/dialogs/save_options.h"
#include "panel/dialogs/sequence_keys.h"

namespace j4::panel::dialogs {
namespace {

// Each run of digits becomes one Cue, and any other character, a minus sign included, only
// separates. Leading zeros drop ("007" gives 7). A value above 1000000 becomes 1000000, even when
// it is far too large for 64 bits. formatCueList joins with single spaces, so formatting then
// parsing returns the same list.
TEST(CueEntry, EditCuesReadsEveryDigitRun) {
    struct Row {
        const char* text;
        std::vector<int32_t> cues;
    };
    const Row rows[] = {
        {"12, 5a7 -3", {12, 5, 7, 3}},  // a minus sign only separates
        {"", {}},
        {"no numbers", {}},
        {"1 2 3", {1, 2, 3}},
        {"007", {7}},
        {"1000000 1000001", {1000000, 1000000}},
        {"99999999999999999999999999", {1000000}},  // saturates, never wraps
        {"4294967297", {1000000}},
        {" 0 ", {0}},
    };
    for (const Row& r : rows) {
        EXPECT_EQ(parseCueList(r.text), r.cues) << r.text;
    }
    EXPECT_EQ(formatCueList({12, 5, 7, 3}), "12 5 7 3");
    EXPECT_EQ(formatCueList({}), "");
    EXPECT_EQ(parseCueList(formatCueList({0, 1000000, 42})),
              (std::vector<int32_t>{0, 1000000, 42}));
}

// The trimmed text must be one unsigned number, which is then read as a signed 32-bit Cue. From
// 2147483648 up it is negative and gives 0, while positive values above 1000000 give 1000000. A
// number that does not fit 32 bits, a sign, letters, two numbers or empty text all give 0.
TEST(CueEntry, AssignCuesReadsOneUnsignedNumber) {
    struct Row {
        const char* text;
        int32_t cue;
    };
    const Row rows[] = {
        {"", 0},
        {"17", 17},
        {" 17 ", 17},
        {"1000000", 1000000},
        {"1000001", 1000000},
        {"2147483647", 1000000},  // the largest Cue that fits
        {"2147483648", 0},        // negative as a signed Cue
        {"4294967295", 0},
        {"99999999999", 0},
        {"-5", 0},
        {"12a", 0},
        {"1 2", 0},
    };
    for (const Row& r : rows) {
        EXPECT_EQ(parseAssignedCue(r.text), r.cue) << r.text;
    }
}

// Key n (1..12) picks column n-1. No modifier picks row 0, Shift row 1, Ctrl row 2 and Alt row 3.
// With several modifiers, Shift wins over Ctrl and Ctrl over Alt. The fields are {Shift, Ctrl,
// Alt}, and keys outside 1..12 give no place.
TEST(SequenceKeys, FunctionKeyAndModifiersPickThePlace) {
    struct Row {
        int key;
        KeyModifiers m;
        std::optional<SequencePlace> place;
    };
    const Row rows[] = {
        {1, {}, SequencePlace{0, 0}},
        {12, {true, false, false}, SequencePlace{1, 11}},
        {5, {false, true, false}, SequencePlace{2, 4}},
        {10, {false, false, true}, SequencePlace{3, 9}},
        {3, {true, true, true}, SequencePlace{1, 2}},  // Shift before Ctrl before Alt
        {3, {false, true, true}, SequencePlace{2, 2}},
        {0, {}, std::nullopt},
        {13, {}, std::nullopt},
    };
    for (const Row& r : rows) {
        EXPECT_EQ(sequencePlaceForKey(r.key, r.m), r.place) << r.key;
    }
}

// All seven values start ticked. selectNoValues and selectAllValues set the first six and leave
// chaser as it was. anyValueTicked counts chaser, so chaser alone is enough.
TEST(SaveOptions, SelectAllAndNoneLeaveTheChaserAlone) {
    SaveOptions options;
    EXPECT_EQ(options.values, (SavedValues{true, true, true, true, true, true, true}));
    SavedValues v = options.values;
    selectNoValues(v);
    EXPECT_EQ(v, (SavedValues{false, false, false, false, false, false, true}));
    EXPECT_TRUE(anyValueTicked(v));  // Chaser alone may be saved
    v.chaser = false;
    EXPECT_FALSE(anyValueTicked(v));
    selectAllValues(v);
    EXPECT_EQ(v, (SavedValues{true, true, true, true, true, true, false}));
}

// pluginLine adds 1 for the "None" line and gives 0 for -1 or an index outside the count.
// midiInputLines drops the " N - " prefix of each label. midiInputLine returns the last line equal
// to the name, or 0 for a missing or empty name.
TEST(ChoiceLines, NoneFirstAndTheCurrentChoiceSelected) {
    const std::vector<PluginEntry> plugins = {{"Metronome", "a.so"}, {"Audio", "b.so"}};
    EXPECT_EQ(pluginLines(plugins), (std::vector<std::string>{"None", "Metronome", "Audio"}));
    EXPECT_EQ(pluginLine(-1, 2), 0);
    EXPECT_EQ(pluginLine(1, 2), 2);
    EXPECT_EQ(pluginLine(2, 2), 0);

    EXPECT_EQ(midiMapLines().size(), 3u);
    EXPECT_EQ(midiChannelLines().front(), "1");
    EXPECT_EQ(midiChannelLines().back(), "16");
    const auto lines = midiInputLines({" 0 - Keys", " 1 - Pads", " 2 - Keys"});
    EXPECT_EQ(lines, (std::vector<std::string>{"None", "Keys", "Pads", "Keys"}));
    EXPECT_EQ(midiInputLine(lines, "Keys"), 3);  // the last equal line
    EXPECT_EQ(midiInputLine(lines, "Pads"), 2);
    EXPECT_EQ(midiInputLine(lines, "Gone"), 0);
    EXPECT_EQ(midiInputLine(lines, ""), 0);
    EXPECT_EQ(midiInputLine(midiInputLines({"abc"}), ""), 0);  // a label without a name
}

}  // namespace
}  // namespace j4::panel::dialogs
