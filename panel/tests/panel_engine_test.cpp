// The panel engine on a hand-stepped tick: crossfader shares and the grandmaster, random
// recall, Sequences stored and recalled across pages, the controller switches, and the
// engine thread paced by a manual timer.

#include "panel/engine/panel_engine.h"

#include <gtest/gtest.h>

#include <chrono>
#include <map>
#include <thread>

#include "panel/tests/recording_port.h"

namespace j4::panel {
namespace {

using testing::Call;
using testing::RecordingPort;

// One engine on a recording console, with a clock the test sets by assigning now. now is declared
// before engine, so it is already initialised when the engine is built with the lambda that reads
// it through this.
struct Rig {
    RecordingPort console;
    uint32_t now = 1000;
    PanelEngine engine{console, [this] { return now; }, 7};

    // The live level each chaser last sent (X or Y, whichever is higher).
    int32_t liveLevel(int chaser) const {
        // Scans every recorded call, keeping the last XLevel and last YLevel value sent for the
        // chaser. -1 stands for never sent, so a chaser with no level call yields -1 and fails the
        // comparisons.
        int32_t x = -1, y = -1;
        for (const Call& c : console.calls) {
            if (c.what == "XLevel" && c.a == chaser) x = c.b;
            if (c.what == "YLevel" && c.a == chaser) y = c.b;
        }
        return std::max(x, y);
    }
};

// Crossfader 0 shares chasers 0 and 1, and crossfader 1 shares chasers 2 and 3. An active
// crossfader at position p gives the first chaser 8192 - p and the second p, so a quarter (2048)
// gives 6144 and 2048. An inactive crossfader leaves both chasers at their own full level.
TEST(PanelEngine, CrossfadersShareTheirPairOfChasers) {
    struct Row {
        const char* what;
        bool active;
        double position;
        std::array<int32_t, 4> live;
    };
    const Row rows[] = {
        {"inactive: both at their own level", false, 2048, {8192, 8192, 8192, 8192}},
        {"active at 0: the first chaser only", true, 0, {8192, 0, 8192, 0}},
        {"active at a quarter", true, 2048, {6144, 2048, 6144, 2048}},
        {"active at full: the second chaser only", true, 8192, {0, 8192, 0, 8192}},
    };
    for (const Row& r : rows) {
        // A fresh rig per row keeps one row's recorded calls out of the next.
        Rig rig;
        {
            auto panel = rig.engine.lock();
            for (int i = 0; i < 4; ++i) {
                panel.chaser(i).setCues({i + 1});
                // One Cue plus a restart loads it, so each chaser sends a level on the next tick.
                panel.chaser(i).restart();
            }
            for (int q = 0; q < 2; ++q) {
                if (r.active) panel.crossfader(q).toggleActive();
                panel.crossfader(q).up(false, 0);
                panel.crossfader(q).set(r.position);
                if (!r.active) {
                    // Set is ignored while inactive; Up moves it anyway.
                    EXPECT_EQ(panel.crossfader(q).position(), 0) << r.what;
                    // 25 % of 8192 is 2048, the row's position, yet the inactive crossfader still
                    // leaves both chasers at 8192.
                    panel.crossfader(q).up(false, 25);
                }
            }
        }
        rig.engine.tick();
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(rig.liveLevel(i), r.live[i]) << r.what << " chaser " << i;
    }
}

// Chaser 1 is the second of crossfader 0's pair, so at half position it gets half its own level:
// 4096 * 4096 / 8192 = 2048.
TEST(PanelEngine, ChaserLevelAndCrossfaderMultiply) {
    Rig rig;
    {
        auto panel = rig.engine.lock();
        panel.chaser(1).setCues({9});
        panel.chaser(1).restart();
        panel.chaser(1).setLevel(4096);
        panel.crossfader(0).toggleActive();
        panel.crossfader(0).set(4096);
    }
    rig.engine.tick();
    EXPECT_EQ(rig.liveLevel(1), 2048);
}

// Every grandmaster action sends at once, without a tick, and the rows run in order on one rig, so
// each starts from the level the previous row left. Down 10 % from 8192 is 7372.8, sent rounded as
// 7373, and set(1000.4) sends 1000.
TEST(PanelEngine, GrandmasterSendsEveryChangeAndItsRateRunsOut) {
    Rig rig;
    struct Row {
        const char* what;
        void (*act)(Grandmaster&);
        std::vector<Call> calls;
    };
    const Row rows[] = {
        {"down 10 %", [](Grandmaster& g) { g.down(false, 10); }, {{"GM", 7373, 0}}},
        {"set", [](Grandmaster& g) { g.set(1000.4); }, {{"GM", 1000, 0}}},
        {"off", [](Grandmaster& g) { g.off(); }, {{"GM", 0, 0}}},
        {"down at the limit still sends", [](Grandmaster& g) { g.down(false, 1); }, {{"GM", 0, 0}}},
        {"full", [](Grandmaster& g) { g.full(); }, {{"GM", 8192, 0}}},
        {"a rate alone sends nothing", [](Grandmaster& g) { g.setRate(-LEVEL_RATES[0]); }, {}},
        {"up with stopRate only stops the rate", [](Grandmaster& g) { g.up(true, 1); }, {}},
    };
    for (const Row& r : rows) {
        r.act(rig.engine.lock().grandmaster());
        EXPECT_EQ(rig.console.take(), r.calls) << r.what;
    }
    rig.engine.tick();
    EXPECT_TRUE(rig.console.take().empty());  // no rate: no send

    // Starting from full, a falling rate reaches 0 within 60 ticks. It sends a level on about 50
    // of those ticks and stops sending once the level is 0.
    rig.engine.lock().grandmaster().setRate(-LEVEL_RATES[0]);
    int sends = 0;
    for (int i = 0; i < 60; ++i) {
        rig.engine.tick();
        sends += static_cast<int>(rig.console.take().size());
    }
    EXPECT_EQ(rig.engine.lock().grandmaster().level(), 0);
    EXPECT_NEAR(sends, 50, 1);
}

// Each submaster call sends at once: setCue sends AuxCue, each toggle flips AuxLevel between 8192
// and 0, and button 7 sends nothing. Shutdown then sends Cue 0 and level 0 to all four submasters,
// in index order.
TEST(PanelEngine, SubmasterButtonsSwitchBetweenOffAndFull) {
    Rig rig;
    {
        auto panel = rig.engine.lock();
        panel.submasters().setCue(2, 17);
        panel.submasters().toggle(2);
        panel.submasters().toggle(2);
        panel.submasters().setLevel(0, 5);
        panel.submasters().toggle(7);  // no such button
    }
    EXPECT_EQ(
        rig.console.take(),
        (std::vector<Call>{
            {"AuxCue", 2, 17}, {"AuxLevel", 2, 8192}, {"AuxLevel", 2, 0}, {"AuxLevel", 0, 8192}}));
    rig.engine.shutdown();
    const auto calls = rig.console.take();
    ASSERT_EQ(calls.size(), 8u);
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(calls[2 * i], (Call{"AuxCue", i, 0}));
        EXPECT_EQ(calls[2 * i + 1], (Call{"AuxLevel", i, 0}));
    }
}

TEST(RandomRecall, DrawsEveryIntervalUniformly) {
    RandomRecall random(12345);
    std::map<int, int> counts;
    const int draws = 60'000;
    for (int i = 0; i < draws; ++i) ++counts[random.randomInt(1, 6)];
    ASSERT_EQ(counts.size(), 6u);
    EXPECT_EQ(counts.begin()->first, 1);
    EXPECT_EQ(counts.rbegin()->first, 6);
    for (const auto& [value, n] : counts) EXPECT_NEAR(n, draws / 6, draws / 6 / 20) << value;

    // The interval's ends are both reached, over the whole range at amount 0.
    int lo = 1 << 30, hi = 0;
    for (int i = 0; i < 200'000; ++i) {
        const int v = random.randomInt(3000, 15000);
        lo = std::min(lo, v);
        hi = std::max(hi, v);
    }
    EXPECT_LT(lo, 3010);
    EXPECT_GT(hi, 14990);
}

TEST(RandomRecall, AmountSetsTheIntervalAndItsText) {
    struct Row {
        double amount;
        int lo, hi;
        const char* text;
    };
    const Row rows[] = {
        {0, 3000, 15000, "(1.0min - 5.0min)"},
        {0.5, 1500, 7502, "(30.0sec - 2.5min)"},
        {1, 1, 5, "(0.0sec - 0.1sec)"},
    };
    for (const Row& r : rows) {
        RandomRecall random(1);
        random.off();
        random.amountUp(static_cast<int>(r.amount * 100 + 0.5));
        EXPECT_EQ(static_cast<int>(random.lowBound()), r.lo) << r.amount;
        EXPECT_EQ(static_cast<int>(random.highBound()), r.hi) << r.amount;
        EXPECT_EQ(random.intervalText(), r.text) << r.amount;
        // Choosing a row starts a countdown drawn from the current interval.
        random.setRow(0);
        EXPECT_GE(random.countdown(), r.lo);
        EXPECT_LE(random.countdown(), r.hi);
    }
}

// Five ticks of RANDOM_AMOUNT_RATES[2] bring the amount to 0.5. That is applied per tick, not per
// call of setRate.
TEST(RandomRecall, TheAmountRateIsAppliedEveryTick) {
    RandomRecall random(3);
    random.setRow(2);
    const int countdown = random.countdown();
    ASSERT_GT(countdown, 1000);
    random.setRate(RANDOM_AMOUNT_RATES[2]);
    for (int i = 0; i < 5; ++i) random.tick();
    EXPECT_NEAR(random.amount(), 0.5, 1e-9);
    // The running countdown is cut to the new, shorter range at once.
    EXPECT_LE(random.countdown(), static_cast<int>(random.highBound()));
    for (int i = 0; i < 6; ++i) random.tick();  // tenths do not add up to exactly 1
    // Reaching 1 clamps the amount there and stops the rate.
    EXPECT_EQ(random.amount(), 1);
    EXPECT_EQ(random.rate(), 0);
    // With no rate running, amountDown moves the amount down ten percent, from 1 to 0.9.
    random.amountDown(10);
    EXPECT_NEAR(random.amount(), 0.9, 1e-9);
    random.setRate(0.1);
    random.amountDown(10);  // only stops the rate
    EXPECT_NEAR(random.amount(), 0.9, 1e-9);
    EXPECT_EQ(random.rate(), 0);
}

// Columns 4 and 9 of row 1 on page 3 hold Cues 104 and 109, saved for chasers 2 and 3. full()
// gives 1 to 5 ticks between recalls, so 3000 ticks make hundreds of recalls. Each Cue must appear
// over 100 times on its own chaser, and no other chaser and Cue pair may appear.
TEST(PanelEngine, RandomRecallPicksOnlyUsedSequencesOfItsRowAndPage) {
    Rig rig;
    {
        auto panel = rig.engine.lock();
        panel.sequences().setCurrentPage(3);
        // Row 1 of page 3: columns 4 and 9 used, each saved for its own chaser.
        for (int column : {4, 9}) {
            Sequence& s = *panel.sequences().at(3, 1, column);
            s.used = true;
            s.cues = {100 + column};
            s.chaser = column == 4 ? 2 : 3;
            s.saved.cues = s.saved.chaser = true;
        }
        panel.sequences().at(2, 1, 0)->used = true;  // another page: never picked
        panel.randomRecall().full();                 // 1..5 ticks
    }
    // No row chosen: nothing is ever recalled.
    for (int i = 0; i < 50; ++i) rig.engine.tick();
    EXPECT_TRUE(rig.console.of("XCue").empty() && rig.console.of("YCue").empty());

    rig.engine.lock().randomRecall().setRow(1);
    // The key packs chaser and Cue as chaser * 1000 + Cue, e.g. 2104 for Cue 104 on chaser 2; it
    // stays unique while Cues are below 1000.
    std::map<int, int> loaded;  // chaser -> cue loads
    for (int i = 0; i < 3000; ++i) rig.engine.tick();
    for (const Call& c : rig.console.calls)
        if (c.what == "YCue" || c.what == "XCue") ++loaded[c.a * 1000 + c.b];
    ASSERT_EQ(loaded.size(), 2u);
    EXPECT_GT(loaded[2 * 1000 + 104], 100);
    EXPECT_GT(loaded[3 * 1000 + 109], 100);
    // The recalled Sequences saved their chaser, so recall switched the active chaser.
    EXPECT_TRUE(rig.engine.lock().takeActiveChaserChanged());

    // A row without a used Sequence recalls nothing but keeps counting down.
    rig.console.take();
    // The take() above cleared the recorded calls, so the checks below see only what happens after
    // this. Row 0 of page 3 has no used Sequence.
    rig.engine.lock().randomRecall().setRow(0);
    for (int i = 0; i < 100; ++i) rig.engine.tick();
    EXPECT_TRUE(rig.console.of("XCue").empty() && rig.console.of("YCue").empty());
    // The countdown keeps running within full()'s 1 to 5 ticks even though nothing is recalled.
    EXPECT_LE(rig.engine.lock().randomRecall().countdown(), 5);
}

// Saves every value on page 0 at 0/0/0 and only the first two saved values on page 5 at 1/2; page
// 24 is past the last page, so that save fails. recallNumber counts from 1 along rows of 12: 15 is
// row 1, column 2, and 1 is row 0, column 0.
TEST(PanelEngine, SequencesAreStoredAndRecalledAcrossPages) {
    Rig rig;
    SavedValues all{true, true, true, true, true, true, true};
    {
        auto panel = rig.engine.lock();
        panel.setActiveChaser(2);
        Chaser& c = panel.activeChaser();
        c.setCues({7, 8, 9});
        c.setLevel(5000);
        c.setSpeed(33);
        c.toggleFade();
        c.setMode(ChaserMode::Bally);
        ASSERT_TRUE(panel.saveActiveChaser(0, 0, 0, all, {}, "first"));
        c.setCues({1});
        c.setLevel(100);
        c.setMode(ChaserMode::Forward);
        ASSERT_TRUE(panel.saveActiveChaser(5, 1, 2, SavedValues{true, true}, {1, 2, 3}, ""));
        EXPECT_FALSE(panel.saveActiveChaser(24, 0, 0, all, {}, ""));
        // takeChanged reports a change once and then clears it.
        EXPECT_TRUE(panel.sequences().takeChanged(5, 1, 2));
        EXPECT_FALSE(panel.sequences().takeChanged(5, 1, 2));
        // With no name, the display shows the saved Cue list.
        EXPECT_EQ(displayText(*panel.sequences().at(5, 1, 2)), "1");
        EXPECT_EQ(displayText(*panel.sequences().at(0, 0, 0)), "first");

        // Recall on page 5 into chaser 0 (that Sequence has no saved chaser).
        panel.setActiveChaser(0);
        panel.sequences().setCurrentPage(5);
        panel.recallNumber(15);  // row 1, column 2
        EXPECT_EQ(panel.chaser(0).cues(), std::vector<int32_t>{1});
        EXPECT_EQ(panel.chaser(0).level(), 100);
        EXPECT_EQ(panel.chaser(0).mode(), ChaserMode::Stop);  // mode not saved
        EXPECT_EQ(panel.activeChaserIndex(), 0);

        // Page 0, sequence 1: everything saved, chaser 2 becomes active again.
        panel.sequences().setCurrentPage(0);
        // Empties chaser 2 so the recall visibly restores its Cues.
        panel.chaser(2).setCues({});
        panel.setActiveChaser(1);
        panel.recallNumber(1);
        // The first Sequence saved its chaser, so recall makes chaser 2 active in place of chaser
        // 1.
        EXPECT_EQ(panel.activeChaserIndex(), 2);
        const Chaser& r = panel.chaser(2);
        EXPECT_EQ(r.cues(), (std::vector<int32_t>{7, 8, 9}));
        EXPECT_EQ(r.level(), 5000);
        EXPECT_EQ(r.speed(), 33);
        EXPECT_TRUE(r.fade());
        EXPECT_EQ(r.mode(), ChaserMode::Bally);
        EXPECT_EQ(panel.chaser(2).takeDisplayState().step, 0);  // restarted: first cue loaded
    }
}

// applySequence sets only the values marked saved. Level 10 and speed 3 are never saved here, so
// the chaser keeps its defaults FULL and SPEED_SLOWEST. A saved mode, even Stop, or saved Cues
// restart the chaser once, while a saved chaser alone changes nothing in it.
TEST(PanelEngine, ApplyingASequenceSetsOnlyItsSavedValues) {
    struct Row {
        const char* what;
        SavedValues saved;
        bool restarted;
    };
    const Row rows[] = {
        {"only the chaser saved: nothing changes", {.chaser = true}, false},
        {"mode Stop saved: still restarts once", {.mode = true}, true},
        {"cues into a stopped chaser: restarts", {.cues = true}, true},
    };
    for (const Row& r : rows) {
        RecordingPort console;
        Chaser c(0, console);
        c.setCues({3, 4});
        // Clears the stepped flag that setCues left, so only a restart by applySequence is seen.
        c.takeDisplayState();
        Sequence s;
        s.used = true;
        s.cues = {5, 6};
        s.level = 10;
        s.speed = 3;
        s.mode = ChaserMode::Stop;
        s.saved = r.saved;
        applySequence(c, s);
        const ChaserDisplayState d = c.takeDisplayState();
        EXPECT_EQ(d.stepped, r.restarted) << r.what;
        EXPECT_EQ(c.level(), FULL) << r.what;
        EXPECT_EQ(c.speed(), SPEED_SLOWEST) << r.what;
        EXPECT_EQ(c.cues(),
                  (r.saved.cues ? std::vector<int32_t>{5, 6} : std::vector<int32_t>{3, 4}))
            << r.what;
    }
}

// The text is empty for an unused Sequence or one without saved Cues. With saved Cues it lists the
// first ten and drops the eleventh, and a name replaces the list.
TEST(PanelEngine, DisplayTextShowsNameOrTheFirstTenCues) {
    Sequence s;
    EXPECT_EQ(displayText(s), "");
    s.used = true;
    s.cues = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11};
    EXPECT_EQ(displayText(s), "");
    s.saved.cues = true;
    EXPECT_EQ(displayText(s), "1,2,3,4,5,6,7,8,9,10");
    s.name = "Strobe";
    EXPECT_EQ(displayText(s), "Strobe");
}

