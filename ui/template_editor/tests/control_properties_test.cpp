// The fader, select and position dialogs' rules: typed DMX values and offsets, the
// fader's channel count and range (a minimum above the maximum is refused), the select
// items (508), the position offsets, and what counts as a change.

#include "ui/template_editor/control_properties.h"

#include <gtest/gtest.h>

#include "common/string_table.h"

namespace j4::ui::template_editor {
namespace {

// Out-of-range values clamp to the scale's limits and set the second field; empty or non-numeric
// text gives 0 with it clear. Percentages round to the nearest step: 50% of 255 is 127.5, giving
// 128; of 65535 it is 32767.5, giving 32768; 12.5% of 255 is 31.875, giving 32.
TEST(DmxValue, ConvertsNumbersAndPercentages) {
    struct Case {
        const char* text;
        DmxScale scale;
        DmxValue expected;
    };
    const auto b8 = DmxScale::Bits8, b16 = DmxScale::Bits16;
    for (const Case& c :
         {Case{"200", b8, {200, false}}, Case{"50%", b8, {128, false}},
          Case{"50%", b16, {32768, false}}, Case{"12.5%", b8, {32, false}},
          Case{"100%", b8, {255, false}}, Case{"0%", b16, {0, false}}, Case{"300", b8, {255, true}},
          Case{"300", b16, {300, false}}, Case{"70000", b16, {65535, true}},
          Case{"101%", b8, {255, true}}, Case{"-3", b8, {0, true}}, Case{"-5%", b8, {0, true}},
          Case{"", b8, {0, false}}, Case{"abc", b8, {0, false}}, Case{" 17", b8, {17, false}},
          Case{"99999999999999999999", b8, {255, true}}, Case{"1e999%", b8, {0, false}}})
        EXPECT_EQ(convertDmxValue(c.text, c.scale), c.expected) << c.text;
}

// Only leading digits are read, so "7x" gives 7. Anything above 511 clamps to 511, and empty text
// gives 0.
TEST(DmxValue, OffsetsAreDigitsUpTo511) {
    struct Case {
        const char* text;
        int32_t offset;
    };
    for (const Case& c : {Case{"", 0}, Case{"12", 12}, Case{"511", 511}, Case{"512", 511},
                          Case{"600", 511}, Case{"99999999999999", 511}, Case{"7x", 7}})
        EXPECT_EQ(parseOffset(c.text), c.offset) << c.text;
}

// Choosing a channel count discards the typed minimum and resets the range to 0 and that scale's
// top. settledValueText converts percentages on the chosen scale and turns text it cannot read
// into "0".
TEST(FaderProperties, ChannelCountResetsTheRange) {
    show::FaderControl fader;
    FaderForm form = faderForm(fader);
    EXPECT_EQ(form.maximum, "255");
    form.minimum = "10";
    chooseChannels(form, true);
    EXPECT_EQ(form.minimum, "0");
    EXPECT_EQ(form.maximum, "65535");
    chooseChannels(form, false);
    EXPECT_EQ(form.maximum, "255");
    EXPECT_EQ(settledValueText("50%", true), "32768");
    EXPECT_EQ(settledValueText("50%", false), "128");
    EXPECT_EQ(settledValueText("junk", false), "0");
}

// A form read straight from the control reports no change. With two channels, lowOffset becomes
// channelOffset, clamped from 700 to 511, and the single offset field is ignored; "50%" on the
// 16-bit scale becomes 32768.
TEST(FaderProperties, AppliesOffsetsRangeAndFlags) {
    show::FaderControl fader;
    EXPECT_EQ(applyFader(faderForm(fader), fader).changed, false);

    FaderForm form = faderForm(fader);
    chooseChannels(form, true);
    form.name = "Dimmer";
    form.offset = "9";  // not used with two channels
    form.highOffset = "4";
    form.lowOffset = "700";
    form.maximum = "50%";
    form.reverse = true;
    form.grandMaster = false;
    const Applied applied = applyFader(form, fader);
    EXPECT_EQ(applied.refusal, 0);
    EXPECT_TRUE(applied.changed);
    EXPECT_TRUE(fader.twoChannels());
    EXPECT_EQ(fader.highChannelOffset(), 4);
    EXPECT_EQ(fader.channelOffset(), 511);
    EXPECT_EQ(fader.maximum(), 32768);
    EXPECT_TRUE(fader.reverse());
    EXPECT_FALSE(fader.grandMasterControlled());
    EXPECT_EQ(fader.name(), "Dimmer");
}

// A refused form applies nothing at all: the name edit is dropped along with the inverted range.
TEST(FaderProperties, MinimumAboveMaximumIsRefusedAndChangesNothing) {
    show::FaderControl fader;
    FaderForm form = faderForm(fader);
    form.name = "changed";
    form.minimum = "200";
    form.maximum = "100";
    const Applied applied = applyFader(form, fader);
    EXPECT_EQ(applied.refusal, MSG_FADER_RANGE_INVERTED);
    EXPECT_EQ(fader.name(), "");
    EXPECT_EQ(fader.minimum(), 0);
    EXPECT_EQ(fader.maximum(), 255);
}

// A row with both fields empty is dropped, while a row with text but no value keeps value 0.
// Reapplying the read-back form reports no change. Each bad value (above 255, negative, or above
// 100%) refuses the whole form, leaving the items and the name unchanged.
TEST(SelectProperties, ConvertsRowsSkipsEmptyOnesAndRefusesBadValues) {
    show::SelectControl select;
    SelectForm form = selectForm(select);
    form.rows = {{"50%", "Half"}, {"", ""}, {"0", "Open"}, {"", "no value"}};
    Applied applied = applySelect(form, select);
    EXPECT_EQ(applied.refusal, 0);
    EXPECT_TRUE(applied.changed);
    const std::vector<show::SelectItem> expected{{128, "Half"}, {0, "Open"}, {0, "no value"}};
    EXPECT_EQ(select.items(), expected);
    EXPECT_FALSE(applySelect(selectForm(select), select).changed);

    for (const char* bad : {"300", "-1", "120%"}) {
        SelectForm refused = selectForm(select);
        refused.rows.push_back({bad, "bad"});
        refused.name = "not taken";
        EXPECT_EQ(applySelect(refused, select).refusal, common::MSG_SELECT_VALUE_INVALID) << bad;
        EXPECT_EQ(select.items(), expected) << bad;
        EXPECT_EQ(select.name(), "");
    }
}

// In two-channel mode, pan and tilt set the coarse offsets and panCoarse is ignored; the fine
// offsets 7 and 8 survive the apply.
TEST(PositionProperties, TwoChannelsKeepTheFineOffsets) {
    show::PositionControl position;
    ASSERT_TRUE(position.setOffsets(0, 7, 1, 8));
    PositionForm form = positionForm(position);
    EXPECT_EQ(form.panFine, "7");
    form.pan = "3";
    form.tilt = "4";
    form.panCoarse = "99";  // not used with two channels
    Applied applied = applyPosition(form, position);
    EXPECT_TRUE(applied.changed);
    EXPECT_EQ(position.panOffset(), 3);
    EXPECT_EQ(position.tiltOffset(), 4);
    EXPECT_EQ(position.panFineOffset(), 7);
    EXPECT_EQ(position.tiltFineOffset(), 8);

    // Four-channel mode takes all four fields, and tiltFine 513 clamps to 511.
    form = positionForm(position);
    form.fourChannels = true;
    form.panCoarse = "10";
    form.panFine = "11";
    form.tiltCoarse = "12";
    form.tiltFine = "513";
    EXPECT_TRUE(applyPosition(form, position).changed);
    EXPECT_TRUE(position.fourChannels());
    EXPECT_EQ(position.panOffset(), 10);
    EXPECT_EQ(position.panFineOffset(), 11);
    EXPECT_EQ(position.tiltOffset(), 12);
    EXPECT_EQ(position.tiltFineOffset(), 511);
    EXPECT_FALSE(applyPosition(positionForm(position), position).changed);
}

}  // namespace
}  // namespace j4::ui::template_editor
