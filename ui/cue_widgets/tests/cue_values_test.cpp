// The value rules of the Cue Editor's widgets over a plain Cue: faders of one and two
// channels (ranges, keys, readouts, several Devices), selects (values not in the list,
// an empty list), paged modes, the pan/tilt field's pull and readouts, the effect
// section, and the control area's plan.

#include <gtest/gtest.h>

#include "show/device.h"
#include "show/fader_control.h"
#include "show/paged_mode_control.h"
#include "show/position_control.h"
#include "show/select_control.h"
#include "ui/cue_widgets/control_plan.h"
#include "ui/cue_widgets/effect_value.h"
#include "ui/cue_widgets/fader_value.h"
#include "ui/cue_widgets/mode_value.h"
#include "ui/cue_widgets/position_value.h"
#include "ui/cue_widgets/select_value.h"
#include "ui/cue_widgets/tests/fake_cue.h"

namespace j4::ui::cue_widgets {
namespace {

using testing::deviceAt;
using testing::FakeCue;

// Each Device gets a distinct fake address from deviceAt(b + 1), so base 0 still yields a non-zero
// address; the control index is 0.
std::vector<BoundDevice> devicesAt(std::initializer_list<int32_t> bases) {
    std::vector<BoundDevice> out;
    for (const int32_t b : bases) out.push_back({deviceAt(b + 1), b, 0});
    return out;
}

TEST(FaderValue, WritesOneOrTwoChannelsWithinItsRange) {
    struct Case {
        FaderSetup setup;
        int64_t set;
        // The 16-bit cases check both bytes: 1000 splits into a high byte 3 and low byte 232, and
        // 0x1234 into 0x12 and 0x34.
        int32_t low, high;  // channel values written at base 100 (high -1: untouched)
    };
    const Case cases[] = {
        {{0, 65535, true, 1, 0}, 1000, 232, 3},     // 1000 = 3 × 256 + 232
        {{0, 65535, true, 1, 0}, 70000, 255, 255},  // clamped to the maximum
        {{0, 255, false, 0, 0}, 128, 128, -1},      // one channel
        {{10, 200, false, 0, 0}, 5, 10, -1},        // below the minimum
        {{10, 200, false, 0, 0}, 999, 200, -1},     // above the maximum
        {{200, 10, false, 0, 0}, 0, 10, -1},        // minimum above maximum: pinned
        {{-50, 900, false, 0, 0}, 999, 255, -1},    // range beyond the channel
        {{0, 65535, true, 3, 2}, 0x1234, 0x34, 0x12},
    };
    // Each case uses a fresh Cue; the read-back value must lie within minimum()..maximum(), so for
    // the 200..10 setup the reported range has to contain the pinned 10.
    for (const Case& c : cases) {
        FakeCue cue;
        FaderValue f(c.setup, devicesAt({100}), cue);
        f.setAll(c.set);
        EXPECT_EQ(cue.values[100 + c.setup.channelOffset], c.low) << c.set;
        if (c.high >= 0) {
            EXPECT_EQ(cue.values[100 + c.setup.highOffset], c.high) << c.set;
        }
        EXPECT_GE(f.valueOf(f.devices()[0]), f.minimum());
        EXPECT_LE(f.valueOf(f.devices()[0]), f.maximum());
    }
}

TEST(FaderValue, ReadoutAndSeveralDevices) {
    FakeCue cue;
    cue.values[10] = 40;
    cue.values[20] = 90;
    // Channels 10 and 20 hold 40 and 90, so the Devices differ: no shown value and a "--%"
    // readout.
    FaderValue f({0, 255, false, 0, 0}, devicesAt({10, 20}), cue);
    EXPECT_EQ(f.shown(), std::nullopt);
    EXPECT_EQ(f.readout(), "--%");
    // PageUp puts every Device on the maximum 255 in a single gesture; repeating it changes
    // nothing, so no second write is logged.
    f.key(FaderKey::PageUp, 0);
    EXPECT_EQ(cue.values[10], 255);
    EXPECT_EQ(cue.values[20], 255);
    EXPECT_EQ(f.readout(), "100%");
    EXPECT_EQ(cue.gestures.size(), 1u);  // one gesture, one write call
    f.key(FaderKey::PageUp, 0);
    EXPECT_EQ(cue.gestures.size(), 1u);  // nothing changed, nothing written

    // With no Devices bound the readout is "0%" rather than "--%".
    FaderValue none({0, 255, false, 0, 0}, {}, cue);
    EXPECT_EQ(none.readout(), "0%");

    struct Percent {
        int32_t value, minimum, maximum;
        int percent;
    };
    // Worked values: 128 of 0..255 is 50.2% and shows 50; 300 lies above the maximum and shows
    // 100; 5 in the one-value range 5..5 shows 0; 101 in 100..65535 is a tiny fraction above the
    // minimum and shows 1.
    for (const Percent& p :
         {Percent{0, 0, 255, 0}, Percent{1, 0, 255, 1},  // above 0 shows 1
          Percent{128, 0, 255, 50}, Percent{255, 0, 255, 100}, Percent{5, 5, 5, 0},
          Percent{300, 0, 255, 100}, Percent{101, 100, 65535, 1}})
        EXPECT_EQ(percentOf(p.value, p.minimum, p.maximum), p.percent) << p.value;
}

TEST(FaderValue, KeysAndTheirAcceleratingStep) {
    FakeCue cue;
    FaderValue f({0, 65535, true, 1, 0}, devicesAt({0}), cue);
    struct Step {
        int repeat;
        int32_t step;
    };
    // The expected steps for 0..65535 are 1 on the first press, then 65535 × 0.1%, 0.2%, 0.5% and
    // 1% truncated (65, 131, 327, 655) as the repeat count passes 1, 20, 40 and 60.
    for (const Step& s : {Step{0, 1}, Step{1, 65}, Step{19, 65}, Step{20, 131}, Step{40, 327},
                          Step{59, 327}, Step{60, 655}, Step{500, 655}})
        EXPECT_EQ(f.keyStep(s.repeat), s.step) << s.repeat;
    FaderValue small({0, 100, false, 0, 0}, devicesAt({50}), cue);
    EXPECT_EQ(small.keyStep(5), 1);  // truncated to 0, at least 1

    struct Key {
        FaderKey key;
        int repeat;
        int32_t after;
    };
    // On 0..100 at channel 50 the test expects Home to give 50, the middle; Up steps by 1 even
    // after 70 repeats, PageDown and PageUp go to the ends, and Down at 0 and Up at 100 stay put.
    const Key keys[] = {{FaderKey::Home, 0, 50}, {FaderKey::Up, 0, 51},
                        {FaderKey::Up, 70, 52},  {FaderKey::PageDown, 0, 0},
                        {FaderKey::Down, 0, 0},  {FaderKey::PageUp, 0, 100},
                        {FaderKey::Up, 0, 100}};
    for (const Key& k : keys) {
        small.key(k.key, k.repeat);
        EXPECT_EQ(cue.values[50], k.after);
    }
}

// On 10..200, 5 lies below and 250 above the range; both go to the minimum 10, not the nearer end,
// while 50 is kept.
TEST(FaderValue, BindingPutsOutOfRangeDevicesOnTheMinimum) {
    FakeCue cue;
    cue.values[0] = 5;
    cue.values[1] = 50;
    cue.values[2] = 250;
    FaderValue f({10, 200, false, 0, 0}, devicesAt({0, 1, 2}), cue);
    f.bind();
    EXPECT_EQ(cue.values[0], 10);
    EXPECT_EQ(cue.values[1], 50);
    EXPECT_EQ(cue.values[2], 10);
}

TEST(FaderGeometry, TrackPositionsAndValues) {
    // `lowest` is the knob's centre at the minimum: half a knob above the track's bottom; the knob
    // travels upwards by travel() pixels to the maximum.
    const FaderGeometry g(240);
    const int lowest = g.trackBottom() - FaderGeometry::KNOB_HEIGHT / 2;
    // Points below the lowest centre clamp to 0 and points far above to 255; a one-value range
    // 10..10 gives 10 anywhere.
    EXPECT_EQ(g.valueAt(lowest, 0, 255), 0);
    EXPECT_EQ(g.valueAt(lowest + 50, 0, 255), 0);
    EXPECT_EQ(g.valueAt(lowest - g.travel(), 0, 255), 255);
    EXPECT_EQ(g.valueAt(-1000, 0, 255), 255);
    EXPECT_EQ(g.valueAt(lowest - g.travel() / 2, 10, 10), 10);
    // knobCentre and valueAt are near inverses: the round trip may be off by up to 2 because of
    // pixel rounding.
    for (const int32_t v : {0, 1, 77, 128, 254, 255})
        EXPECT_NEAR(g.valueAt(g.knobCentre(v, 0, 255), 0, 255), v, 2) << v;
    // A zero-height fader still gets a travel of at least 1, so valueAt never divides by zero.
    const FaderGeometry tiny(0);  // never a zero travel
    EXPECT_GE(tiny.travel(), 1);
    EXPECT_EQ(tiny.valueAt(0, 0, 255), 255);
}

TEST(SelectValue, ValuesNotInTheListAndAnEmptyList) {
    FakeCue cue;
    cue.values[7] = 99;  // not in the list
    cue.values[17] = 64;
    // Offset 7 on bases 0 and 10 reads channels 7 and 17; 99 on channel 7 is in no item, so there
    // is no current item.
    SelectValue s(7, {{0, "Off"}, {64, "Slow"}, {128, "Fast"}}, devicesAt({0, 10}), cue);
    EXPECT_EQ(s.current(), SelectValue::NONE);
    // Binding writes the first item's value 0 only to channel 7; channel 17 already holds 64, a
    // listed value, and is kept.
    s.bind();
    EXPECT_EQ(cue.values[7], 0);  // the first item
    EXPECT_EQ(cue.values[17], 64);
    EXPECT_EQ(s.current(), SelectValue::NONE);  // the two differ
    // Choosing item 1 writes 64 only to channel 7, in one gesture, and both Devices then agree on
    // "Slow".
    s.choose(1);
    EXPECT_EQ(cue.gestures.back(),
              (std::vector<ChannelWrite>{{7, 64}}));  // only the one that differs
    EXPECT_EQ(s.current(), 1);
    EXPECT_EQ(s.text(), "Slow");
    // Indices 3 and -1 are out of range and leave item 1 current.
    s.choose(3);
    s.choose(-1);
    EXPECT_EQ(s.current(), 1);

    // An empty list writes nothing on bind or choose, which the unchanged gesture count shows.
    SelectValue empty(7, {}, devicesAt({0}), cue);
    const size_t before = cue.gestures.size();
    empty.bind();
    empty.choose(0);
    EXPECT_EQ(empty.current(), SelectValue::NONE);
    EXPECT_EQ(empty.text(), "");
    EXPECT_EQ(cue.gestures.size(), before);
}

TEST(ModeValue, ActiveWritesMonitoringFollows) {
    const std::vector<ModeTab> tabs = {{10, 0, 127, "Colour"}, {200, 128, 255, "Gobo"}};
    struct Case {
        bool active;
        uint8_t value;
        int page;
    };
    // Each tab is its value, low end, high end and name; the shown page is the tab whose range
    // holds channel 12's value, e.g. 130 lies in 128..255 and gives page 1.
    for (const Case& c : {Case{true, 10, 0}, Case{true, 200, 1}, Case{true, 77, 0},
                          Case{false, 77, 0}, Case{false, 130, 1}}) {
        FakeCue cue;
        cue.values[12] = c.value;
        EXPECT_EQ(ModeValue(c.active, 12, tabs, devicesAt({0}), cue).page(), c.page) << c.value;
    }
    FakeCue cue;
    // An active mode writes the tab's value to every Device: 200 to channels 12 and 32; index 2 is
    // out of range and is refused.
    ModeValue active(true, 12, tabs, devicesAt({0, 20}), cue);
    EXPECT_TRUE(active.choose(1));
    EXPECT_EQ(cue.values[12], 200);
    EXPECT_EQ(cue.values[32], 200);
    EXPECT_FALSE(active.choose(2));
    // A monitoring mode refuses every choice and leaves channel 12 at 200, which lies outside its
    // only range 0..99.
    ModeValue watching(false, 12, {{10, 0, 99, "Low"}}, devicesAt({0}), cue);
    EXPECT_EQ(watching.page(), ModeValue::NONE);  // 200 lies in no range
    EXPECT_FALSE(watching.choose(0));
    EXPECT_EQ(cue.values[12], 200);
    EXPECT_EQ(ModeValue(true, 12, {}, devicesAt({0}), cue).page(), ModeValue::NONE);
}

TEST(PositionValue, MarkersPullTowardsThePointer) {
    // Each FieldSize leaves 100 pixels of travel per axis between its margins; the expected values
    // follow the arithmetic in each case's comment.
    const FieldSize field{112, 112, 12, 12};  // 100 pixels of travel each way
    struct Case {
        PositionSetup setup;
        PanTilt start;
        FieldPoint pointer;
        PanTilt after;
    };
    const Case cases[] = {
        // d = 100 straight right: u = 6, pan += 255 × 6 / 100 = 15
        {{false, 0, 0, 1, 0}, {0, 0}, {106, 6}, {15, 0}},
        // on the marker: nothing moves
        {{false, 0, 0, 1, 0}, {0, 0}, {6, 6}, {0, 0}},
        // 16-bit, 50 pixels down and left: u = 3, pan -= 65535 × 3 × 0.6 / 100, tilt += … × 0.8
        {{true, 0, 1, 2, 3}, {32768, 32768}, {56 - 30, 56 + 40}, {31589, 34340}},
        // clamped at the field's edge
        {{false, 0, 0, 1, 0}, {254, 254}, {200, 200}, {255, 255}},
    };
    // Each case starts on a fresh Cue at base 40, sets the start position and applies a single
    // pull.
    for (const Case& c : cases) {
        FakeCue cue;
        PositionValue p(c.setup, devicesAt({40}), cue);
        p.set(p.devices()[0], c.start);
        p.pullTowards(c.pointer, field);
        EXPECT_EQ(p.valueOf(p.devices()[0]), c.after) << c.pointer.x << "," << c.pointer.y;
    }
}

TEST(PositionValue, ReadoutsAndChannels) {
    FakeCue cue;
    PositionValue four({true, 0, 1, 2, 3}, devicesAt({40}), cue);
    // With 16 bits, pan's high byte goes to channel 40 and its low byte to 41, tilt's to 42 and
    // 43.
    four.set(four.devices()[0], {0x1234, 0xFFFF});
    EXPECT_EQ(cue.values[40], 0x12);
    EXPECT_EQ(cue.values[41], 0x34);
    EXPECT_EQ(cue.values[42], 0xFF);
    EXPECT_EQ(cue.values[43], 0xFF);
    // 0x1234 is 4660 of 65535, 7.11%, shown with one decimal as 7.1%.
    EXPECT_EQ(four.panReadout(), "Pan: 7.1%");
    EXPECT_EQ(four.tiltReadout(), "Tilt: 100.0%");
    PositionValue two({false, 0, 0, 1, 0}, devicesAt({40, 60}), cue);
    EXPECT_EQ(two.panReadout(), "Pan: --%");  // two Devices, even when alike
    EXPECT_EQ(two.tiltReadout(), "Tilt: --%");
}

TEST(EffectValue, ChoosingEffectsAndSettings) {
    FakeCue cue;
    EffectValue e(devicesAt({0, 10}), cue);
    // The list is the no-effect item followed by the Cue's effect names, so item index = shape +
    // 1.
    EXPECT_EQ(e.items(), (std::vector<std::string>{"<No Effect>", "Circle", "Eight"}));
    EXPECT_EQ(e.current(), EffectValue::NO_EFFECT_ITEM);
    EXPECT_EQ(e.settings(), std::nullopt);
    // Settings change only existing entries, so with no effect chosen nothing is created.
    e.setParameter(EffectParameter::Speed, 50);  // no entries: nothing to set
    EXPECT_TRUE(cue.effects.empty());

    // Item 2, "Eight", adds one entry per bound Device, two here.
    e.choose(2);
    EXPECT_EQ(e.current(), 2);
    EXPECT_EQ(cue.effects.size(), 2u);
    struct Set {
        EffectParameter parameter;
        int64_t value;
        int32_t stored;
        const char* text;
    };
    // Speed 0 is stored as 1; Gain runs 0..1024 and shows as a percentage (512 is 50.0%, 99999
    // clamps to 1024); Rotation is in tenths of a degree and clamps at -3600, shown as -360.0°.
    for (const Set& s :
         {Set{EffectParameter::Speed, 0, 1, "1"}, Set{EffectParameter::Speed, 40, 40, "40"},
          Set{EffectParameter::Gain, 512, 512, "50.0%"},
          Set{EffectParameter::Gain, 99999, 1024, "100.0%"},
          Set{EffectParameter::Rotation, -4000, -3600, "-360.0\u00B0"},
          Set{EffectParameter::Rotation, 905, 905, "90.5\u00B0"}}) {
        e.setParameter(s.parameter, s.value);
        ASSERT_TRUE(e.settings());
        EXPECT_EQ(parameterOf(*e.settings(), s.parameter), s.stored);
        EXPECT_EQ(parameterText(s.parameter, s.stored), s.text);
    }
    e.setReverse(true);
    for (const auto& [key, view] : cue.effects) EXPECT_EQ(view.settings.reverse, 1);

    // The second Device is put on shape 0 while the first keeps its shape, so there is no common
    // item.
    cue.setEffect(devicesAt({10})[0], 0);  // the second Device on another shape
    EXPECT_EQ(e.current(), EffectValue::NONE);
    // The no-effect item removes every entry; item 7 is out of range and adds none.
    e.choose(EffectValue::NO_EFFECT_ITEM);
    EXPECT_TRUE(cue.effects.empty());
    e.choose(7);
    EXPECT_TRUE(cue.effects.empty());
}

// Devices of one Template get one widget per control at its rectangle; mixed Templates
// get none; sub-controls without a rectangle are placed side by side.
TEST(ControlPlan, WidgetsFromTheTemplate) {
    auto fader = std::make_unique<show::FaderControl>();
    fader->setLayout({0, 0, 44, 240});
    auto mode = std::make_unique<show::PagedModeControl>();
    mode->setLayout({48, 0, 92, 240});
    std::vector<show::ModePage> pages(1);
    pages[0].tabText = "Page 1";
    pages[0].controls.push_back(std::make_unique<show::FaderControl>());
    pages[0].controls.push_back(std::make_unique<show::SelectControl>());
    mode->setPages(std::move(pages));
    show::ControlList controls;
    controls.push_back(std::move(fader));
    controls.push_back(std::move(mode));
    // a and b share Identity {1}, so they count as one Template; a is built twice because the
    // controls must be cloned for b before they are moved into a.
    auto a = show::Device::fromParts(common::Identity{{1}}, "A", 0, {});
    show::ControlList copy;
    ASSERT_TRUE(show::cloneControls(controls, copy));
    auto b = show::Device::fromParts(common::Identity{{1}}, "B", 10, std::move(copy));
    a = show::Device::fromParts(common::Identity{{1}}, "A", 0, std::move(controls));
    auto other = show::Device::fromParts(common::Identity{{2}}, "C", 20, {});
    ASSERT_TRUE(a && b && other);

    // The extent is the right and bottom edge of the furthest layout: the mode control's {48, 0,
    // 92, 240}.
    const AreaPlan plan = planControls({a.get(), b.get()});
    EXPECT_FALSE(plan.mixedTemplates);
    ASSERT_EQ(plan.controls.size(), 2u);
    EXPECT_EQ(plan.controls[1].kind, show::ControlKind::Mode);
    EXPECT_EQ(plan.controls[1].control, 1);
    EXPECT_EQ(plan.extentWidth, 92);
    EXPECT_EQ(plan.extentHeight, 240);
    ASSERT_EQ(plan.controls[1].pages.size(), 1u);
    const auto& sub = plan.controls[1].pages[0];
    ASSERT_EQ(sub.size(), 2u);
    // The page's sub-controls have no layout of their own, so they are placed side by side: the
    // second starts at x 48.
    EXPECT_EQ(sub[0].rect.left, 0);
    EXPECT_EQ(sub[1].rect.left, 48);
    EXPECT_FALSE(sub[0].topLevel);
    // Each Device's base is its address: 10 for b.
    EXPECT_EQ(plan.devices[1].base, 10);

    // Identity {2} differs from a's, so the plan is marked mixed and gets no controls; an empty
    // list of Devices also gives none.
    const AreaPlan mixed = planControls({a.get(), other.get()});
    EXPECT_TRUE(mixed.mixedTemplates);
    EXPECT_TRUE(mixed.controls.empty());
    EXPECT_TRUE(planControls({}).controls.empty());
}

}  // namespace
}  // namespace j4::ui::cue_widgets