// A restart fires only when the value crosses from 64 or below to 65 or above. The sweep does so
// at 65, at 90 and at 66, three times; values that stay high do nothing.
TEST(PanelEngine, ControllerSwitchesActOnTheRisingEdgeOnly) {
    Rig rig;
    {
        auto panel = rig.engine.lock();
        panel.setActiveChaser(3);
        panel.chaser(3).setCues({1, 2, 3});
    }
    // A controller sweeping up and down through the threshold.
    const int values[] = {0, 30, 64, 65, 80, 127, 100, 65, 64, 10, 90, 120, 64, 66};
    int restarts = 0;
    for (int v : values) {
        auto panel = rig.engine.lock();
        panel.controllerRestart(v);
        if (panel.chaser(3).takeDisplayState().stepped) ++restarts;
    }
    EXPECT_EQ(restarts, 3);

    // Tap: two rising edges 400 ms apart set 20 ticks; values in between do nothing.
    const std::pair<uint32_t, int> taps[] = {
        {1000, 127}, {1100, 120}, {1200, 0}, {1400, 100}, {1500, 127}};
    // Rising edges occur at 1000 and at 1400, after the 0 at 1200. The 400 ms between them becomes
    // a speed of 20 ticks, 20 ms each.
    for (const auto& [t, v] : taps) {
        rig.now = t;
        rig.engine.lock().controllerTap(v);
    }
    EXPECT_EQ(rig.engine.lock().chaser(3).speed(), 20);
}

