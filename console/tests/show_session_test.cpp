// The edit path: every edit changes the show through the engine's and the stores'
// operations, marks the show changed and counts a revision; a refused edit changes
// nothing and counts nothing.

#include "console/show_session.h"

#include <gtest/gtest.h>

#include <thread>

#include "console/tests/engine_fixture.h"
#include "show/fader_control.h"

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
