// The edit path: every edit changes the show through the engine's and the stores'
// operations, marks the show changed and counts a revision; a refused edit changes
// nothing and counts nothing.

#include "console/show_session.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "console/tests/engine_fixture.h"
#include "show/effect_shape.h"
#include "show/fader_control.h"
#include "show/position_control.h"

namespace j4::console {
namespace {

class ShowSessionTest : public testing::EngineFixture {
  protected:
    void SetUp() override {
        EngineFixture::SetUp();
        auto dimmer = std::make_unique<show::FaderControl>();
        dimmer->setChannelOffset(0);
        dimmer->setRange(0, 255);
        show::ControlList controls;
        controls.push_back(std::move(dimmer));
        dimmerTemplate.setName("Dimmer");
        dimmerTemplate.setControls(std::move(controls));
    }
    // Runs `edit`; whether it changed the show, as its revision, the changed flag and the
    // listener all tell it.
    template <typename Edit>
    bool changes(Edit&& edit) {
        const uint64_t before = session.revision();
        const int noticesBefore = showChanges;
        const bool wasChanged = document.changed();
        edit();
        const bool moved = session.revision() != before;
        EXPECT_EQ(showChanges != noticesBefore, moved);
        EXPECT_EQ(document.changed(), moved || wasChanged);
        return moved;
    }

