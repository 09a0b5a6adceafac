// A chaser panel on the synthetic test skin: every control by click and by key reaches
// its chaser's operation, modifiers start rates, the meters, indicator and cue strip
// follow the engine, and the background and picture sets follow the active chaser.

#include "panel/face/chaser_panel.h"

#include <gtest/gtest.h>

#include "panel/face/tests/chaser_panel_rig.h"

namespace j4::panel::face {
namespace {

using testing::centerOf;
using testing::colourOf;
using testing::PanelRig;

// What a control can change in its chaser.
struct View {
    // The fields hold exact values, and the defaulted == compares the doubles exactly, so the twin
    // and the panel's chaser must reach identical numbers.
    double level, speed, levelRate, speedRate;
    ChaserMode mode;
    bool pendingFade, once, bpmLock;
    int step;
    bool operator==(const View&) const = default;
};

// The step is read through takeDisplayState before the other fields are gathered.
View viewOf(Chaser& c) {
    const int step = c.takeDisplayState().step;
    return {c.level(),       c.speed(), c.levelRate(), c.speedRate(), c.mode(),
            c.pendingFade(), c.once(),  c.bpmLock(),   step};
}

// Used on both the twin and the engine's chaser, so the two start from the same cues, level, speed
// and mode.
void prepare(Chaser& c, ChaserMode mode) {
    c.setCues({1, 2, 3});
    c.restart();
    c.setLevel(FULL / 2);
    c.setSpeed(100);
    c.setMode(mode);
}

// The event state reports a mouse button down during mouseDown and none during mouseUp, as the
// window would. runPending then runs what the panel put off through host.runLater. The chaser
// named by mouseDown is handed back only when asked for.
void click(PanelRig& rig, Panel& panel, QPoint at, std::optional<int>* chaser = nullptr) {
    std::optional<int> named;
    rig.context.setEventState({}, true);
    EXPECT_TRUE(panel.mouseDown(at, named));
    rig.context.setEventState({}, false);
    panel.mouseUp(at);
    rig.host.runPending();
    if (chaser) *chaser = named;
}

// The modifiers go both into the event state and into keyDown. The key is released at once, so no
// repeat runs.
void press(PanelRig& rig, Panel& panel, int key, Modifiers held = {}) {
    rig.context.setEventState(held, false);
    EXPECT_TRUE(panel.keyDown(key, held)) << key;
    panel.keyUp(key);
    rig.host.runPending();
}

// For each control, the expected result is that control's rule applied with no modifier to a twin
// chaser. The panel must then reach the same result by a click and, where the control has a key,
// by that key.
TEST(ChaserPanel, EveryControlByClickAndByKeyReachesItsOperation) {
    using C = ChaserControl;
    using S = skin::ChaserSet;
    struct Row {
        const char* name;
        QPoint (*where)(const S&);
        int key;
        C control;
        // Forward already is the start for most rows, so the Forward row starts from Reverse to
        // see a change.
        ChaserMode start = ChaserMode::Forward;  // one the control changes
    };
    const Row rows[] = {
        {"Level Up", [](const S& s) { return centerOf(s.level.up); }, Qt::Key_Up, C::LevelUp},
        {"Level Down", [](const S& s) { return centerOf(s.level.down); }, Qt::Key_Down,
         C::LevelDown},
        {"Level Full", [](const S& s) { return centerOf(s.level.full); }, Qt::Key_PageUp,
         C::LevelFull},
        {"Level Off", [](const S& s) { return centerOf(s.level.off); }, Qt::Key_PageDown,
         C::LevelOff},
        {"Speed Up", [](const S& s) { return centerOf(s.speed.up); }, Qt::Key_Equal, C::SpeedUp},
        {"Speed Down", [](const S& s) { return centerOf(s.speed.down); }, Qt::Key_Minus,
         C::SpeedDown},
        {"Speed Full", [](const S& s) { return centerOf(s.speed.full); }, Qt::Key_BracketRight,
         C::SpeedFull},
        {"Speed Off", [](const S& s) { return centerOf(s.speed.off); }, Qt::Key_BracketLeft,
         C::SpeedOff},
        {"Stop", [](const S& s) { return centerOf(s.stop); }, Qt::Key_S, C::Stop},
        {"Forward", [](const S& s) { return centerOf(s.forward); }, Qt::Key_F, C::Forward,
         ChaserMode::Reverse},
        {"Reverse", [](const S& s) { return centerOf(s.reverse); }, Qt::Key_R, C::Reverse},
        {"Bally", [](const S& s) { return centerOf(s.bally); }, Qt::Key_B, C::Bally},
        {"Fade", [](const S& s) { return centerOf(s.fade); }, Qt::Key_A, C::Fade},
        {"Once", [](const S& s) { return centerOf(s.once); }, Qt::Key_E, C::Once},
        {"BPM Lock", [](const S& s) { return centerOf(s.bpmLock); }, 0, C::BpmLock},
        {"Song Link", [](const S& s) { return centerOf(s.songLink); }, 0, C::SongLink},
        {"Cues", [](const S& s) { return centerOf(s.cues); }, Qt::Key_C, C::Cues},
        {"Step", [](const S& s) { return centerOf(s.step); }, Qt::Key_T, C::Step},
    };
    // A chaser other than 0 is used so that the check over the other chasers catches an operation
    // landing on the default one.
    constexpr int CHASER = 2;
    for (const Row& r : rows) {
        // What the control's own rule does to a chaser in the same state.
        panel::testing::RecordingPort twinConsole;
        Chaser twin(CHASER, twinConsole);
        prepare(twin, r.start);
        pressChaserControl(twin, r.control, {});
        const View expected = viewOf(twin);

        for (bool byKey : {false, true}) {
            // BPM Lock and Song Link have key 0, so only their click is tried.
            if (byKey && r.key == 0) continue;
            PanelRig rig;
            // Keys reach the panel of the active chaser only; clicks any panel.
            rig.context.setActiveChaser(byKey ? CHASER : 0);
            ChaserPanel panel(rig.context, CHASER);
            // The skin is loaded and drawn before any event, as the window does.
            panel.reloadSkin();
            panel.draw();
            {
                auto engine = rig.engine.lock();
                prepare(engine.chaser(CHASER), r.start);
            }
            const auto& set = rig.skin().chasers[CHASER];
            if (byKey)
                press(rig, panel, r.key);
            else
                click(rig, panel, r.where(byKey ? set.active : set.inactive));
            auto engine = rig.engine.lock();
            EXPECT_EQ(viewOf(engine.chaser(CHASER)), expected) << r.name << " key " << byKey;
            // Only Cues reaches the program's services, and it names the chaser ("editCues 2").
            // Every other control must ask nothing of them.
            EXPECT_EQ(rig.services.calls, r.control == C::Cues
                                              ? std::vector<std::string>{"editCues 2"}
                                              : std::vector<std::string>{})
                << r.name << " key " << byKey;
            // None of the other chasers was prepared, so any cues there would mean an operation
            // reached the wrong chaser.
            for (int other = 0; other < CHASER_COUNT; ++other) {
                if (other == CHASER) continue;
                EXPECT_TRUE(engine.chaser(other).cues().empty()) << r.name << " reached " << other;
            }
        }
    }
}

TEST(ChaserPanel, KeysActOnlyOnTheActiveChasersPanel) {
    PanelRig rig;
    // With chaser 0 active, every key is refused by this panel and nothing reaches the services.
    ChaserPanel panel(rig.context, 1);  // chaser 0 is active
    panel.reloadSkin();
    panel.draw();
    for (int key : {int(Qt::Key_Up), int(Qt::Key_S), int(Qt::Key_T), int(Qt::Key_C)})
        EXPECT_FALSE(panel.keyDown(key, {})) << key;
    EXPECT_TRUE(rig.services.calls.empty());
}

// Shift starts a rate that covers the whole range in 50 ticks (1 s at 20 ms). At 49 ticks the
// level is still short of FULL; at 25 ticks it is half.
TEST(ChaserPanel, ShiftUpFadesToFullInOneSecondAndAPlainUpStopsIt) {
    PanelRig rig;
    ChaserPanel panel(rig.context, 0);
    panel.reloadSkin();
    panel.draw();
    auto level = [&] { return rig.engine.lock().chaser(0).level(); };
    rig.engine.lock().chaser(0).setLevel(0);

    press(rig, panel, Qt::Key_Up, {.shift = true});
    rig.ticks(49);
    EXPECT_LT(level(), FULL);
    rig.ticks(1);
    EXPECT_EQ(level(), FULL) << "50 ticks of 20 ms";

    rig.engine.lock().chaser(0).setLevel(0);
    press(rig, panel, Qt::Key_Up, {.shift = true});
    rig.ticks(25);
    const double halfway = level();
    EXPECT_NEAR(halfway, FULL / 2, 1e-6);
    // A plain Up while the rate runs only stops the rate and leaves the level unstepped.
    press(rig, panel, Qt::Key_Up);
    rig.ticks(25);
    EXPECT_EQ(level(), halfway) << "stopped where it was, not stepped";
}

TEST(ChaserPanel, HeldSpeedUpMakesTheChaserFasterAndItsMeterRise) {
    PanelRig rig;
    ChaserPanel panel(rig.context, 0);
    panel.reloadSkin();
    panel.draw();
    const skin::ChaserSet& set = rig.skin().chasers[0].active;
    const QPoint meter = centerOf(set.speed.meter[0]);
    EXPECT_EQ(rig.pixel(meter), colourOf(set.speed.meter[0])) << "slowest: empty meter";

    std::optional<int> chaser;
    rig.context.setEventState({}, true);
    ASSERT_TRUE(panel.mouseDown(centerOf(set.speed.up), chaser));
    // The press itself asks the host for one mouse repeat timer. The 20 repeat1 calls below stand
    // in for its ticks.
    EXPECT_EQ(rig.host.mouseRepeats, 1);
    for (int n = 0; n < 20; ++n) panel.repeat1();
    rig.context.setEventState({}, false);
    panel.mouseUp(centerOf(set.speed.up));
    // One tick at the press, then 1, 2, 5 and 10 ticks five repeats each.
    EXPECT_EQ(rig.engine.lock().chaser(0).speed(), SPEED_SLOWEST - 1 - 90);
    // 100 - (409 - 2) / 498 x 100 = 18.3 %: the "Percent 20" picture.
    EXPECT_EQ(rig.pixel(meter), colourOf(set.speed.meter[4]));
}

TEST(ChaserPanel, SongLinkShowsPressedAndChangesNothing) {
    PanelRig rig;
    ChaserPanel panel(rig.context, 0);
    panel.reloadSkin();
    panel.draw();
    const skin::SkinToggle& songLink = rig.skin().chasers[0].active.songLink;
    const View before = viewOf(rig.engine.lock().chaser(0));
    // The console record is cleared so that only what the click sends to the console is counted.
    rig.console.calls.clear();

    std::optional<int> chaser;
    rig.context.setEventState({}, true);
    ASSERT_TRUE(panel.mouseDown(centerOf(songLink), chaser));
    // Song Link stays on its unselected button, showing the pressed picture while held and the
    // idle one after release.
    EXPECT_EQ(rig.pixel(centerOf(songLink)), colourOf(songLink.unselected.pressed));
    rig.context.setEventState({}, false);
    panel.mouseUp(centerOf(songLink));
    EXPECT_EQ(rig.pixel(centerOf(songLink)), colourOf(songLink.unselected.idle));
    EXPECT_EQ(viewOf(rig.engine.lock().chaser(0)), before);
    EXPECT_TRUE(rig.console.calls.empty());
    EXPECT_FALSE(chaser.has_value());
}

TEST(ChaserPanel, IndicatorAndCueStripFollowTheSteps) {
    PanelRig rig;
    ChaserPanel panel(rig.context, 0);
    panel.reloadSkin();
    panel.draw();
    const skin::ChaserSet& set = rig.skin().chasers[0].active;
    const QPoint indicator = centerOf(set.indicator[0]);
    const QRgb under = colourOf(set.background);
    // Counts the pixels in the cue strip's text rectangle that differ from the background colour;
    // 0 means the strip is empty.
    auto stripPixels = [&] {
        // The draw pass is ended first so the surface holds what was drawn.
        rig.context.endPass();
        int drawn = 0;
        const QRect box = set.cuesDisplay.textRect;
        for (int y = box.top(); y <= box.bottom(); ++y)
            for (int x = box.left(); x <= box.right(); ++x)
                drawn += rig.context.surface().pixel(x, y) != under;
        return drawn;
    };

    // Without cues: nothing in the strip, the indicator on its last frame for good.
    for (int i = 0; i < 15; ++i) panel.refresh();
    // Indicator frames 1..10 map to indicator[0..9], so frame 10 (the last) is index 9.
    EXPECT_EQ(rig.pixel(indicator), colourOf(set.indicator[9]));
    EXPECT_EQ(stripPixels(), 0);
    EXPECT_FALSE(panel.refresh()) << "nothing changed, nothing redrawn";

    {
        auto engine = rig.engine.lock();
        engine.chaser(0).setCues({1, 2, 3});
        engine.chaser(0).restart();
    }
    // setCues and restart make the chaser step, so the next refresh reports a redraw and the
    // indicator restarts at frame 1.
    EXPECT_TRUE(panel.refresh());
    EXPECT_EQ(rig.pixel(indicator), colourOf(set.indicator[0])) << "the refresh after a step";
    EXPECT_GT(stripPixels(), 0) << "the cue numbers are drawn";
    // Each further refresh moves the indicator one frame, reaching frame 10 at the ninth.
    for (int frame = 2; frame <= 10; ++frame) {
        panel.refresh();
        EXPECT_EQ(rig.pixel(indicator), colourOf(set.indicator[frame - 1])) << frame;
    }
    // Past frame 10 it stays on the last frame.
    panel.refresh();
    EXPECT_EQ(rig.pixel(indicator), colourOf(set.indicator[9]));

    // A press refreshes at once but does not move the indicator on.
    rig.engine.lock().chaser(0).restart();
    press(rig, panel, Qt::Key_Up);
    EXPECT_EQ(rig.pixel(indicator), colourOf(set.indicator[9]));
    // The step from restart shows only at the next refresh, which puts the indicator back on frame
    // 1.
    panel.refresh();
    EXPECT_EQ(rig.pixel(indicator), colourOf(set.indicator[0]));

    rig.engine.lock().chaser(0).setCues({});
    panel.refresh();
    EXPECT_EQ(stripPixels(), 0) << "an emptied list clears the strip";
}

TEST(ChaserPanel, BackgroundSelectsItsChaserAndTheSetsFollowTheActiveChaser) {
    PanelRig rig;
    ChaserPanel panel(rig.context, 2);
    panel.reloadSkin();
    panel.draw();
    const skin::ChaserSkin& skin = rig.skin().chasers[2];
    // A point one pixel inside the bottom-right corner of the background's bounding rectangle,
    // where the inactive background colour is expected.
    const QPoint bare = skin.inactive.background.shape.boundingRect().bottomRight() - QPoint(1, 1);
    EXPECT_EQ(rig.pixel(bare), colourOf(skin.inactive.background));

    std::optional<int> chaser;
    rig.context.setEventState({}, true);
    // On the inactive panel, a background click names its chaser so the window can make it active.
    EXPECT_TRUE(panel.mouseDown(bare, chaser));
    EXPECT_EQ(chaser, 2);

    panel.activeChaserChanged(2, true);
    EXPECT_TRUE(panel.holdsActiveChaser());
    EXPECT_EQ(rig.pixel(bare), colourOf(skin.active.background));
    EXPECT_EQ(rig.pixel(centerOf(skin.active.step)), colourOf(skin.active.step.idle));
    chaser.reset();
    EXPECT_FALSE(panel.mouseDown(bare, chaser)) << "the active panel's background drags";
    EXPECT_FALSE(chaser.has_value());

    // Another chaser becoming active puts this panel back on its inactive background and control
    // pictures.
    panel.activeChaserChanged(3, true);
    EXPECT_EQ(rig.pixel(bare), colourOf(skin.inactive.background));
    EXPECT_EQ(rig.pixel(centerOf(skin.inactive.step)), colourOf(skin.inactive.step.idle));
}

}  // namespace
}  // namespace j4::panel::face
