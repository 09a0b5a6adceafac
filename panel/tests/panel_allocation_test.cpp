// The panel's tick and beat path allocate nothing once running: four fading chasers,
// crossfaders and grandmaster with rates, random recall picking Sequences, and plug-in
// beats. Its own executable: it replaces the global operator new to count.

#include <gtest/gtest.h>

#include "panel/engine/panel_engine.h"
#include "testing/allocation_counter.h"

namespace j4::panel {
namespace {

class NullPort final : public ConsolePort {
  public:
    bool setXCue(int32_t, int32_t) override { return true; }
    bool setYCue(int32_t, int32_t) override { return true; }
    bool setXLevel(int32_t, int32_t) override { return true; }
    bool setYLevel(int32_t, int32_t) override { return true; }
    bool setGrandmasterLevel(int32_t) override { return true; }
    bool setAuxSubCue(int32_t, int32_t) override { return true; }
    bool setAuxSubLevel(int32_t, int32_t) override { return true; }
};

TEST(PanelAllocation, TheTickAllocatesNothing) {
    NullPort console;
    uint32_t now = 0;
    PanelEngine engine(
        console, [&now] { return now; }, 5);
    {
        auto panel = engine.lock();
        for (int i = 0; i < CHASER_COUNT; ++i) {
            panel.chaser(i).toggleFade();
            panel.chaser(i).setCues({1, 2, 3});
            panel.chaser(i).setSpeed(3 + i);
            panel.chaser(i).setMode(ChaserMode::Bally);
            panel.chaser(i).setLevelRate(-LEVEL_RATES[2]);
        }
        panel.crossfader(1).toggleActive();
        panel.crossfader(1).setRate(LEVEL_RATES[2]);
        panel.grandmaster().setRate(-LEVEL_RATES[2]);
        Sequence& s = *panel.sequences().at(0, 2, 5);
        s.used = true;
        s.saved.level = s.saved.mode = true;  // no Cues: a recall that copies nothing
        s.level = 4000;
        s.mode = ChaserMode::Forward;
        panel.randomRecall().full();
        panel.randomRecall().setRow(2);
    }
    engine.tick();
    j4::testing::CountThisThreadsAllocations count;
    for (int i = 0; i < 2000; ++i) {
        now += 20;
        engine.tick();
        if (i % 25 == 0) {
            auto panel = engine.lock();
            panel.chaser(i % 4).toggleBpmLock();
            panel.chaser(i % 4).beat(now);
        }
    }
    EXPECT_EQ(count.count(), 0);
}

}  // namespace
}  // namespace j4::panel
