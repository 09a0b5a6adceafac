// The live controls joined to the engine: what a control does reaches the engine's
// layers, and what other sources change reaches the controls at the next poll.

#include <gtest/gtest.h>

#include <memory>

#include "common/layers.h"
#include "engine/engine.h"
#include "engine/manual_clock.h"
#include "show/cue_store.h"
#include "ui/live/bump_group.h"
#include "ui/main_window/change_poll.h"
#include "ui/main_window/engine_levels.h"

namespace j4::ui {
namespace {

struct NoTimer final : live::RepeatTimer {
    void startRepeat(int, int) override {}
    void stopRepeat() override {}
};

class LiveLinkTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(engine.initialise());
        for (int n = 1; n <= 9; ++n) ASSERT_NE(cues.create(n), nullptr);
        cues.find(3)->setName("Blue wash");
        for (int i = 0; i < common::SUBMASTER_COUNT; ++i) {
            strips[i] =
                std::make_unique<live::SubmasterStrip>(i, 50, common::FULL_LEVEL, router, timer);
            ASSERT_TRUE(bumps.attach(i, *strips[i]));
            controls.submasters[i] = strips[i].get();
        }
        poll = std::make_unique<ChangePoll>(engine, cues, controls);
        poll->refreshAll();
    }
    common::Level layer(int l) { return engine.mixer().layerLevel(l).value_or(-1); }

    show::CueStore cues;
    engine::ManualClock clock;
    engine::Engine engine{clock, cues};
    EngineLevels levels{engine};
    live::BumpGroup bumps{levels};
    LiveControlRouter router{engine, bumps};
    NoTimer timer;
    live::FaderStrip grandMaster{live::GRAND_MASTER_CONTROL, "GM",   60,
                                 common::FULL_LEVEL,         router, timer};
    live::XYPad pad{live::XY_PAD_CONTROL, common::FULL_LEVEL, router, timer};
    std::array<std::unique_ptr<live::SubmasterStrip>, common::SUBMASTER_COUNT> strips;
    LiveControls controls{&grandMaster, &pad, {}};
    std::unique_ptr<ChangePoll> poll;
};

// Gestures on the controls set the engine's layers: a submaster fader, a Flash bump
// and its release, the grand master, the XY pad on the current Event List.
TEST_F(LiveLinkTest, ControlsReachTheEngine) {
    router.notify({live::FIRST_SUBMASTER_CONTROL + 4, 4096, live::FADER_MOVED});
    EXPECT_EQ(layer(common::submasterLayer(4)), 4096);
    router.notify({live::FIRST_SUBMASTER_CONTROL + 4, 0, live::BUMP_WENT_DOWN});
    EXPECT_EQ(layer(common::submasterLayer(4)), common::FULL_LEVEL);
    router.notify({live::FIRST_SUBMASTER_CONTROL + 4, 0, live::BUMP_CAME_UP});
    EXPECT_EQ(layer(common::submasterLayer(4)), 4096);
    router.notify({live::GRAND_MASTER_CONTROL, 1000, 0});
    EXPECT_EQ(engine.mixer().grandMaster(), 1000);
    engine.eventLists().setCurrentList(2);
    router.notify({live::XY_PAD_CONTROL, 8192, 192});
    EXPECT_EQ(layer(common::xLayer(2)), 8192);
    EXPECT_EQ(layer(common::yLayer(2)), 192);
    EXPECT_EQ(layer(common::xLayer(0)), common::FULL_LEVEL) << "list 1's X layer untouched";
}

// Another source (DMX input, automation, a preset) changes levels and Cues: the next
// poll shows them; an idle poll copies nothing.
TEST_F(LiveLinkTest, ThePollShowsWhatOthersChanged) {
    EXPECT_FALSE(poll->poll()) << "nothing changed since the refresh";
    engine.live().setSubmasterLevel(6, 2048);  // as j4ctl would
    engine.live().assignSubmasterCue(6, 3);
    engine.live().setGrandMaster(4000);
    EXPECT_TRUE(poll->poll());
    EXPECT_EQ(strips[5]->value(), 2048);
    EXPECT_EQ(strips[5]->bumpText(), "3");
    EXPECT_EQ(strips[5]->cueName(), "Blue wash");
    EXPECT_EQ(grandMaster.value(), 4000);
    EXPECT_EQ(strips[4]->value(), 0) << "untouched strips stay";
    EXPECT_FALSE(poll->poll());

    // The current Event List moves: the pad shows that list's layers.
    engine.mixer().setLayerLevel(common::xLayer(1), 3000);
    engine.mixer().setLayerLevel(common::yLayer(1), 1000);
    engine.eventLists().setCurrentList(1);
    EXPECT_TRUE(poll->poll());
    EXPECT_EQ(pad.x(), 3000);
    EXPECT_EQ(pad.currentList(), 1);
}

}  // namespace
}  // namespace j4::ui
