// What typing into, stepping and tabbing through the event table's cells does.

#include "ui/event_table/cell_entry.h"
#include "ui/event_table/timecode_offset.h"

#include <gtest/gtest.h>

namespace j4::ui::event_table {
namespace {

using common::TimeValue;

// A fade reads as seconds cut to tenths and clamped to 0..1 000 000 ms, ignoring leading spaces
// and trailing text; junk, negatives and NaN give 0. A Cue reads its leading integer, clamped the
// same way.
TEST(CellEntry, FadeAndCueReadings) {
    struct Fade {
        const char* text;
        int32_t ms;
    };
    for (const Fade c :
         {Fade{"90", 90'000}, Fade{"1234", 1'000'000}, Fade{"-3", 0}, Fade{"", 0}, Fade{"abc", 0},
          Fade{"1.25", 1'200}, Fade{"0.7", 700}, Fade{" 2.5s", 2'500}, Fade{"1000", 1'000'000},
          Fade{"999.99", 999'900}, Fade{".5", 500}, Fade{"nan", 0}, Fade{"inf", 1'000'000},
          Fade{"1e9", 1'000'000}})
        EXPECT_EQ(parseFadeEntry(c.text), c.ms) << c.text;
    struct Cue {
        const char* text;
        common::CueNumber cue;
    };
    for (const Cue c : {Cue{"12", 12}, Cue{"-4", 0}, Cue{"", 0}, Cue{"x", 0}, Cue{"+7", 7},
                        Cue{"  33abc", 33}, Cue{"1000000", 1'000'000}, Cue{"1000001", 1'000'000},
                        Cue{"99999999999999999999", 1'000'000}})
        EXPECT_EQ(parseCueEntry(c.text), c.cue) << c.text;
    // fadeText cuts to tenths too: 1 250 shows as 1.2 and 999 as 0.9.
    for (const auto& [ms, text] : {std::pair{0, "0.0"}, std::pair{1'250, "1.2"},
                                   std::pair{90'000, "90.0"}, std::pair{999, "0.9"}})
        EXPECT_EQ(fadeText(ms), text);
}

TEST(CellEntry, TypedFadesWithAndWithoutSplit) {
    struct Case {
        bool split;
        FadeHalf half;
        const char* text;
        int32_t in, out;
    };
    // Unsplit, a typed fade sets both halves; split, only the chosen half changes and the other
    // keeps 2 000 in or 3 000 out.
    for (const Case c :
         {Case{false, FadeHalf::In, "90", 90'000, 90'000},
          Case{false, FadeHalf::Out, "1234", 1'000'000, 1'000'000},
          Case{false, FadeHalf::In, "-3", 0, 0}, Case{true, FadeHalf::Out, "4", 2'000, 4'000},
          Case{true, FadeHalf::In, "4", 4'000, 3'000}}) {
        show::Event e = show::makeEvent(0, 1, 2'000, 3'000);
        e.splitFade = c.split;
        EXPECT_TRUE(enterFade(e, c.half, c.text));
        EXPECT_EQ(e.fadeIn, c.in) << c.text;
        EXPECT_EQ(e.fadeOut, c.out) << c.text;
    }
    show::Event e = show::makeEvent(0, 5);
    // Entries report whether the value changed: Cue 5 typed over 5 gives false, and an emptied
    // comment gives true.
    EXPECT_FALSE(enterCue(e, "5"));
    EXPECT_TRUE(enterCue(e, "6"));
    EXPECT_TRUE(enterComment(e, "intro"));
    EXPECT_TRUE(enterComment(e, ""));
    EXPECT_EQ(e.comment, "");
}

TEST(CellEntry, Steps) {
    show::Event e = show::makeEvent(0, 0);
    EXPECT_TRUE(stepCue(e, +1));  // Ctrl+Down on Cue 0 gives 1
    EXPECT_EQ(e.cue, 1);
    e.cue = 0;
    EXPECT_FALSE(stepCue(e, -1));  // Ctrl+Up on 0 leaves 0
    e.cue = common::LAST_CUE;
    EXPECT_FALSE(stepCue(e, +1));

    // Without split both fades move; below 0 both become 0.
    e = show::makeEvent(0, 1, 500, 3'000);
    // One step is 1 000 ms on each half: 500 and 3 000 become 1 500 and 4 000.
    EXPECT_TRUE(stepFade(e, FadeHalf::In, +1));
    EXPECT_EQ(e.fadeIn, 1'500);
    EXPECT_EQ(e.fadeOut, 4'000);
    EXPECT_TRUE(stepFade(e, FadeHalf::In, -1));
    EXPECT_TRUE(stepFade(e, FadeHalf::In, -1));
    EXPECT_EQ(e.fadeIn, 0);
    EXPECT_EQ(e.fadeOut, 0);
    // With both halves already 0 the step changes nothing and reports false.
    EXPECT_FALSE(stepFade(e, FadeHalf::In, -1));
    // With split only the chosen half, not below 0.
    e = show::makeEvent(0, 1, 500, 3'000);
    e.splitFade = true;
    EXPECT_TRUE(stepFade(e, FadeHalf::Out, -1));
    EXPECT_EQ(e.fadeOut, 2'000);
    // 500 less 1 000 stops at 0, and the out half stays as it was.
    EXPECT_TRUE(stepFade(e, FadeHalf::In, -1));
    EXPECT_EQ(e.fadeIn, 0);
    EXPECT_EQ(e.fadeOut, 2'000);

    // A time never leaves 00:00:00:00 .. 23:59:59:29.
    struct Case {
        TimeValue from;
        int direction;
        TimeValue to;
    };
    // A TimeValue here is seconds plus a frame 0..29: stepping carries across the second, and a
    // value past the last second clamps to LAST_TIME_VALUE.
    for (const Case c :
         {Case{{0, 0}, -1, {0, 0}}, Case{{0, 0}, +1, {0, 1}}, Case{{4, 29}, +1, {5, 0}},
          Case{{5, 0}, -1, {4, 29}}, Case{LAST_TIME_VALUE, +1, LAST_TIME_VALUE},
          Case{{200'000, 3}, +1, LAST_TIME_VALUE}, Case{LAST_TIME_VALUE, -1, {86'399, 28}}})
        EXPECT_EQ(stepTime(c.from, c.direction), c.to) << c.from.longText();
}

TEST(CellEntry, TextsOfCells) {
    show::Event e = show::makeEvent(2'500, 17, 1'000, 2'000, false, "go");
    // 2 500 ms shows as 2 seconds and frame 15, half a second at 30 frames.
    EXPECT_EQ(timeText(e, 2'500), "00:00:02:15");
    // An unsplit fade cell edits the in fade whichever half is named; once split, the Out half
    // shows 2.0.
    EXPECT_EQ(cellEditText(e, Column::Fade, FadeHalf::Out, ""), "1.0");
    e.splitFade = true;
    EXPECT_EQ(cellEditText(e, Column::Fade, FadeHalf::Out, ""), "2.0");
    // The Cue name cell edits the Cue number.
    EXPECT_EQ(cellEditText(e, Column::CueName, FadeHalf::In, ""), "17");
    EXPECT_EQ(cellEditText(e, Column::Comment, FadeHalf::In, ""), "go");
    e.role = show::EventRole::LoopMember;  // loop-relative short text
    // The expected text is the Event's own 2 500 ms in three fields.
    EXPECT_EQ(timeText(e, 62'500), "00:02:15");
}

TEST(CellEntry, TabOrder) {
    struct Case {
        EditCell from;
        bool split, forward;
        EditCell to;
    };
    // Forward order is Time, Fade (split: Out then In), Cue number, Comment, then the next row's
    // Time; the first and last cells stay put.
    const Case cases[] = {
        {{2, Column::Time}, false, true, {2, Column::Fade, FadeHalf::In}},
        {{2, Column::Time}, true, true, {2, Column::Fade, FadeHalf::Out}},
        {{2, Column::Fade, FadeHalf::Out}, true, true, {2, Column::Fade, FadeHalf::In}},
        {{2, Column::Fade, FadeHalf::In}, true, true, {2, Column::CueNumber, FadeHalf::In}},
        {{2, Column::CueNumber}, false, true, {2, Column::Comment}},
        {{2, Column::Comment}, false, true, {3, Column::Time}},
        {{4, Column::Comment}, false, true, {4, Column::Comment}},  // the last row
        {{3, Column::Time}, false, false, {2, Column::Comment}},
        {{0, Column::Time}, false, false, {0, Column::Time}},  // the first row stays
        {{2, Column::CueNumber}, true, false, {2, Column::Fade, FadeHalf::In}},
        {{2, Column::Fade, FadeHalf::In}, true, false, {2, Column::Fade, FadeHalf::Out}},
        {{2, Column::Fade, FadeHalf::Out}, true, false, {2, Column::Time, FadeHalf::Out}},
    };
    // The table has 5 rows, so row 4 is the last.
    for (const Case& c : cases)
        EXPECT_EQ(tabMove(c.from, c.split, c.forward, 5), c.to)
            << c.from.row << " " << int(c.from.column) << " " << c.forward;
    // editColumn gives the cell editor's column for a mask, and none for whole rows.
    EXPECT_EQ(editColumn(MASK_CUE), Column::CueNumber);
    EXPECT_EQ(editColumn(MASK_ROWS), std::nullopt);
}

// An offset splits into a magnitude text and a negative flag.
TEST(TimecodeOffset, FieldsBothWays) {
    EXPECT_EQ(offsetFields(-2'000), (OffsetFields{"00:00:02:00", true}));
    EXPECT_EQ(offsetFields(3'600'000), (OffsetFields{"01:00:00:00", false}));
    // INT32_MIN's magnitude is beyond a day, so it shows as the last time.
    EXPECT_EQ(offsetFields(INT32_MIN).magnitude, "23:59:59:29");
    // Short entries fill from the right, frames first: 200 is 2 s and 0 frames, negated by the
    // flag, and 123 becomes 1 s and 23 frames.
    EXPECT_EQ(offsetFromFields("200", true), -2'000);
    EXPECT_EQ(offsetFromFields("", true), 0);
    EXPECT_EQ(offsetFromFields("1:00:00:00", false), 3'600'000);
    EXPECT_EQ(reformattedTime("123"), "00:00:01:23");
    EXPECT_EQ(reformattedTime(""), "");
}

}  // namespace
}  // namespace j4::ui::event_table
