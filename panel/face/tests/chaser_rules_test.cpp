// The toolkit-free rules behind a chaser panel: what each control does to its chaser,
// the speed texts and the step indicator.

#include <gtest/gtest.h>

#include "panel/engine/panel_units.h"
#include "panel/face/chaser_controls.h"
#include "panel/face/chaser_text.h"
#include "panel/tests/recording_port.h"

namespace j4::panel::face {
namespace {

// What a control changed, read back from the chaser.
struct Seen {
    // A plain aggregate. The test compares it field by field, with EXPECT_DOUBLE_EQ for the
    // doubles.
    double level, speed, levelRate, speedRate;
    ChaserMode mode;
    bool pendingFade, once, bpmLock;
    int step;
};

// The step comes from takeDisplayState; the other fields come from the chaser's getters.
Seen seen(Chaser& c) {
    const ChaserDisplayState d = c.takeDisplayState();
    return {c.level(),       c.speed(), c.levelRate(), c.speedRate(), c.mode(),
            c.pendingFade(), c.once(),  c.bpmLock(),   d.step};
}

TEST(ChaserControls, EachControlReachesItsOperation) {
    // From a chaser at level 50 %, speed 100 ticks, stopped, three cues, the first live.
    constexpr double HALF = FULL / 2;
    struct Row {
        ChaserControl control;
        Modifiers held;
        Seen expected;
    };
    using C = ChaserControl;
    // Modifiers start rates instead of stepping. For level: Shift gives 163.84 per tick, Ctrl half
    // that (81.92), Alt FULL/150. For speed: Shift gives 9.96 = 498/50, Ctrl 4.98, Alt 498/150,
    // where 498 is the span from SpeedOff's 500 down to SpeedFull's 2.
    const Modifiers none, shift{.shift = true}, ctrl{.ctrl = true}, alt{.alt = true};
    using Mode = ChaserMode;
    // Without a modifier, level moves by PERCENT_STEP and speed by one tick, and Up lowers the
    // speed number. Full and Off jump to the ends. With a modifier, the value stays and only the
    // rate is set, negative for Up/Full on speed and for Down/Off on level.
    const Row rows[] = {
        {C::LevelUp, none, {HALF + PERCENT_STEP, 100, 0, 0, Mode::Stop, false, false, false, 0}},
        {C::LevelDown, none, {HALF - PERCENT_STEP, 100, 0, 0, Mode::Stop, false, false, false, 0}},
        {C::LevelFull, none, {FULL, 100, 0, 0, Mode::Stop, false, false, false, 0}},
        {C::LevelOff, none, {0, 100, 0, 0, Mode::Stop, false, false, false, 0}},
        {C::LevelUp, shift, {HALF, 100, 163.84, 0, Mode::Stop, false, false, false, 0}},
        {C::LevelFull, ctrl, {HALF, 100, 81.92, 0, Mode::Stop, false, false, false, 0}},
        {C::LevelDown, alt, {HALF, 100, -FULL / 150, 0, Mode::Stop, false, false, false, 0}},
        {C::LevelOff, shift, {HALF, 100, -163.84, 0, Mode::Stop, false, false, false, 0}},
        {C::SpeedUp, none, {HALF, 99, 0, 0, Mode::Stop, false, false, false, 0}},
        {C::SpeedDown, none, {HALF, 101, 0, 0, Mode::Stop, false, false, false, 0}},
        {C::SpeedFull, none, {HALF, 2, 0, 0, Mode::Stop, false, false, false, 0}},
        {C::SpeedOff, none, {HALF, 500, 0, 0, Mode::Stop, false, false, false, 0}},
        {C::SpeedUp, shift, {HALF, 100, 0, -9.96, Mode::Stop, false, false, false, 0}},
        {C::SpeedFull, ctrl, {HALF, 100, 0, -4.98, Mode::Stop, false, false, false, 0}},
        {C::SpeedDown, alt, {HALF, 100, 0, 498.0 / 150, Mode::Stop, false, false, false, 0}},
        {C::SpeedOff, shift, {HALF, 100, 0, 9.96, Mode::Stop, false, false, false, 0}},
        {C::Stop, none, {HALF, 100, 0, 0, Mode::Stop, false, false, false, 0}},
        {C::Forward, none, {HALF, 100, 0, 0, Mode::Forward, false, false, false, 0}},
        {C::Reverse, none, {HALF, 100, 0, 0, Mode::Reverse, false, false, false, 0}},
        {C::Bally, none, {HALF, 100, 0, 0, Mode::Bally, false, false, false, 0}},
        {C::Fade, none, {HALF, 100, 0, 0, Mode::Stop, true, false, false, 0}},
        {C::Once, none, {HALF, 100, 0, 0, Mode::Stop, false, true, false, 0}},
        {C::BpmLock, none, {HALF, 100, 0, 0, Mode::Stop, false, false, true, 0}},
        {C::Step, none, {HALF, 100, 0, 0, Mode::Stop, false, false, false, 1}},
        {C::SongLink, none, {HALF, 100, 0, 0, Mode::Stop, false, false, false, 0}},
        {C::Cues, none, {HALF, 100, 0, 0, Mode::Stop, false, false, false, 0}},
    };
    for (const Row& r : rows) {
        testing::RecordingPort console;
        Chaser c(0, console);
        c.setCues({4, 5, 6});
        c.restart();
        c.setLevel(HALF);
        c.setSpeed(100);
        // Stopped, except that Stop must find the chaser running.
        if (r.control == ChaserControl::Stop) c.setMode(ChaserMode::Forward);
        pressChaserControl(c, r.control, r.held);
        const Seen s = seen(c);
        // The failure message names the control and the modifier by their numbers, since one
        // control appears in several rows.
        const std::string what = "control " + std::to_string(static_cast<int>(r.control)) +
                                 " modifier " +
                                 std::to_string(static_cast<int>(rateModifier(r.held)));
        EXPECT_DOUBLE_EQ(s.level, r.expected.level) << what;
        EXPECT_DOUBLE_EQ(s.speed, r.expected.speed) << what;
        EXPECT_DOUBLE_EQ(s.levelRate, r.expected.levelRate) << what;
        EXPECT_DOUBLE_EQ(s.speedRate, r.expected.speedRate) << what;
        EXPECT_EQ(s.mode, r.expected.mode) << what;
        EXPECT_EQ(s.pendingFade, r.expected.pendingFade) << what;
        EXPECT_EQ(s.once, r.expected.once) << what;
        EXPECT_EQ(s.bpmLock, r.expected.bpmLock) << what;
        EXPECT_EQ(s.step, r.expected.step) << what;
    }
}

TEST(ChaserControls, APlainStepFirstStopsARunningRateAndRepeatsNeverOnlyStop) {
    testing::RecordingPort console;
    Chaser c(0, console);
    c.setLevel(0);
    // A modified press starts a rate and returns false: it is not repeated.
    EXPECT_FALSE(pressChaserControl(c, ChaserControl::LevelUp, {.shift = true}));
    for (int t = 0; t < 25; ++t) c.tick(FULL);  // halfway of a 1 s fade
    const double reached = c.level();
    EXPECT_NEAR(reached, FULL / 2, 1e-6);

    // A plain Up returns true, so it repeats. Its first effect here is only to end the running
    // fade.
    EXPECT_TRUE(pressChaserControl(c, ChaserControl::LevelUp, {})) << "a plain Up repeats";
    EXPECT_EQ(c.levelRate(), 0);
    EXPECT_EQ(c.level(), reached) << "the plain press only stopped the fade";
    c.tick(FULL);
    EXPECT_EQ(c.level(), reached) << "stopped where it was";

    c.setSpeedRate(SPEED_RATES[0]);
    // Speed repeats go 1 tick for repeats 1 to 5, 2 for 6 to 10, then 5, so the 11th moves the
    // chaser from SPEED_SLOWEST by 5.
    repeatChaserControl(c, ChaserControl::SpeedUp, 11);
    EXPECT_EQ(c.speed(), SPEED_SLOWEST - 5) << "the 11th repeat: 5 ticks, even while a rate runs";
    repeatChaserControl(c, ChaserControl::LevelDown, 16);
    EXPECT_NEAR(c.level(), reached - 6 * PERCENT_STEP, 1e-9) << "the 16th repeat: 6 steps";
    EXPECT_FALSE(pressChaserControl(c, ChaserControl::SpeedFull, {})) << "Full does not repeat";
}

TEST(ChaserText, SpeedInSecondsAndBeats) {
    struct Row {
        double speed;
        const char* seconds;
        const char* bpm;
    };
    // Speed is in 20 ms ticks. For example, 25 ticks is 0.50 s, so 60 / 0.5 = 120 bpm. For 33
    // ticks, 60 / 0.66 = 90.9, shown as 91. A speed of 0 reads 0bpm.
    const Row rows[] = {
        {500, "10.00sec", "6bpm"}, {2, "0.04sec", "1500bpm"}, {25, "0.50sec", "120bpm"},
        {33, "0.66sec", "91bpm"},  {0, "0.00sec", "0bpm"},
    };
    for (const Row& r : rows) {
        EXPECT_EQ(speedSecondsText(r.speed), r.seconds) << r.speed;
        EXPECT_EQ(speedBpmText(r.speed), r.bpm) << r.speed;
    }
}

TEST(ChaserText, IndicatorRunsFromTheStepToTheLastFrameAndStays) {
    // A refresh without a step ever seen returns the last frame, 10, every time.
    IndicatorFrames never;
    for (int i = 0; i < 20; ++i) EXPECT_EQ(never.refresh(false), 10) << "no step: last frame";

    IndicatorFrames frames;
    std::vector<int> shown;
    // Each step resets the indicator to frame 1. Every later refresh without a step adds one,
    // stopping at 10.
    const bool steps[] = {true,  false, false, true,  false, false, false, false,
                          false, false, false, false, false, false, false};
    for (bool s : steps) shown.push_back(frames.refresh(s));
    EXPECT_EQ(shown, (std::vector<int>{1, 2, 3, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 10, 10}));
}

}  // namespace
}  // namespace j4::panel::face
