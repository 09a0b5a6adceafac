// The chaser on a hand-stepped tick against a recording console: stepping order in
// every mode, fades between steps, rates, tap and beat stepping, and the edge cases of
// direction changes, Stop, Restart and Once.

#include "panel/engine/chaser.h"

#include <gtest/gtest.h>

#include "panel/tests/recording_port.h"

namespace j4::panel {
namespace {

using testing::Call;
using testing::RecordingPort;

// Runs one Chaser against a recording console and steps it by hand: each tick passes FULL, and
// times arrive as explicit millisecond values, so no real clock is involved. The rig owns both the
// console and the chaser. stepsOver collects the step index of each tick whose display state
// reports a step, so a run can be compared as a plain list. console.take returns the recorded
// calls and clears them, which isolates what one tick sent. The chaser alternates two faders, X
// and Y: each step loads the next cue into the fader that is not live, and a fade moves the levels
// from one to the other.
struct Rig {
    RecordingPort console;
    // Chaser number 1; every recorded call carries this number.
    Chaser chaser{1, console};

    // Three cues with fade at speed 10, stepped to cue 2 and three ticks into its fade.
    void fadeTowardTheSecondCue() {
        chaser.toggleFade();
        chaser.setCues({1, 2, 3});
        chaser.setSpeed(10);
        chaser.setMode(ChaserMode::Forward);
        stepsOver(2);
        // At speed 10 the fade moves a tenth of the way per tick, so three ticks leave it three
        // tenths along.
        for (int i = 0; i < 3; ++i) chaser.tick(FULL);
    }