// Each fire of the manual timer must make the engine thread run exactly one tick. Ten ticks of a
// two-Cue Forward chaser at speed 2 load five Cues on X or Y, and after shutdown a fire runs
// nothing.
TEST(PanelEngine, TheEngineThreadRunsTheTicksItsTimerFires) {
    Rig rig;
    {
        auto panel = rig.engine.lock();
        panel.chaser(0).setCues({1, 2});
        panel.chaser(0).setSpeed(2);
        panel.chaser(0).setMode(ChaserMode::Forward);
    }
    ManualTickTimer timer;
    ASSERT_TRUE(rig.engine.startThread(timer));
    for (int i = 0; i < 10; ++i) {
        const uint64_t before = rig.engine.ticksRun();
        timer.fire();
        // Bounded wait for the thread to take the tick (no timing is asserted).
        for (int spin = 0; spin < 5000 && rig.engine.ticksRun() == before; ++spin)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        ASSERT_EQ(rig.engine.ticksRun(), before + 1);
    }
    rig.engine.shutdown();
    EXPECT_EQ(rig.console.of("YCue", 0).size() + rig.console.of("XCue", 0).size(), 5u);
    timer.fire();  // stopped: nothing runs
    EXPECT_EQ(rig.engine.ticksRun(), 10u);
}

