// The cue strip of a chaser panel laid out with a made-up font: every digit and dot
// 6.5 px wide, a space 2.2 px (so a gap of 3 px, a one-digit number 7 px, two digits
// 13 px and "..." 20 px after the strip's rounding up).

#include "panel/face/cue_strip.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <numeric>

namespace j4::panel::face {
namespace {

// Sums a fixed width per character so the expected positions below can be worked by hand: "2"
// measures 6.5, "20" 13.0 and "..." 19.5, which the strip takes up to 7, 13 and 20.
double measure(const std::string& text) {
    double w = 0;
    for (char c : text) w += c == ' ' ? 2.2 : 6.5;
    return w;
}

// Inclusive at both ends, so range(10, 30) gives the 21 numbers 10 to 30, and index 10 of that
// list holds 20.
std::vector<int32_t> range(int first, int last) {
    std::vector<int32_t> v(last - first + 1);
    std::iota(v.begin(), v.end(), first);
    return v;
}

// A strip with its fade off; `step` is an index into `cues`, and -1 means no step has been taken
// yet.
CueStripState still(std::vector<int32_t> cues, int step) {
    CueStripState s;
    s.cues = std::move(cues);
    s.step = step;
    return s;
}

// Starts from a still state and turns the fade on, so only the fade fields differ from the
// matching still row.
CueStripState fading(std::vector<int32_t> cues, int step, double position, double direction,
                     bool forward) {
    CueStripState s = still(std::move(cues), step);
    s.fade = true;
    s.fadePosition = position;
    s.fadeDirection = direction;
    s.forward = forward;
    return s;
}

// Worked from the first full row: the live "2" sits at floor((100 - 7) / 2) = 46, the next place
// starts after its width and the 3 px gap at 46 + 7 + 3 = 56, and the previous one ends a gap
// before it at 46 - 3 - 7 = 36. Results list the live cue first, then the right side going
// outward, then the left side going outward.
TEST(CueStrip, LaysOutAroundTheLiveCue) {
    struct Row {
        const char* what;
        CueStripState state;
        int width;
        std::vector<StripText> expected;
    };
    // In the row with numbers beyond both edges, "20" is at floor(87 / 2) = 43, "21" at 43 + 13 +
    // 3 = 59 and the mark at 59 + 13 + 3 = 75, ending at 95. On the left, "19" is at 27 and the
    // mark at 27 - 3 - 20 = 4. At width 10, only the live cue fits, at floor(3 / 2) = 1.
    const std::vector<Row> rows = {
        {"no cues: nothing", still({}, -1), 100, {}},
        {"live centred, next right, previous left",
         still({1, 2, 3}, 1),
         100,
         {{"2", 46, 7}, {"3", 56, 7}, {"1", 36, 7}}},
        {"last cue live: nothing to its right, no mark",
         still({1, 2, 3}, 2),
         100,
         {{"3", 46, 7}, {"2", 36, 7}, {"1", 26, 7}}},
        {"numbers beyond both edges: the outermost places show the mark",
         still(range(10, 30), 10),
         100,
         {{"20", 43, 13}, {"21", 59, 13}, {"...", 75, 20}, {"19", 27, 13}, {"...", 4, 20}}},
        {"before the first step: the cue that becomes live is centred",
         still({1, 2, 3}, -1),
         100,
         {{"1", 46, 7}, {"2", 56, 7}, {"3", 66, 7}}},
        {"too narrow for anything but the live cue", still({1, 2, 3}, 1), 10, {{"2", 1, 7}}},
    };
    // The second argument is the strip's left edge; 0 keeps each expected left equal to its offset
    // inside the strip.
    for (const Row& r : rows)
        EXPECT_EQ(layoutCueStrip(r.state, 0, r.width, measure), r.expected) << r.what;
}

// Read together, these rows make the shift the part of the fade still to run times one place,
// positive stepping forward and negative backward. Running up (direction 1) from 4096 leaves (8192
// - 4096) / 8192 = 0.5 of 10 px, so 5. Running toward 0 from 2048 leaves 2048 / 8192 = 0.25, which
// is 2.5 px and shows as 2.
TEST(CueStrip, SlidesTheNewCueIntoTheCentreOverTheFade) {
    struct Row {
        const char* what;
        CueStripState state;
        std::vector<StripText> expected;
    };
    // Unshifted, {1, 2, 3} with step 1 is "1" at 36, "2" at 46, "3" at 56: one place
    // is 10 px.
    const std::vector<Row> rows = {
        {"forward, fade just begun: the previous cue is still centred",
         fading({1, 2, 3}, 1, 8192, -1, true),
         {{"2", 56, 7}, {"3", 66, 7}, {"1", 46, 7}}},
        {"forward, halfway: half a place to the right",
         fading({1, 2, 3}, 1, 4096, 1, true),
         {{"2", 51, 7}, {"3", 61, 7}, {"1", 41, 7}}},
        {"forward, fade done: centred",
         fading({1, 2, 3}, 1, 8192, 1, true),
         {{"2", 46, 7}, {"3", 56, 7}, {"1", 36, 7}}},
        {"backward, fade just begun: the next cue is still centred",
         fading({1, 2, 3}, 1, 0, 1, false),
         {{"2", 36, 7}, {"3", 46, 7}, {"1", 26, 7}}},
        {"direction 0 counts as running toward 0",
         fading({1, 2, 3}, 1, 2048, 0, true),
         {{"2", 48, 7}, {"3", 58, 7}, {"1", 38, 7}}},
        {"fade off: no shift whatever the position",
         [] {
             // Same values as the halfway row except the fade flag, so any shift left here would
             // come from the position alone.
             CueStripState s = fading({1, 2, 3}, 1, 4096, 1, true);
             s.fade = false;
             return s;
         }(),
         {{"2", 46, 7}, {"3", 56, 7}, {"1", 36, 7}}},
    };
    for (const Row& r : rows)
        EXPECT_EQ(layoutCueStrip(r.state, 0, 100, measure), r.expected) << r.what;
}

// Each shift is measured from the centred place of the live cue, so only the fade's offset remains
// in the comparison.
TEST(CueStrip, TheShiftWrapsAroundTheListEnds) {
    struct Row {
        const char* what;
        CueStripState state;
        int shift;
    };
    // One-digit numbers are 7 px, "300" 20 px, the gap 3 px: a place between a
    // one-digit number and "300" is (7 + 20) / 2 + 3 = 16.5 px.
    const Row rows[] = {
        {"forward from the first cue: the previous one is the last",
         fading({1, 2, 300}, 0, 8192, -1, true), 16},
        {"backward from the last cue: the previous one is the first",
         fading({300, 2, 3}, 2, 0, 1, false), -16},
        {"one cue: it follows itself", fading({5}, 0, 8192, -1, true), 10},
        {"a position beyond full counts as full", fading({1, 2, 3}, 1, 1e9, -1, true), 10},
    };
    // Width 200 gives room for "300" and its neighbours. A centred one-digit cue sits at floor(193
    // / 2) = 96.
    for (const Row& r : rows) {
        const auto strip = layoutCueStrip(r.state, 0, 200, measure);
        // Stops before strip[0] is read if the layout came back empty.
        ASSERT_FALSE(strip.empty()) << r.what;
        // strip[0] is the live cue, as in the layout rows, so this is where it would sit with no
        // shift. The 16.5 px places come out as 16 and -16, and a single cue has a place of 7 + 3
        // = 10 px to itself.
        const int centred = static_cast<int>(std::floor((200 - strip[0].width) / 2.0));
        EXPECT_EQ(strip[0].left - centred, r.shift) << r.what;
    }
}

TEST(CueStrip, RedrawnOnlyWhenItMoves) {
    const CueStripState base = fading({1, 2, 3}, 1, 4096, 1, true);
    struct Row {
        const char* what;
        // A plain function pointer, so each row's lambda must capture nothing.
        void (*change)(CueStripState&);
        bool moved;
    };
    const Row rows[] = {
        {"nothing changed", [](CueStripState&) {}, false},
        {"another cue list", [](CueStripState& s) { s.cues.push_back(4); }, true},
        {"another step", [](CueStripState& s) { s.step = 2; }, true},
        {"fade switched off", [](CueStripState& s) { s.fade = false; }, true},
        {"the fade moved", [](CueStripState& s) { s.fadePosition += 16; }, true},
        {"the fade turned", [](CueStripState& s) { s.fadeDirection = -1; }, true},
        {"stepping turned", [](CueStripState& s) { s.forward = false; }, true},
    };
    // Each row changes a fresh copy of `base`, so every case differs from it in one field only.
    for (const Row& r : rows) {
        CueStripState now = base;
        r.change(now);
        EXPECT_EQ(cueStripMoved(base, now), r.moved) << r.what;
    }
    // Both states have the fade off and differ only in position and direction, which must not
    // count as movement.
    CueStripState still = base, later = base;
    still.fade = later.fade = false;
    later.fadePosition = 0;
    later.fadeDirection = -1;
    EXPECT_FALSE(cueStripMoved(still, later)) << "without fade the position does not show";
}

// Measures that give NaN, a negative width or an infinite width. The layout must still return the
// live cue and stop, with no more entries than the 500 cues.
TEST(CueStrip, SurvivesABrokenMeasure) {
    const MeasureText broken[] = {
        [](const std::string&) { return std::numeric_limits<double>::quiet_NaN(); },
        [](const std::string&) { return -5.0; },
        [](const std::string&) { return std::numeric_limits<double>::infinity(); },
    };
    for (const MeasureText& m : broken) {
        // Live cue 250 of 500 in a 100 px strip, partway into a forward fade.
        const auto strip = layoutCueStrip(fading(range(1, 500), 250, 100, 1, true), 0, 100, m);
        ASSERT_FALSE(strip.empty());
        EXPECT_LE(strip.size(), 500u);
    }
}

}  // namespace
}  // namespace j4::panel::face
