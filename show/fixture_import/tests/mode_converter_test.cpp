// The conversion of fixture modes into Template controls: the mapping table of
// docs/fixture-import.md case by case on hand-written fixtures, the refusals of broken
// modes, and the layout the editors show.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "show/fixture_import/control_grid.h"
#include "show/fixture_import/control_text.h"
#include "show/fixture_import/mode_converter.h"
#include "show/fixture_import/qxf_reader.h"
#include "show/paged_mode_control.h"

namespace j4::show::fixture_import {
namespace {

// J4_FIXTURE_TEST_DIR must expand to a string literal, because it is joined to the suffix by
// adjacent-literal concatenation.
const std::string FIXTURES = J4_FIXTURE_TEST_DIR "/fixtures/";

// A file that fails to read is recorded as a non-fatal failure carrying the refusal detail. An
// empty FixtureDefinition is returned so later checks fail instead of dereferencing an empty
// result.
FixtureDefinition fixtureFrom(const std::string& file) {
    ReadResult r = readFixtureFile(FIXTURES + file);
    EXPECT_TRUE(r.fixture) << file << ": " << r.refusal.detail;
    return r.fixture ? std::move(*r.fixture) : FixtureDefinition{};
}

// Linear search by name, and the first match wins. With no match it records a failure and returns
// a function-local static default, so the returned reference stays valid.
const ModeDefinition& modeNamed(const FixtureDefinition& f, const std::string& name) {
    for (const ModeDefinition& m : f.modes)
        if (m.name == name) return m;
    static const ModeDefinition none;
    ADD_FAILURE() << "no mode " << name;
    return none;
}

// The text form the expected strings are written in: one line per control, with pages and their
// sub-controls indented beneath a mode control.
std::string describe(const ControlList& controls) {
    return controlsText(controls);
}

// Worked reading of the table: the gobo capability 8..15 "Dots" shows as "8 Dots", since a select
// lists each capability by its low end. "fader16 7/8" joins a coarse channel at offset 7 with its
// fine one at 8 into the 0..65535 range. In mode "Full", the Function capability 100..199 carries
// an alias swapping Effect for Macros, so page 100 shows a select on offset 2 where the other
// pages show a fader.
TEST(ModeConverter, MapsEveryKindOfChannel) {
    // Each case names a fixture file, one of its modes and the complete expected text.
    struct Case {
        const char* file;
        const char* mode;
        const char* controls;
    } cases[] = {
        {"moving_head_16bit.qxf", "Extended",
         "position 0,1,2,3 Pan/Tilt\n"
         "select 4 Colour wheel: 0 Open| 10 Red| 20 Blue| 30 Rainbow|\n"
         "select 5 Gobo wheel: 0 Open| 8 Dots| 16 Star|\n"
         "select 6 Shutter: 0 Closed| 32 Open|\n"
         "fader16 7/8 gm Dimmer 0..65535\n"
         "fader 9 Pan/Tilt speed 0..255\n"},
        {"moving_head_16bit.qxf", "Basic",
         "position 0,1 Pan/Tilt\n"
         "select 2 Colour wheel: 0 Open| 10 Red| 20 Blue| 30 Rainbow|\n"
         "fader 3 gm Dimmer 0..255\n"},
        {"rgbw_par.qxf", "4 Channel",
         "fader 0 gm Red 0..255\nfader 1 gm Green 0..255\nfader 2 gm Blue 0..255\n"
         "fader 3 gm White 0..255\n"},
        // Fine channels after all the coarse ones still find their colour; a single
        // capability is a continuous range (fader), an empty capability text names the
        // range.
        {"rgbw_par.qxf", "10 Channel",
         "fader16 0/4 gm Red 0..65535\nfader16 1/5 gm Green 0..65535\n"
         "fader16 2/6 gm Blue 0..65535\nfader16 3/7 gm White 0..65535\n"
         "fader 8 Strobe 0..255\n"
         "select 9 Program: 0 Manual| 64 Jump| 128 128-255|\n"},
        {"mode_switch.qxf", "Full",
         "fader 0 gm Dimmer 0..255\n"
         "mode 1 active Function\n"
         "  page 0 0..99 Dimmer mode\n"
         "    fader 2 Effect 0..255\n"
         "  page 100 100..199 Macro mode\n"
         "    select 2 Macros: 0 Warm| 128 Cold|\n"
         "  page 200 200..255 Speed mode\n"
         "    fader 2 Effect speed 0..255\n"},
        {"mode_switch.qxf", "Cross",
         "select 0 Function: 0 Dimmer mode| 100 Macro mode| 200 Speed mode|\n"
         "fader 1 Effect 0..255\n"},
    };
    // ASSERT_FALSE returns from the whole test, so the first refused mode stops the cases after
    // it.
    for (const Case& c : cases) {
        const FixtureDefinition f = fixtureFrom(c.file);
        const ModeConversion converted = convertMode(f, modeNamed(f, c.mode));
        // gtest evaluates the streamed message only on failure, and failure means refusal is set,
        // so dereferencing it here is sound.
        ASSERT_FALSE(converted.refusal)
            << c.file << " " << c.mode << ": " << converted.refusal->detail;
        // Comparing the whole text checks the order of controls, their offsets and their ranges
        // together.
        EXPECT_EQ(describe(converted.controls), c.controls) << c.file << " " << c.mode;
    }
}

// Cross still converts, as a plain select and fader. Its aliases yield exactly one note, which
// quotes "Unused". Full, whose aliases become pages, yields none.
TEST(ModeConverter, ASwitchThatDoesNotMapCleanlyIsNoted) {
    const FixtureDefinition f = fixtureFrom("mode_switch.qxf");
    const ModeConversion converted = convertMode(f, modeNamed(f, "Cross"));
    ASSERT_EQ(converted.notes.size(), 1u);
    EXPECT_NE(converted.notes[0].find("\"Unused\""), std::string::npos) << converted.notes[0];
    EXPECT_TRUE(convertMode(f, modeNamed(f, "Full")).notes.empty());
}

TEST(ModeConverter, PairsHeadsAndFineChannelsByPlace) {
    // Two heads; the second has no tilt fine, so it gets a two-channel position and its
    // pan fine stays a plain fader. A fine channel of another group beside a coarse one
    // pairs with it; one with nothing before it stays a fader.
    FixtureDefinition f;
    f.manufacturer = "M";
    f.model = "Twin";
    // Group and byte default to "" and 0. The two Beam channels with no preset get byte 1.
    const auto add = [&](const char* name, const char* preset, const char* group = "",
                         int byte = 0) {
        ChannelDefinition ch;
        ch.name = name;
        ch.preset = preset;
        ch.group = group;
        ch.byte = byte;
        f.channels.push_back(ch);
    };
    add("Pan 1", "PositionPan");
    add("Tilt 1", "PositionTilt");
    add("Pan 1 fine", "PositionPanFine");
    add("Tilt 1 fine", "PositionTiltFine");
    add("Pan 2", "PositionPan");
    add("Tilt 2", "PositionTilt");
    add("Pan 2 fine", "PositionPanFine");
    add("Zoom", "", "Beam");
    add("Zoom fine", "", "Beam", 1);
    add("Focus fine", "", "Beam", 1);
    ModeDefinition mode;
    mode.name = "All";
    // Each slot's offset equals the channel's index, so offsets run 0..9 in the order added. This
    // gives the expected "position 0,2,1,3": pan 0, pan fine 2, tilt 1, tilt fine 3.
    for (int i = 0; i < static_cast<int>(f.channels.size()); ++i)
        mode.slots.push_back({i, f.channels[i].name});
    f.modes.push_back(mode);
    const ModeConversion converted = convertMode(f, f.modes[0]);
    ASSERT_FALSE(converted.refusal);
    // Zoom fine at 8 follows Zoom at 7 and pairs into 7/8. Focus fine at 9 has no Focus before it,
    // so it stays a fader.
    EXPECT_EQ(describe(converted.controls),
              "position 0,2,1,3 Pan/Tilt\n"
              "position 4,5 Pan/Tilt 2\n"
              "fader 6 Pan 2 fine 0..255\n"
              "fader16 7/8 Zoom 0..65535\n"
              "fader 9 Focus fine 0..255\n");
}

// Only channel A exists, so B is unknown. Offsets must lie in 0..511 and not repeat, and an empty
// slot list is its own refusal.
TEST(ModeConverter, RefusesBrokenModes) {
    FixtureDefinition f;
    f.manufacturer = "M";
    f.model = "X";
    f.channels.push_back({"A", "IntensityDimmer", "", 0, "", {}});
    struct Case {
        const char* what;
        std::vector<ModeSlot> slots;
        SkipReason reason;
    } cases[] = {
        {"unknown channel", {{0, "A"}, {1, "B"}}, SkipReason::UnknownChannel},
        {"number not a number", {{-1, "A"}}, SkipReason::BadChannelNumber},
        {"number past 511", {{512, "A"}}, SkipReason::BadChannelNumber},
        {"number repeats", {{3, "A"}, {3, "A"}}, SkipReason::BadChannelNumber},
        {"no channel", {}, SkipReason::EmptyMode},
    };
    for (const Case& c : cases) {
        // The case text doubles as the mode's name.
        const ModeConversion converted = convertMode(f, {c.what, c.slots});
        ASSERT_TRUE(converted.refusal) << c.what;
        EXPECT_EQ(converted.refusal->reason, c.reason) << c.what;
        EXPECT_TRUE(converted.controls.empty()) << c.what;
    }
    // Gaps in the numbering are kept: the channel sits where the mode puts it.
    const ModeConversion gap = convertMode(f, {"gap", {{5, "A"}}});
    ASSERT_FALSE(gap.refusal);
    EXPECT_EQ(describe(gap.controls), "fader 5 gm A 0..255\n");
}

// Edges are half-open, so rectangles that only touch do not overlap. For example, lefts 10..50 and
// 50..100 give 50 < 50, which is false.
bool overlap(const LayoutRect& a, const LayoutRect& b) {
    return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

// Every edge must be a multiple of 5.
bool onGrid(const LayoutRect& r) {
    return r.left % 5 == 0 && r.top % 5 == 0 && r.right % 5 == 0 && r.bottom % 5 == 0;
}

// Edges may coincide with the outer ones.
bool inside(const LayoutRect& inner, const LayoutRect& outer) {
    return inner.left >= outer.left && inner.top >= outer.top && inner.right <= outer.right &&
           inner.bottom <= outer.bottom;
}

// Every control on the grid, none over another, sub-controls inside their mode control
// below its tabs.
void expectTidy(const ControlList& controls, const std::string& what) {
    // Each control is checked against every earlier one, so every pair is covered once.
    for (size_t i = 0; i < controls.size(); ++i) {
        const LayoutRect r = controls[i]->layout();
        EXPECT_TRUE(onGrid(r)) << what << " control " << i;
        EXPECT_GT(r.right, r.left) << what << " control " << i;
        EXPECT_GE(r.left, GRID_MARGIN) << what << " control " << i;
        // A control may pass the row width only when it is wider than a row, and then by at most
        // MODE_MAX_WIDTH from its left.
        EXPECT_LE(r.right, std::max(GRID_ROW_WIDTH, r.left + MODE_MAX_WIDTH)) << what;
        for (size_t j = 0; j < i; ++j)
            EXPECT_FALSE(overlap(r, controls[j]->layout()))
                << what << " controls " << j << ", " << i;
        // Only a Mode control has pages. The static_cast relies on kind() being Mode.
        if (controls[i]->kind() != ControlKind::Mode) continue;
        for (const ModePage& page : static_cast<const PagedModeControl&>(*controls[i]).pages()) {
            // The area under the tab strip of MODE_TABS height.
            const LayoutRect below{r.left, r.top + MODE_TABS, r.right, r.bottom};
            for (size_t k = 0; k < page.controls.size(); ++k) {
                const LayoutRect s = page.controls[k]->layout();
                EXPECT_TRUE(inside(s, below)) << what << " page " << page.tabText;
                EXPECT_TRUE(onGrid(s)) << what;
                // Overlap is checked within a page only. Different pages share the same area.
                for (size_t j = 0; j < k; ++j)
                    EXPECT_FALSE(overlap(s, page.controls[j]->layout())) << what;
            }
        }
    }
}

// Every mode of each sample fixture is checked, including refused ones, whose lists are empty.
TEST(ModeConverter, LaysControlsOutInATidyGrid) {
    for (const char* file : {"moving_head_16bit.qxf", "rgbw_par.qxf", "mode_switch.qxf"}) {
        const FixtureDefinition f = fixtureFrom(file);
        for (const ModeDefinition& m : f.modes)
            expectTidy(convertMode(f, m).controls, std::string(file) + " " + m.name);
    }
    // Forty faders wrap into rows instead of one strip forty faders wide.
    FixtureDefinition wide;
    wide.manufacturer = "M";
    wide.model = "Pixel bar";
    ModeDefinition mode{"40", {}};
    for (int i = 0; i < 40; ++i) {
        // Each cell is an IntensityRed channel, which converts to a single fader like the par's
        // Red.
        wide.channels.push_back({"Cell " + std::to_string(i), "IntensityRed", "", 0, "", {}});
        mode.slots.push_back({i, wide.channels.back().name});
    }
    const ModeConversion converted = convertMode(wide, mode);
    expectTidy(converted.controls, "pixel bar");
    // A fader is 40 wide and 200 tall with its top-left at 10,10. The next starts at 60, a step of
    // 50.
    EXPECT_EQ(converted.controls[0]->layout(), (LayoutRect{10, 10, 50, 210}));
    EXPECT_EQ(converted.controls[1]->layout(), (LayoutRect{60, 10, 100, 210}));
    int rows = 0;
    // A control starting at the margin begins a row, so this counts rows. 40 faders at 20 per row
    // give 2.
    for (const auto& c : converted.controls) rows += c->layout().left == GRID_MARGIN;
    EXPECT_EQ(rows, 2);  // 20 faders of 50 pixels fill a row of 1000
}

}  // namespace
}  // namespace j4::show::fixture_import
