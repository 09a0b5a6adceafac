// End to end: a moving head imported by j4fixture is patched, put in a Cue with a
// circle effect, and played by the console (headless, on the simulated interface);
// its pan and tilt channels move on the interface's output while its 16-bit dimmer
// stays where the Cue put it.
#include <gtest/gtest.h>

#include <set>
#include <utility>

#include "console/tests/console_process.h"
#include "show/effect_library.h"
#include "show/position_control.h"
#include "show/template_store.h"
#include "testing/child_process.h"
#include "testing/temp_folder.h"

namespace j4::show::fixture_import {
namespace {

using console::testing::ConsoleProcess;

TEST(ImportedHead, PlaysACircleOnTheInterface) {
    testing::TempFolder library;
    std::string out;
    ASSERT_EQ(testing::runCommand(
                  {J4FIXTURE_PATH, "import", J4_FIXTURE_TEST_DIR "/fixtures/moving_head_16bit.qxf",
                   "--to", library.path()},
                  &out),
              0)
        << out;

    // The library as the console would scan it.
    TemplateStore templates;
    ASSERT_EQ(templates.scanFolder(library.path()), MessageId::None);
    Template* spot =
        templates.findByName(templates.folderIndex("Testworks"), "Spot 575-16 (Extended)");
    ASSERT_NE(spot, nullptr);
    ASSERT_TRUE(spot->loadControls());
    EffectLibrary effects;
    ASSERT_EQ(effects.scanFolder(J4_EFFECT_LIBRARY_DIR), MessageId::None);
    const EffectShape* circle = nullptr;
    for (int i = 0; i < effects.count(); ++i)
        if (effects.at(i)->name == "Circle") circle = effects.at(i);
    ASSERT_NE(circle, nullptr);

    // Patched at channel 1; Cue 1 centres the head, opens the dimmer and runs the
    // circle at full gain; Event List 1 plays it from the start.
    ShowContent show;
    show.devices.push_back(Device::create(*spot, "Spot 001", 0));
    Device* head = show.devices[0].get();
    ASSERT_NE(head, nullptr);
    auto cue = std::make_unique<Cue>(1);
    cue->setName("Circle");
    ASSERT_TRUE(cue->addDevice(head));
    common::DmxFrame& v = cue->values();
    v[0] = 0x80;  // pan, pan fine, tilt, tilt fine
    v[2] = 0x80;
    v[7] = 0xFF;  // dimmer high and low
    v[8] = 0xFF;
    Control* position = head->controls()[0].get();
    ASSERT_EQ(position->kind(), ControlKind::Position);
    EffectSettings settings;
    settings.gain = EffectSettings::MAX_GAIN;
    settings.speed = 50;
    ASSERT_TRUE(cue->addEffectEntry(position, circle, settings));
    show.cues.push_back(std::move(cue));
    show.lists[0].events = {makeEvent(0, 1)};
    for (int k = 1; k < common::EVENT_LIST_COUNT; ++k) show.lists[k].events = {Event{}};

    ConsoleProcess console(show);
    ASSERT_TRUE(console.start());
    ASSERT_TRUE(console.waitConnected()) << console.errors();
    std::set<std::pair<int, int>> positions;  // 16-bit pan and tilt seen
    std::set<int> pans, tilts;
    bool dimmerFull = true;
    EXPECT_TRUE(console.stepUntil([&] {
        const std::vector<uint8_t> frame = console.transmitted();
        if (frame.size() < 10) return false;
        const int pan = frame[0] * 256 + frame[1], tilt = frame[2] * 256 + frame[3];
        if (frame[7] == 0 && frame[8] == 0) return false;  // the Cue is not up yet
        dimmerFull = dimmerFull && frame[7] == 0xFF && frame[8] == 0xFF;
        positions.insert({pan, tilt});
        pans.insert(pan);
        tilts.insert(tilt);
        return positions.size() >= 20;
    }));
    EXPECT_TRUE(dimmerFull);
    // A circle moves both axes, through many values each.
    EXPECT_GE(pans.size(), 10u);
    EXPECT_GE(tilts.size(), 10u);
    EXPECT_EQ(console.stop(), 0) << console.errors();
}

}  // namespace
}  // namespace j4::show::fixture_import
