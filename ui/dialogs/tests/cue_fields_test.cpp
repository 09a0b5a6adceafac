// The Cue fields: what a field names, which numbers may be assigned or given to a new
// Cue, when the show is asked about a number, and X before Y.

#include "ui/dialogs/cue_fields.h"

#include <gtest/gtest.h>

#include <optional>
#include <set>
#include <vector>

namespace j4::ui::dialogs {
namespace {

using common::CueNumber;

// A show holding Cues 1, 2, 4 and 1 000 000 that records every lookup.
struct Show {
    std::set<CueNumber> cues{1, 2, 4, common::LAST_CUE};
    std::vector<CueNumber> lookups;
    CueExists exists() {
        return [this](CueNumber n) {
            lookups.push_back(n);
            return cues.count(n) > 0;
        };
    }
};

TEST(CueFields, ParseCueField) {
    struct Case {
        const char* text;
        std::optional<CueNumber> number;
    };
    const Case cases[] = {
        {"", 0},
        {"   ", 0},
        {"0", 0},
        {"000", 0},
        {"7", 7},
        {" 42 ", 42},
        {"1000000", 1'000'000},
        {"1000001", std::nullopt},
        {"4294967297", std::nullopt},  // 2^32 + 1: must not wrap to Cue 1
        {"abc", std::nullopt},
        {"-3", std::nullopt},
        {"3x", std::nullopt},
    };
    for (const Case& c : cases) EXPECT_EQ(parseCueField(c.text), c.number) << '"' << c.text << '"';
}

TEST(CueFields, WhichNumbersAreAccepted) {
    struct Case {
        CueNumber number;
        bool exists;
        bool assigned;  // validAssignedCue
        bool fresh;     // validNewCueNumber with exists read as "in use"
    };
    const Case cases[] = {
        {-1, false, false, false},
        {0, false, true, false},  // the none Cue removes an assignment, never names a new Cue
        {0, true, true, false},
        {1, false, false, true},
        {1, true, true, false},
        {common::LAST_CUE, false, false, true},
        {common::LAST_CUE, true, true, false},
        {common::LAST_CUE + 1, true, false, false},  // whatever a lookup says
    };
    for (const Case& c : cases) {
        EXPECT_EQ(validAssignedCue(c.number, c.exists), c.assigned) << c.number << " " << c.exists;
        EXPECT_EQ(validNewCueNumber(c.number, c.exists), c.fresh) << c.number << " " << c.exists;
    }
}

TEST(CueFields, FieldsAgainstAShow) {
    struct Case {
        const char* text;
        std::optional<CueNumber> assigned;  // nothing: message 531
        std::optional<CueNumber> fresh;     // nothing: message 530
        std::vector<CueNumber> lookups;     // asked of the show, by each of the two
    };
    const Case cases[] = {
        {"", 0, std::nullopt, {}},  // empty removes the Cue; no new Cue 0
        {"0", 0, std::nullopt, {}},
        {"2", 2, std::nullopt, {2}},
        {"3", std::nullopt, 3, {3}},
        {"1000000", common::LAST_CUE, std::nullopt, {common::LAST_CUE}},
        {"1000001", std::nullopt, std::nullopt, {}},
        {"9999999999", std::nullopt, std::nullopt, {}},
        {"x", std::nullopt, std::nullopt, {}},
    };
    for (const Case& c : cases) {
        Show show;
        EXPECT_EQ(assignedCueFromField(c.text, show.exists()), c.assigned) << c.text;
        EXPECT_EQ(show.lookups, c.lookups) << c.text;
        show.lookups.clear();
        EXPECT_EQ(newCueNumberFromField(c.text, show.exists()), c.fresh) << c.text;
        EXPECT_EQ(show.lookups, c.lookups) << c.text;
    }
    // Without a lookup the show has no Cues: only the none Cue may be assigned.
    EXPECT_EQ(assignedCueFromField("", CueExists{}), 0);
    EXPECT_EQ(assignedCueFromField("2", CueExists{}), std::nullopt);
    EXPECT_EQ(newCueNumberFromField("2", CueExists{}), 2);
}

TEST(CueFields, XAndYCheckedXFirst) {
    struct Case {
        const char* x;
        const char* y;
        std::optional<XyField> refused;
        XyCues cues;
        std::vector<CueNumber> lookups;
    };
    const Case cases[] = {
        {"1", "4", std::nullopt, {1, 4}, {1, 4}},
        {"", "0", std::nullopt, {0, 0}, {}},
        {"4", "", std::nullopt, {4, 0}, {4}},
        {"3", "5", XyField::X, {}, {3}},  // Y is not looked at once X is refused
        {"3", "2", XyField::X, {}, {3}},
        {"2", "5", XyField::Y, {}, {2, 5}},
        {"2", "1000001", XyField::Y, {}, {2}},
    };
    for (const Case& c : cases) {
        Show show;
        const XyCheck check = xyCuesFromFields(c.x, c.y, show.exists());
        EXPECT_EQ(check.refused, c.refused) << c.x << "/" << c.y;
        if (!c.refused) {
            EXPECT_EQ(check.cues, c.cues) << c.x << "/" << c.y;
        }
        EXPECT_EQ(show.lookups, c.lookups) << c.x << "/" << c.y;
    }
}

}  // namespace
}  // namespace j4::ui::dialogs