// A timer that reports several ticks due at once, as a late engine thread finds them.
class BurstTickTimer final : public TickTimer {
  public:
    // Reports ready only if the event was created.
    bool start() override { return due_.valid(); }
    void stop() override {}
    // The engine waits on this descriptor, and fall sets the event to wake it.
    int fd() const override { return due_.fd(); }
    // The event resets when acquired, so each fall wakes the thread once.
    bool tryAcquire() override { return due_.tryAcquire(); }
    // Returns the burst size on every call; reading it does not reset it.
    uint64_t takeAcquired() override { return burst_.load(); }
    void fall(uint64_t ticks) {
        // The count is stored before the event is set, so the woken thread reads the new burst.
        burst_ = ticks;
        due_.set();
    }

  private:
    platform::Event due_{platform::Event::Reset::Auto};
    std::atomic<uint64_t> burst_{0};
};

// A burst of 1, 3 or 50 due ticks runs in full, but 100 000 runs only 50, the cap, which at 20 ms
// a tick is one second. expected accumulates 1, 4, 54 and then 104.
TEST(PanelEngine, ALateThreadRunsTheTicksThatFellDueUpToOneSecond) {
    Rig rig;
    BurstTickTimer timer;
    ASSERT_TRUE(rig.engine.startThread(timer));
    uint64_t expected = 0;
    for (const auto& [due, run] : {std::pair<uint64_t, uint64_t>{1, 1}, {3, 3}, {50, 50},
                                  {100000, 50}}) {
        expected += run;
        timer.fall(due);
        // Bounded wait for the thread to take the ticks (no timing is asserted).
        for (int spin = 0; spin < 5000 && rig.engine.ticksRun() < expected; ++spin)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        EXPECT_EQ(rig.engine.ticksRun(), expected) << due << " ticks due";
    }
    rig.engine.shutdown();
}

}  // namespace
}  // namespace j4::panel