    show::Template dimmerTemplate;
};

TEST_F(ShowSessionTest, PatchEdits) {
    EXPECT_TRUE(changes(
        [&] { EXPECT_EQ(session.insertDevices(dimmerTemplate, 4, 10), show::MessageId::None); }));
    EXPECT_EQ(devices.count(), 4);
    // Overlap and leaving the frame are refused and change nothing.
    EXPECT_FALSE(changes([&] {
        EXPECT_EQ(session.insertDevices(dimmerTemplate, 2, 12), show::MessageId::DeviceOverlap);
    }));
    EXPECT_FALSE(
        changes([&] { EXPECT_EQ(session.moveDevice(0, 11), show::MessageId::DeviceOverlap); }));
    EXPECT_FALSE(
        changes([&] { EXPECT_EQ(session.moveDevice(9, 100), show::MessageId::DeviceOverlap); }));
    EXPECT_TRUE(changes([&] { EXPECT_EQ(session.moveDevice(0, 100), show::MessageId::None); }));
    EXPECT_EQ(devices.at(0)->baseAddress(), 100);
    EXPECT_TRUE(changes([&] { EXPECT_TRUE(session.renameDevice(1, "Front left")); }));
    EXPECT_EQ(devices.at(1)->name(), "Front left");
    EXPECT_FALSE(changes([&] { EXPECT_FALSE(session.deleteDevices({1, 7})); }));
    EXPECT_EQ(devices.count(), 4);
    EXPECT_TRUE(changes([&] { EXPECT_TRUE(session.deleteDevices({3, 1, 1})); }));
    EXPECT_EQ(devices.count(), 2);
}

// A series numbered from 0 continues after the largest number of its name; a given
// first number is taken as it stands.
TEST_F(ShowSessionTest, SeriesNumbering) {
    ASSERT_EQ(session.insertDevices(dimmerTemplate, 3, 0), show::MessageId::None);
    ASSERT_EQ(session.insertDevices(dimmerTemplate, 2, 10, 0), show::MessageId::None);
    ASSERT_EQ(session.insertDevices(dimmerTemplate, 1, 20, 40), show::MessageId::None);
    ASSERT_EQ(session.insertDevices(dimmerTemplate, 1, 30, 0), show::MessageId::None);
    std::vector<std::string> names;
    for (int i = 0; i < devices.count(); ++i) names.push_back(devices.at(i)->name());
    EXPECT_EQ(names,
              (std::vector<std::string>{"Dimmer 001", "Dimmer 002", "Dimmer 003", "Dimmer 004",
                                        "Dimmer 005", "Dimmer 040", "Dimmer 041"}));
}

TEST_F(ShowSessionTest, CueEdits) {
    EXPECT_TRUE(changes([&] { EXPECT_TRUE(session.createCue(20)); }));
    EXPECT_FALSE(changes([&] { EXPECT_FALSE(session.createCue(20)); }));
    EXPECT_FALSE(changes([&] { EXPECT_FALSE(session.createCue(0)); }));
    EXPECT_TRUE(changes([&] { EXPECT_TRUE(session.duplicateCue(20, 21)); }));
    EXPECT_TRUE(changes([&] { EXPECT_TRUE(session.renameCue(21, "Blackout")); }));
    EXPECT_EQ(cues.find(21)->name(), "Blackout");
    EXPECT_FALSE(changes([&] { EXPECT_FALSE(session.renameCue(0, "none")); }));
    EXPECT_TRUE(changes([&] { EXPECT_TRUE(session.describeCue(21, "all off")); }));
    EXPECT_EQ(cues.find(21)->description(), "all off");
    EXPECT_FALSE(changes([&] { EXPECT_FALSE(session.describeCue(22, "no such Cue")); }));

    // Created and duplicated with the names typed in the dialog, in one change each.
    EXPECT_TRUE(changes([&] { EXPECT_TRUE(session.createCue(30, "Front", "stage wash")); }));
    EXPECT_EQ(cues.nameAndDescription(30),
              (std::pair<std::string, std::string>{"Front", "stage wash"}));
    cues.find(30)->values()[7] = 99;
    EXPECT_TRUE(changes([&] { EXPECT_TRUE(session.duplicateCue(30, 31, "Back", "")); }));
    EXPECT_EQ(cues.nameAndDescription(31), (std::pair<std::string, std::string>{"Back", ""}));
    EXPECT_EQ(cues.find(31)->values()[7], 99);
    EXPECT_TRUE(changes([&] { EXPECT_TRUE(session.duplicateCue(30, 32)); }));
    EXPECT_EQ(cues.find(32)->name(), "Front");
    EXPECT_FALSE(changes([&] { EXPECT_FALSE(session.duplicateCue(30, 31, "Taken", "")); }));
    EXPECT_EQ(cues.find(31)->name(), "Back");
    EXPECT_FALSE(changes([&] { EXPECT_FALSE(session.duplicateCue(33, 34, "No source", "")); }));
    EXPECT_FALSE(cues.exists(34));
    EXPECT_FALSE(changes([&] { EXPECT_FALSE(session.createCue(1000001, "Too high", "")); }));

    // A layer playing a deleted Cue falls back to the none Cue.
    ASSERT_TRUE(session.assignSubmasterCue(1, 5));
    EXPECT_EQ(cueOn(common::submasterLayer(0)), 5);
    EXPECT_TRUE(changes([&] { EXPECT_TRUE(session.deleteCues(4, 6)); }));
    EXPECT_EQ(cueOn(common::submasterLayer(0)), common::NONE_CUE);
    EXPECT_EQ(cues.find(5)->number(), common::NONE_CUE);
    EXPECT_EQ(cues.find(7)->number(), 7);
    EXPECT_FALSE(changes([&] { EXPECT_FALSE(session.deleteCues(4, 6)); }));
    EXPECT_FALSE(changes([&] { EXPECT_FALSE(session.deleteCues(9, 1)); }));

    // A snapshot under a chosen number; a taken number drops it.
    EXPECT_TRUE(changes([&] { EXPECT_TRUE(session.addCue(session.snapshot()->duplicate(50))); }));
    EXPECT_EQ(cues.find(50)->number(), 50);
    EXPECT_FALSE(changes([&] { EXPECT_FALSE(session.addCue(session.snapshot()->duplicate(50))); }));
}

// The Cue Editor's edits: values, the Cue's Devices and the effect entries of position
// controls. Each changes the show only when something really changed; bad channels,
// Devices or controls are refused whole.
TEST_F(ShowSessionTest, CueEditorEdits) {
    ASSERT_EQ(session.insertDevices(dimmerTemplate, 2, 10), show::MessageId::None);
    show::Template head;
    auto pad = std::make_unique<show::PositionControl>();
    pad->setOffsets(0, 0, 1, 0);
    show::ControlList controls;
    controls.push_back(std::move(pad));
    head.setControls(std::move(controls));
    ASSERT_EQ(session.insertDevices(head, 1, 100), show::MessageId::None);
    show::Device* d1 = devices.at(0);
    show::Device* d2 = devices.at(1);
    show::Device* spot = devices.at(2);
    auto circle = std::make_unique<show::EffectShape>();
    circle->name = "Circle";
    ASSERT_NE(effects.add(std::move(circle)), nullptr);

    using CV = ShowSession::ChannelValue;
    EXPECT_TRUE(changes([&] { EXPECT_TRUE(session.setCueValues(1, {{10, 200}, {11, 5}})); }));
    EXPECT_EQ(cues.find(1)->values()[10], 200);
    EXPECT_EQ(cues.find(1)->values()[11], 5);
    EXPECT_FALSE(changes([&] { EXPECT_FALSE(session.setCueValues(1, {{10, 200}})); }));
    const std::vector<CV> refused[] = {{{8192, 1}}, {{10, 1}, {-1, 1}}};
    for (const auto& values : refused)
        EXPECT_FALSE(changes([&] { EXPECT_FALSE(session.setCueValues(1, values)); }));
    EXPECT_EQ(cues.find(1)->values()[10], 200);
    EXPECT_FALSE(changes([&] { EXPECT_FALSE(session.setCueValues(0, {{10, 1}})); }));
    EXPECT_FALSE(changes([&] { EXPECT_FALSE(session.setCueValues(77, {{10, 1}})); }));

    // Devices in and out: a Device leaving the Cue takes its values with it.
    EXPECT_TRUE(changes([&] { EXPECT_TRUE(session.setCueDevices(1, {d2, d1, spot})); }));
    EXPECT_EQ(cues.find(1)->devices(), (std::vector<show::Device*>{d2, d1, spot}));
    EXPECT_FALSE(changes([&] { EXPECT_FALSE(session.setCueDevices(1, {d2, d1, spot})); }));
    EXPECT_TRUE(changes([&] { EXPECT_TRUE(session.setCueDevices(1, {d2, spot})); }));
    EXPECT_EQ(cues.find(1)->values()[10], 0);
    EXPECT_EQ(cues.find(1)->values()[11], 5);
    const show::Device* stranger = reinterpret_cast<const show::Device*>(&head);
    EXPECT_FALSE(changes([&] { EXPECT_FALSE(session.setCueDevices(1, {d2, stranger})); }));
    EXPECT_EQ(cues.find(1)->devices().size(), 2u);

    // Effects: on a position control of a Device in the Cue only.
    const show::Control* padOf = spot->controls()[0].get();
    struct Refused {
        common::CueNumber cue;
        const show::Device* device;
        int control, shape;
    };
    for (const Refused& r :
         {Refused{1, spot, 1, 0}, Refused{1, spot, -1, 0}, Refused{1, d2, 0, 0},
          Refused{1, spot, 0, 5}, Refused{2, spot, 0, 0}, Refused{1, stranger, 0, 0}})
        EXPECT_FALSE(changes(
            [&] { EXPECT_FALSE(session.setCueEffect(r.cue, r.device, r.control, r.shape)); }));
    EXPECT_TRUE(changes([&] { EXPECT_TRUE(session.setCueEffect(1, spot, 0, 0)); }));
    ASSERT_NE(cues.find(1)->effectEntryOf(padOf), nullptr);
    EXPECT_EQ(cues.find(1)->effectEntryOf(padOf)->settings, show::EffectSettings{});
    EXPECT_FALSE(changes([&] { EXPECT_FALSE(session.setCueEffect(1, spot, 0, 0)); }));
    show::EffectSettings fast;
    fast.speed = 100;
    fast.rotation = -900;
    fast.reverse = 1;
    EXPECT_TRUE(changes([&] { EXPECT_TRUE(session.setCueEffectSettings(1, spot, 0, fast)); }));
    EXPECT_EQ(cues.find(1)->effectEntryOf(padOf)->settings, fast);
    show::EffectSettings wild = fast;
    wild.gain = 5000;
    EXPECT_FALSE(changes([&] { EXPECT_FALSE(session.setCueEffectSettings(1, spot, 0, wild)); }));
    EXPECT_TRUE(changes([&] { EXPECT_TRUE(session.setCueEffect(1, spot, 0, -1)); }));
    EXPECT_EQ(cues.find(1)->effectEntryOf(padOf), nullptr);
    EXPECT_FALSE(changes([&] { EXPECT_FALSE(session.setCueEffectSettings(1, spot, 0, fast)); }));
}

// The preview borrows the current list's X and Y layers and gives back exactly what they
// had: on the end, on a change of Cue, on a switch of list, and after its Cue was
// deleted. It never starts while the show runs, and leaves layers that playback or an
// assignment took over alone.
TEST_F(ShowSessionTest, PreviewGivesBackWhatItBorrowed) {
    engine::Mixer& mixer = engine.mixer();
    auto setPair = [&](int list, common::CueNumber x, common::Level xl, common::Level yl) {
        ASSERT_TRUE(mixer.setLayerCue(common::xLayer(list), x));
        ASSERT_TRUE(mixer.setLayerLevel(common::xLayer(list), xl));
        ASSERT_TRUE(mixer.setLayerLevel(common::yLayer(list), yl));
    };
    auto expectPair = [&](int list, common::CueNumber x, common::Level xl, common::Level yl) {
        EXPECT_EQ(cueOn(common::xLayer(list)), x) << "list " << list;
        EXPECT_EQ(level(common::xLayer(list)), xl) << "list " << list;
        EXPECT_EQ(level(common::yLayer(list)), yl) << "list " << list;
    };
    setPair(0, 3, 5000, 1200);
    setPair(1, 4, 100, 7000);

    ASSERT_TRUE(session.previewCue(7));
    expectPair(0, 7, common::FULL_LEVEL, 0);
    ASSERT_TRUE(session.previewCue(8));  // another Cue: the same layers
    expectPair(0, 8, common::FULL_LEVEL, 0);
    session.endPreview();
    expectPair(0, 3, 5000, 1200);
    EXPECT_FALSE(session.previewing());

    // Another list becomes current: the first pair goes back, the new one is borrowed.
    ASSERT_TRUE(session.previewCue(7));
    EXPECT_FALSE(session.followPreview());
    ASSERT_TRUE(engine.eventLists().setCurrentList(1));
    EXPECT_TRUE(session.followPreview());
    expectPair(0, 3, 5000, 1200);
    expectPair(1, 7, common::FULL_LEVEL, 0);
    session.endPreview();
    expectPair(1, 4, 100, 7000);

    // The previewed Cue deleted: the Mixer put the none Cue there; it still goes back.
    ASSERT_TRUE(session.previewCue(9));
    ASSERT_TRUE(session.deleteCues(9, 9));
    session.endPreview();
    expectPair(1, 4, 100, 7000);

    // Taken over meanwhile: left to its new owner.
    ASSERT_TRUE(session.previewCue(7));
    ASSERT_TRUE(mixer.setLayerCue(common::xLayer(1), 2));
    session.endPreview();
    expectPair(1, 2, common::FULL_LEVEL, 0);
    setPair(1, 4, 100, 7000);

    // Running: nothing borrowed; a preview already shown goes back at the Cue change.
    ASSERT_TRUE(session.previewCue(7));
    ASSERT_TRUE(clock.setState(common::ClockState::Playing));
    EXPECT_FALSE(session.previewCue(8));
    expectPair(1, 4, 100, 7000);
    EXPECT_FALSE(session.previewing());
    ASSERT_TRUE(clock.setState(common::ClockState::Recording));
    EXPECT_FALSE(session.previewCue(8));
    expectPair(1, 4, 100, 7000);
    session.endPreview();
    expectPair(1, 4, 100, 7000);
}

TEST_F(ShowSessionTest, EventPresetAndAssignmentEdits) {
    EXPECT_TRUE(changes([&] { EXPECT_EQ(session.insertEvent(0, show::makeEvent(2000, 3)), 1); }));
    EXPECT_FALSE(changes([&] { EXPECT_EQ(session.insertEvent(4, show::makeEvent(2000, 3)), -1); }));
    EXPECT_TRUE(changes([&] { EXPECT_TRUE(session.updateEvent(0, 1, show::makeEvent(3000, 4))); }));
    EXPECT_EQ(engine.eventLists().list(0)->event(1)->cue, 4);
    EXPECT_TRUE(changes([&] { EXPECT_TRUE(session.deleteEvents(0, 1, 1)); }));
    EXPECT_EQ(engine.eventLists().list(0)->eventCount(), 1);

    EXPECT_TRUE(changes([&] { EXPECT_TRUE(session.assignSubmasterCue(2, 6)); }));
    EXPECT_FALSE(changes([&] { EXPECT_FALSE(session.assignSubmasterCue(25, 6)); }));
    EXPECT_TRUE(changes([&] { EXPECT_TRUE(session.savePreset(3)); }));
    ASSERT_TRUE(session.assignSubmasterCue(2, 7));
    EXPECT_TRUE(changes([&] { EXPECT_TRUE(session.loadPreset(3)); }));
    EXPECT_EQ(cueOn(common::submasterLayer(1)), 6);
    EXPECT_FALSE(changes([&] { EXPECT_FALSE(session.loadPreset(0)); }));
    show::Preset preset{};
    preset[0] = 9;
    EXPECT_TRUE(changes([&] { EXPECT_TRUE(session.setPreset(24, preset)); }));
    EXPECT_FALSE(changes([&] { EXPECT_FALSE(session.setPreset(25, preset)); }));
    EXPECT_TRUE(changes([&] { session.setDmxInputSettings({100, 0x03}); }));
    EXPECT_EQ(engine.mixer().dmxInputSettings(), (show::DmxInputSettings{100, 0x03}));
}

// Disabling a list takes the Cues off its own X and Y layers and no others, and its stop
// flags stop holding the running show; enabling it again brings the stop back and leaves
// the layers empty. A list in the state asked for, or no list, changes nothing.
TEST_F(ShowSessionTest, DisablingAndEnablingAList) {
    ASSERT_EQ(session.insertEvent(0, show::makeEvent(8000, 1, 0, 0, true)), 1);
    ASSERT_EQ(session.insertEvent(1, show::makeEvent(5000, 2, 0, 0, true)), 1);
    for (int layer : {common::xLayer(1), common::yLayer(1), common::xLayer(2)})
        ASSERT_TRUE(engine.mixer().setLayerCue(layer, 3));
    ASSERT_TRUE(engine.eventLists().play(0));
    EXPECT_EQ(clock.stopTime(), 5000);

    EXPECT_TRUE(changes([&] { EXPECT_TRUE(session.setEventListEnabled(1, false)); }));
    EXPECT_FALSE(engine.eventLists().list(1)->enabled());
    EXPECT_EQ(cueOn(common::xLayer(1)), common::NONE_CUE);
    EXPECT_EQ(cueOn(common::yLayer(1)), common::NONE_CUE);
    EXPECT_EQ(cueOn(common::xLayer(2)), 3);
    EXPECT_EQ(clock.stopTime(), 8000);

    for (const auto& [list, enabled] : {std::pair{1, false}, {0, true}, {4, false}, {-1, true}})
        EXPECT_FALSE(changes([&] { EXPECT_FALSE(session.setEventListEnabled(list, enabled)); }))
            << list;

    EXPECT_TRUE(changes([&] { EXPECT_TRUE(session.setEventListEnabled(1, true)); }));
    EXPECT_TRUE(engine.eventLists().list(1)->enabled());
    EXPECT_EQ(clock.stopTime(), 5000);
    EXPECT_EQ(cueOn(common::xLayer(1)), common::NONE_CUE);
}

// The event table's edits: times, loops, batches of fields, markers, recording.
TEST_F(ShowSessionTest, EventTableEdits) {
    engine::EventList& list = *engine.eventLists().list(0);
    for (const common::ShowTime t : {1000, 2000, 3000, 4000})
        ASSERT_GE(session.insertEvent(0, show::makeEvent(t, 1)), 0);

    // A time is clamped between the neighbours; Event 0 never moves.
    EXPECT_TRUE(changes([&] { EXPECT_TRUE(session.setEventTime(0, 2, {2, 15})); }));
    EXPECT_EQ(list.event(2)->time, 2500);
    EXPECT_TRUE(changes([&] { EXPECT_TRUE(session.setEventTime(0, 2, {9, 0})); }));
    EXPECT_EQ(common::TimeValue::fromMilliseconds(list.event(2)->time), (common::TimeValue{2, 29}));
    EXPECT_FALSE(changes([&] { EXPECT_FALSE(session.setEventTime(0, 0, {5, 0})); }));
    EXPECT_FALSE(changes([&] { EXPECT_FALSE(session.setEventTime(7, 1, {5, 0})); }));

    // Loops are made of runs of three or more and removed back to absolute times.
    EXPECT_TRUE(changes([&] { EXPECT_TRUE(session.makeLoops(0, 1, 3)); }));
    EXPECT_EQ(list.event(1)->role, show::EventRole::LoopStart);
    EXPECT_EQ(list.event(3)->role, show::EventRole::LoopEnd);
    EXPECT_EQ(list.event(3)->time, 2000);
    EXPECT_TRUE(changes([&] { EXPECT_TRUE(session.removeLoop(0, 2)); }));
    EXPECT_EQ(list.event(3)->role, show::EventRole::Ordinary);
    EXPECT_EQ(list.event(3)->time, 3000);
    EXPECT_FALSE(changes([&] { EXPECT_FALSE(session.removeLoop(0, 2)); }));

    // A batch of fields: all or none, times and roles untouched.
    std::vector<show::Event> fields(2, show::makeEvent(99'000, 7, 500, 600));
    EXPECT_TRUE(changes([&] { EXPECT_TRUE(session.updateEvents(0, 3, fields)); }));
    EXPECT_EQ(list.event(4)->cue, 7);
    EXPECT_EQ(list.event(4)->time, 4000);
    fields[1].cue = 2'000'000;
    EXPECT_FALSE(changes([&] { EXPECT_FALSE(session.updateEvents(0, 1, fields)); }));
    EXPECT_FALSE(changes([&] {
        EXPECT_FALSE(session.updateEvents(0, 4, {fields[0], fields[0]}));
    }));
    EXPECT_EQ(list.event(1)->cue, 1);

    // Recording adds Events at the clock time only while the show records.
    EXPECT_EQ(session.recordEvent(5, "a"), -1);
    ASSERT_TRUE(engine.eventLists().record(6000));
    EXPECT_TRUE(changes([&] { EXPECT_EQ(session.recordEvent(5, "a"), 5); }));
    EXPECT_EQ(list.event(5)->comment, "a");
    EXPECT_EQ(list.event(5)->time, 6000);
    EXPECT_FALSE(changes([&] { EXPECT_EQ(session.recordEvent(6, ""), -1); }));  // time taken
    clock.setFailing(true);
    EXPECT_EQ(session.recordEvent(6, ""), -1);
    clock.setFailing(false);
    ASSERT_TRUE(engine.eventLists().stop());

    // Timecode settings change the show only when they differ.
    EXPECT_TRUE(changes([&] { EXPECT_TRUE(session.setTimecodeSettings(true, -2000)); }));
    EXPECT_EQ(clock.timecodeOffset(), -2000);
    EXPECT_FALSE(changes([&] { EXPECT_TRUE(session.setTimecodeSettings(true, -2000)); }));

    // The current marker moves the stopped clock in Internal mode once a tick saw it.
    ASSERT_TRUE(engine.tick());
    EXPECT_TRUE(session.setCurrentMarker(0, 2));
    EXPECT_EQ(reading().time, list.absoluteEventTime(2));
    EXPECT_FALSE(session.setNextMarker(0, 2));  // not in Step mode
}

// Pasting rows keeps the relative times from the first selected Event's time and
// refuses, changing nothing, a paste that would put two Events at the same time; a
// pasted Event one frame before an existing one is fine.
TEST_F(ShowSessionTest, PasteEventRows) {
    engine::EventList& list = *engine.eventLists().list(0);
    for (const common::ShowTime t : {10'000, 12'500, 60'000, 62'533, 70'000})
        ASSERT_GE(session.insertEvent(0, show::makeEvent(t, 1)), 0);
    auto row = [](common::ShowTime t, common::CueNumber cue, std::string comment = {}) {
        show::Event e = show::makeEvent(t, cue);
        e.comment = std::move(comment);
        return e;
    };
    using Result = ShowSession::PasteResult;
    const std::vector<show::Event> copied{row(0, 4, "first"), row(2500, 5, "second")};

    // Onto 60 s with 62.533 s (the next frame after 62.5 s) following: allowed.
    EXPECT_TRUE(
        changes([&] { EXPECT_EQ(session.pasteEventRows(0, 3, 3, copied), Result::Pasted); }));
    ASSERT_EQ(list.eventCount(), 7);
    EXPECT_EQ(list.event(3)->time, 60'000);
    EXPECT_EQ(list.event(3)->cue, 4);
    EXPECT_EQ(list.event(3)->comment, "first");
    EXPECT_EQ(list.event(4)->time, 62'500);
    EXPECT_EQ(list.event(4)->cue, 5);

    // Onto 10 s, where 12.5 s stays: overlap, nothing changes.
    const std::vector<show::Event> before = list.events();
    EXPECT_FALSE(
        changes([&] { EXPECT_EQ(session.pasteEventRows(0, 1, 1, copied), Result::Overlap); }));
    // Two pasted rows on one frame overlap too, even far from any Event.
    EXPECT_FALSE(changes([&] {
        EXPECT_EQ(session.pasteEventRows(0, 6, 6, {row(0, 1), row(100'000, 2), row(100'010, 3)}),
                  Result::Overlap);
    }));
    EXPECT_FALSE(
        changes([&] { EXPECT_EQ(session.pasteEventRows(0, 2, 9, copied), Result::Refused); }));
    EXPECT_FALSE(changes([&] { EXPECT_EQ(session.pasteEventRows(0, 2, 2, {}), Result::Refused); }));
    EXPECT_EQ(list.events(), before);

    // Selecting both rows replaces the second: 12.5 s no longer stands in the way.
    EXPECT_TRUE(
        changes([&] { EXPECT_EQ(session.pasteEventRows(0, 1, 2, copied), Result::Pasted); }));
    EXPECT_EQ(list.eventCount(), 7);
    EXPECT_EQ(list.event(2)->time, 12'500);
    EXPECT_EQ(list.event(2)->comment, "second");
}

// Readers on other threads see whole edits: a read under the session never finds a
// Device series half inserted.
TEST_F(ShowSessionTest, ReadsSeeWholeEdits) {
    std::thread writer([&] {
        for (int i = 0; i < 200; ++i) {
            ASSERT_EQ(session.insertDevices(dimmerTemplate, 4, 0), show::MessageId::None);
            ASSERT_TRUE(session.deleteDevices({0, 1, 2, 3}));
        }
    });
    for (int i = 0; i < 200; ++i) {
        const int count = session.read([](const ShowObjects& o) { return o.devices.count(); });
        EXPECT_TRUE(count == 0 || count == 4) << count;
    }
    writer.join();
}

}  // namespace
}  // namespace j4::console