    // Ticks until `steps` steps happened (at most `guard` ticks); the steps taken.
    std::vector<int> stepsOver(int steps, int guard = 1000) {
        std::vector<int> out;
        // The loop stops after `steps` steps or `guard` ticks, whichever comes first, so a chaser
        // that never steps returns a short or empty list.
        for (int t = 0; t < guard && static_cast<int>(out.size()) < steps; ++t) {
            chaser.tick(FULL);
            // The state is read on every tick so that each step is collected exactly once.
            const ChaserDisplayState s = chaser.takeDisplayState();
            if (s.stepped) out.push_back(s.step);
        }
        return out;
    }
};

TEST(Chaser, StepsThroughItsCuesInEveryMode) {
    struct Row {
        const char* what;
        ChaserMode mode;
        int cues;
        bool once;
        int steps;
        std::vector<int> expected;
    };
    // With Once, six steps are asked for but only three come, because the chaser stops at the end
    // of its cues.
    const Row rows[] = {
        {"forward wraps", ChaserMode::Forward, 3, false, 7, {0, 1, 2, 0, 1, 2, 0}},
        {"reverse wraps", ChaserMode::Reverse, 3, false, 5, {2, 1, 0, 2, 1}},
        {"bally turns at both ends", ChaserMode::Bally, 3, false, 7, {0, 1, 2, 1, 0, 1, 2}},
        {"bally with two cues never repeats an end",
         ChaserMode::Bally,
         2,
         false,
         5,
         {0, 1, 0, 1, 0}},
        {"one cue keeps step 0", ChaserMode::Forward, 1, false, 3, {0, 0, 0}},
        {"once stops on the last cue", ChaserMode::Forward, 3, true, 6, {0, 1, 2}},
        {"once in reverse stops on the first", ChaserMode::Reverse, 3, true, 6, {2, 1, 0}},
    };
    for (const Row& r : rows) {
        Rig rig;
        std::vector<int32_t> cues;
        // Cues 10, 11, 12 and so on make the step index visible in the load: step i loads cue 10 +
        // i.
        for (int i = 0; i < r.cues; ++i) cues.push_back(10 + i);
        rig.chaser.setCues(cues);
        // Speed is ticks per step, so speed 2 steps on every second tick.
        rig.chaser.setSpeed(2);
        if (r.once) rig.chaser.toggleOnce();
        rig.chaser.setMode(r.mode);
        EXPECT_EQ(rig.stepsOver(r.steps), r.expected) << r.what;

        // Each step loads its cue into the fader that is not live: Y, X, Y, ...
        const auto loads = [&] {
            std::vector<Call> out;
            for (const Call& c : rig.console.calls)
                if (c.what == "XCue" || c.what == "YCue") out.push_back(c);
            return out;
        }();
        ASSERT_EQ(loads.size(), r.expected.size()) << r.what;
        for (size_t i = 0; i < loads.size(); ++i) {
            // Even-numbered loads go to Y and odd ones to X in every mode, because the live fader
            // changes with each step.
            EXPECT_EQ(loads[i], (Call{i % 2 == 0 ? "YCue" : "XCue", 1, 10 + r.expected[i]}))
                << r.what << " step " << i;
        }
    }
}

TEST(Chaser, FadesBetweenStepsAndSendsOnlyChanges) {
    Rig rig;
    rig.chaser.toggleFade();  // while stopped: in effect at once
    rig.chaser.setCues({11, 22});
    rig.chaser.setSpeed(10);  // 819.2 a tick
    rig.chaser.setMode(ChaserMode::Forward);

    struct Row {
        int tick;
        std::vector<Call> calls;
    };
    // Full level sends 8192 and the fade moves 819.2 per tick. Tick 2 sends 8192 - 819.2, rounded
    // to 7373, and 819. Tick 6 reaches the midpoint, 4096. Tick 11 ends the fade, loads cue 22
    // into X and starts the fade back.
    const Row rows[] = {
        {1, {{"YCue", 1, 11}, {"XLevel", 1, 8192}, {"YLevel", 1, 0}}},
        {2, {{"XLevel", 1, 7373}, {"YLevel", 1, 819}}},
        {6, {{"XLevel", 1, 4096}, {"YLevel", 1, 4096}}},
        {10, {{"XLevel", 1, 819}, {"YLevel", 1, 7373}}},
        {11, {{"XCue", 1, 22}, {"XLevel", 1, 0}, {"YLevel", 1, 8192}}},
        {12, {{"XLevel", 1, 819}, {"YLevel", 1, 7373}}},
    };
    int tick = 0;
    for (const Row& r : rows) {
        while (tick < r.tick) {
            // The record is emptied before each tick, so only the last tick's calls are compared.
            rig.console.take();
            rig.chaser.tick(FULL);
            ++tick;
        }
        EXPECT_EQ(rig.console.take(), r.calls) << "tick " << r.tick;
    }

    // Fade switched off while stopped: the live cue at full, then nothing more to send.
    rig.chaser.setMode(ChaserMode::Stop);
    rig.chaser.toggleFade();
    rig.chaser.tick(FULL);
    rig.chaser.takeDisplayState();
    EXPECT_EQ(rig.console.take(), (std::vector<Call>{{"XLevel", 1, 8192}, {"YLevel", 1, 0}}));
    for (int i = 0; i < 20; ++i) rig.chaser.tick(FULL);
    // Levels are sent only when they change, so twenty idle ticks send nothing.
    EXPECT_TRUE(rig.console.take().empty());
}

TEST(Chaser, AFadeAtFullSpeed500TakesFiveHundredTicks) {
    Rig rig;
    rig.chaser.toggleFade();
    rig.chaser.setCues({1, 2});
    rig.chaser.setMode(ChaserMode::Forward);
    EXPECT_EQ(rig.stepsOver(1), std::vector<int>{0});
    // With a guard of 1, stepsOver runs a single tick, so ticks counts the ticks without a step.
    // The tick that steps is the 500th, matching the default speed of 500.
    int ticks = 0;
    while (rig.stepsOver(1, 1).empty()) ++ticks;
    EXPECT_EQ(ticks + 1, 500);
    EXPECT_EQ(rig.chaser.takeDisplayState().fadePosition, 0);
}

TEST(Chaser, RatesRunToTheEndOfTheirRangeAndStop) {
    struct Row {
        const char* what;
        bool level;
        double start, rate;
        int ticks;
        double end;
    };
    // Ticks run at 50 per second. Level rates 0, 1 and 2 cross the full range in 50, 100 and 150
    // ticks, and the speed rates cover 2 to 500 in the same times.
    const Row rows[] = {
        {"level down in 1 s", true, FULL, -LEVEL_RATES[0], 50, 0},
        {"level up in 2 s", true, 0, LEVEL_RATES[1], 100, FULL},
        {"level up in 3 s", true, 0, LEVEL_RATES[2], 150, FULL},
        {"speed up to 500 in 1 s", false, 2, SPEED_RATES[0], 50, 500},
        {"speed down to 2 in 3 s", false, 500, -SPEED_RATES[2], 150, 2},
    };
    for (const Row& r : rows) {
        Rig rig;
        if (r.level) {
            rig.chaser.setLevel(r.start);
            rig.chaser.setLevelRate(r.rate);
        } else {
            rig.chaser.setSpeed(r.start);
            rig.chaser.setSpeedRate(r.rate);
        }
        auto rate = [&] { return r.level ? rig.chaser.levelRate() : rig.chaser.speedRate(); };
        auto value = [&] { return r.level ? rig.chaser.level() : rig.chaser.speed(); };
        int ticks = 0;
        // The rate drops to 0 when the value reaches the end of its range; the limit of 1000 ticks
        // ends a rate that never stops.
        while (rate() != 0 && ticks < 1000) {
            rig.chaser.tick(FULL);
            ++ticks;
        }
        // The last step may land a rounding error short of the end, never further.
        EXPECT_NEAR(ticks, r.ticks, 1) << r.what;
        EXPECT_EQ(value(), r.end) << r.what;
    }

    // With stopRate a running rate is only stopped; without one the step applies.
    Rig rig;
    rig.chaser.setLevelRate(-LEVEL_RATES[0]);
    rig.chaser.tick(FULL);
    const double level = rig.chaser.level();
    // The first argument is stopRate, so this call only cancels the running rate and leaves the
    // level. The next call finds no rate running and applies two steps.
    rig.chaser.levelUp(true, 1);
    EXPECT_EQ(rig.chaser.levelRate(), 0);
    EXPECT_EQ(rig.chaser.level(), level);
    rig.chaser.levelUp(true, 2);
    EXPECT_NEAR(rig.chaser.level(), level + 2 * PERCENT_STEP, 1e-9);
    // 600 steps faster would pass the fastest speed, so the speed stops there.
    rig.chaser.speedFaster(false, 600);
    EXPECT_EQ(rig.chaser.speed(), SPEED_FASTEST);
}

TEST(Chaser, TapMeasuresTheIntervalWithinTheSpeedRange) {
    struct Row {
        const char* what;
        std::vector<uint32_t> taps;
        double speed;
    };
    // At 20 ms per tick, 500 ms is 25 ticks and 400 ms is 20. The wrapped pair is 0x200 = 512 ms
    // apart, 25.6 ticks rounded to 26. 10 ms is half a tick, which is raised to 2. Where no
    // interval is measured, the default of 500 remains.
    const Row rows[] = {
        {"half a second is 25 ticks", {1000, 1500}, 25},
        {"a single first tap only records", {3000}, 500},
        {"a pause of 5 s starts a new measurement", {1000, 7000}, 500},
        {"after the pause the next tap measures", {1000, 7000, 7400}, 20},
        {"a 10-minute pause never sets a 10-minute step", {1000, 601'000}, 500},
        {"a very fast tap is limited to 2 ticks", {1000, 1010}, 2},
        {"the millisecond count wraps", {0xFFFFFF00u, 0x100u}, 26},
    };
    for (const Row& r : rows) {
        Rig rig;
        for (uint32_t t : r.taps) rig.chaser.tap(t);
        EXPECT_EQ(rig.chaser.speed(), r.speed) << r.what;
    }
}

TEST(Chaser, BeatsStepABpmLockedChaserThatNeverStepsByItself) {
    Rig rig;
    rig.chaser.setCues({5, 6, 7});
    rig.chaser.toggleBpmLock();
    rig.chaser.setMode(ChaserMode::Forward);
    // A locked chaser ignores ticks; at speed 500, 2000 ticks would otherwise give four steps.
    EXPECT_TRUE(rig.stepsOver(1, 2000).empty());  // no beats: no steps
    rig.chaser.tap(100);
    rig.chaser.tap(600);
    EXPECT_EQ(rig.chaser.speed(), 25);  // tap still works

    struct Row {
        uint32_t time;
        int step;
        double speed;
    };
    // Beat intervals set the speed as taps do: the first beat keeps 25, then 500 ms gives 25, 400
    // ms gives 20 and 1000 ms gives 50. Each beat also steps once.
    const Row rows[] = {{10'000, 0, 25}, {10'500, 1, 25}, {10'900, 2, 20}, {11'900, 0, 50}};
    for (const Row& r : rows) {
        rig.chaser.beat(r.time);
        const ChaserDisplayState s = rig.chaser.takeDisplayState();
        EXPECT_TRUE(s.stepped) << r.time;
        EXPECT_EQ(s.step, r.step) << r.time;
        EXPECT_EQ(s.speed, r.speed) << r.time;
    }
    // With Once, beats stop on the last cue; the Step button still wraps.
    rig.chaser.toggleOnce();
    // Two beats reach index 2, the last cue. Under Once a third beat is ignored, and restart wraps
    // back to 0.
    rig.chaser.beat(12'000);
    rig.chaser.beat(12'100);
    EXPECT_EQ(rig.chaser.takeDisplayState().step, 2);
    rig.chaser.beat(12'200);
    EXPECT_FALSE(rig.chaser.takeDisplayState().stepped);
    rig.chaser.restart();
    EXPECT_EQ(rig.chaser.takeDisplayState().step, 0);
    rig.chaser.toggleOnce();

    // A stopped chaser ignores beats. So does a running chaser that is no longer locked, because
    // it steps only on ticks.
    rig.chaser.setMode(ChaserMode::Stop);
    rig.chaser.beat(12'400);
    EXPECT_FALSE(rig.chaser.takeDisplayState().stepped);
    rig.chaser.toggleBpmLock();
    rig.chaser.setMode(ChaserMode::Forward);
    rig.chaser.beat(12'900);
    EXPECT_FALSE(rig.chaser.takeDisplayState().stepped);
}

TEST(Chaser, ReversingMidFadeRunsBackToThePreviousCue) {
    Rig rig;
    rig.fadeTowardTheSecondCue();  // from cue 1 (Y) toward cue 2 (X)
    const ChaserDisplayState before = rig.chaser.takeDisplayState();
    ASSERT_EQ(before.step, 1);
    ASSERT_GT(before.fadeDirection, 0);

    // Reverse mid-fade moves the step back to the cue the fade came from and turns the fade round
    // at the same position, so the levels do not jump.
    rig.chaser.setMode(ChaserMode::Reverse);
    const ChaserDisplayState after = rig.chaser.takeDisplayState();
    EXPECT_EQ(after.step, 0);
    EXPECT_LT(after.fadeDirection, 0);
    EXPECT_EQ(after.fadePosition, before.fadePosition);
    // It runs back to cue 1 without loading anything, then steps on to cue 3.
    rig.console.take();
    EXPECT_EQ(rig.stepsOver(1), std::vector<int>{2});
    EXPECT_EQ(rig.console.of("XCue").size() + rig.console.of("YCue").size(), 1u);
}

TEST(Chaser, StopFreezesAFadeAndRestartPlaysExactlyOneFade) {
    Rig rig;
    rig.fadeTowardTheSecondCue();
    // Stop keeps the fade position, and later ticks leave it unchanged.
    rig.chaser.setMode(ChaserMode::Stop);
    const double frozen = rig.chaser.takeDisplayState().fadePosition;
    for (int i = 0; i < 50; ++i) rig.chaser.tick(FULL);
    EXPECT_EQ(rig.chaser.takeDisplayState().fadePosition, frozen);

    // Restart: the running fade ends at once, cue 3 is loaded and fades in completely.
    rig.chaser.restart();
    ChaserDisplayState s = rig.chaser.takeDisplayState();
    EXPECT_TRUE(s.stepped);
    EXPECT_EQ(s.step, 2);
    int ticks = 0;
    // At speed 10 the fade in takes 10 ticks and ends at position 0 in this direction.
    while (rig.chaser.takeDisplayState().fadePosition != 0 && ticks < 100) {
        rig.chaser.tick(FULL);
        ++ticks;
    }
    EXPECT_EQ(ticks, 10);
    EXPECT_TRUE(rig.stepsOver(1, 200).empty());  // and then it waits
}

TEST(Chaser, OnceWithFadeStopsOnlyAfterTheLastFadeAndRestartWraps) {
    Rig rig;
    rig.chaser.toggleFade();
    rig.chaser.toggleOnce();
    rig.chaser.setCues({1, 2});
    rig.chaser.setSpeed(4);
    rig.chaser.setMode(ChaserMode::Forward);
    // Five steps are asked for but Once gives only two. The 100-tick guard lets the last fade
    // finish.
    EXPECT_EQ(rig.stepsOver(5, 100), (std::vector<int>{0, 1}));
    const ChaserDisplayState s = rig.chaser.takeDisplayState();
    EXPECT_EQ(s.fadePosition, s.fadeDirection > 0 ? FULL : 0.0);  // the last fade completed
    // Once leaves the mode at Forward rather than switching it to Stop.
    EXPECT_EQ(s.mode, ChaserMode::Forward);
    // The Step button still steps, wrapping to the first cue.
    rig.chaser.restart();
    EXPECT_EQ(rig.chaser.takeDisplayState().step, 0);
}

TEST(Chaser, EmptyingTheCuesClearsBothFadersOnceAndThenSendsNothing) {
    Rig rig;
    rig.chaser.setCues({4, 5});
    rig.chaser.setMode(ChaserMode::Forward);
    rig.stepsOver(1);
    rig.console.take();
    rig.chaser.setCues({});
    // The levels the faders had (X 0, Y full) need no resending.
    EXPECT_EQ(rig.console.take(), (std::vector<Call>{{"YCue", 1, 0}, {"XCue", 1, 0}}));
    // The display is told that the cue list changed.
    EXPECT_TRUE(rig.chaser.takeDisplayState().cuesChanged);
    // With no cues there is nothing to load and the levels are unchanged, so ticks, a level change
    // and restart all send nothing.
    for (int i = 0; i < 100; ++i) rig.chaser.tick(FULL);
    rig.chaser.setLevel(100);
    rig.chaser.restart();
    EXPECT_TRUE(rig.console.take().empty());
}

TEST(Chaser, ALevelTheConsoleDidNotTakeIsSentAgain) {
    Rig rig;
    rig.chaser.setCues({4});
    // While the console refuses, the levels from the restart are not taken.
    rig.console.accepting = false;
    rig.chaser.restart();
    rig.console.accepting = true;
    rig.console.take();
    // The next tick resends both levels, with Y at full because the single cue was loaded into Y.
    // The tick after that has nothing left to send.
    rig.chaser.tick(FULL);
    EXPECT_EQ(rig.console.take(), (std::vector<Call>{{"XLevel", 1, 0}, {"YLevel", 1, 8192}}));
    rig.chaser.tick(FULL);
    EXPECT_TRUE(rig.console.take().empty());
}

TEST(Chaser, ValuesOutOfRangeAreLimited) {
    Rig rig;
    // Speed 0 and NaN both fall to the fastest speed, and 1e9 goes to the slowest; a negative
    // level becomes 0.
    rig.chaser.setSpeed(0);
    EXPECT_EQ(rig.chaser.speed(), SPEED_FASTEST);
    rig.chaser.setSpeed(std::nan(""));
    EXPECT_EQ(rig.chaser.speed(), SPEED_FASTEST);
    rig.chaser.setSpeed(1e9);
    EXPECT_EQ(rig.chaser.speed(), SPEED_SLOWEST);
    rig.chaser.setLevel(-5);
    EXPECT_EQ(rig.chaser.level(), 0);
    // A NaN rate leaves the level unchanged on the next tick.
    rig.chaser.setLevelRate(std::nan(""));
    rig.chaser.tick(FULL);
    EXPECT_EQ(rig.chaser.level(), 0);
}

}  // namespace
}  // namespace j4::panel
