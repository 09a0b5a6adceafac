/*
 * Drives a submaster strip's bump button through mouse, flash-key and mode calls, and checks its
 * state, the bump notifications, its layout and its hover. Each step names one gesture that run
 * turns into a call. The fixture's heard drains the recording parent and returns only the
 * notification kinds, since a bump always sends wparam 0 from this strip's control. The state
 * tables describe one rule set: whichever of button or key presses first holds the bump until it
 * lets go, and in toggling mode a release latches the bump until the next press.
 */
#include "ui/live/submaster_strip.h"

#include <gtest/gtest.h>

#include "ui/live/tests/fakes.h"

namespace j4::ui::live {
namespace {

using testing::ManualRepeatTimer;
using testing::RecordingListener;

// Inside the bump rectangle, rows 238..262, below the fader parts.
constexpr Point BUMP{25, 250};
// On the fader's up arrow, rows 16..44.
constexpr Point UP_ARROW{25, 20};

// One gesture on the strip.
enum class Do { MouseDown, MouseUp, KeyDown, KeyUp, Momentary, Toggling, ModeChange };

// One gesture, and what must hold right after it: the bump state and the bump kinds heard since
// the previous step.
struct Step {
    Do what;
    int bumpState;
    std::vector<int> heard;  // lparams the parent hears (wparam is 0 for a bump)
};

void run(SubmasterStrip& strip, Do what) {
    switch (what) {
        case Do::MouseDown:
            strip.mouseDown(BUMP);
            break;
        case Do::MouseUp:
            strip.mouseUp(BUMP);
            break;
        case Do::KeyDown:
            strip.pressByKey(true);
            break;
        case Do::KeyUp:
            strip.pressByKey(false);
            break;
        case Do::Momentary:
            strip.setMomentary(true);
            break;
        case Do::Toggling:
            strip.setMomentary(false);
            break;
        // The result of releaseForModeChange is discarded; the tables check only the state and the
        // notifications that follow.
        case Do::ModeChange:
            (void)strip.releaseForModeChange();
            break;
    }
}

struct Strip : ::testing::Test {
    // The kinds (lparam) of the bump notifications since the last call.
    std::vector<int> heard() {
        std::vector<int> kinds;
        for (const Notification& n : parent.take()) {
            // Index 4 answers as FIRST_SUBMASTER_CONTROL + 4, which the layout test pins at 1128.
            EXPECT_EQ(n.control, FIRST_SUBMASTER_CONTROL + 4);
            EXPECT_EQ(n.wparam, 0);
            kinds.push_back(n.lparam);
        }
        return kinds;
    }

    RecordingListener parent;
    ManualRepeatTimer timer;
    // Declared after parent and timer, so both exist when the strip is built from them.
    SubmasterStrip strip{4, 50, common::FULL_LEVEL, parent, timer};
};

constexpr int DOWN = BUMP_WENT_DOWN;
constexpr int UP = BUMP_CAME_UP;
constexpr int IDLE = SubmasterStrip::BUMP_IDLE;
constexpr int PRESSED = SubmasterStrip::BUMP_PRESSED;
// AGAIN is a second press on a latched bump; its release is the one that sends BUMP_CAME_UP.
constexpr int AGAIN = SubmasterStrip::BUMP_PRESSED_LATCHED;
constexpr int LATCHED = SubmasterStrip::BUMP_LATCHED;

// A repeated KeyDown without a KeyUp is keyboard auto-repeat and sends nothing, and a second KeyUp
// is likewise ignored. After a mode change the held key or button is spent: it presses nothing
// until it is let go, so only a fresh press goes down again.
TEST_F(Strip, BumpFollowsItsHolderAndItsMode) {
    struct Case {
        const char* name;
        std::vector<Step> steps;
    } cases[] = {
        {"flash by mouse", {{Do::MouseDown, PRESSED, {DOWN}}, {Do::MouseUp, IDLE, {UP}}}},
        {"key auto-repeat presses nothing",
         {{Do::KeyDown, PRESSED, {DOWN}},
          {Do::KeyDown, PRESSED, {}},
          {Do::KeyDown, PRESSED, {}},
          {Do::KeyUp, IDLE, {UP}},
          {Do::KeyUp, IDLE, {}}}},
        {"a mouse-held bump ignores its flash key",
         {{Do::MouseDown, PRESSED, {DOWN}},
          {Do::KeyDown, PRESSED, {}},
          {Do::KeyUp, PRESSED, {}},
          {Do::MouseUp, IDLE, {UP}}}},
        {"a key-held bump ignores the mouse",
         {{Do::KeyDown, PRESSED, {DOWN}},
          {Do::MouseDown, PRESSED, {}},
          {Do::MouseUp, PRESSED, {}},
          {Do::KeyUp, IDLE, {UP}}}},
        {"latched by key, released by the next key press",
         {{Do::Toggling, IDLE, {}},
          {Do::KeyDown, PRESSED, {DOWN}},
          {Do::KeyUp, LATCHED, {}},
          {Do::KeyDown, AGAIN, {}},
          {Do::KeyUp, IDLE, {UP}}}},
        {"latched by key, released by a click",
         {{Do::Toggling, IDLE, {}},
          {Do::KeyDown, PRESSED, {DOWN}},
          {Do::KeyUp, LATCHED, {}},
          {Do::MouseDown, AGAIN, {}},
          {Do::MouseUp, IDLE, {UP}}}},
        {"turning momentary releases a latch at once",
         {{Do::Toggling, IDLE, {}},
          {Do::MouseDown, PRESSED, {DOWN}},
          {Do::MouseUp, LATCHED, {}},
          {Do::Momentary, IDLE, {UP}},
          {Do::Momentary, IDLE, {}}}},
        {"turning momentary while pressed: up on release",
         {{Do::Toggling, IDLE, {}},
          {Do::KeyDown, PRESSED, {DOWN}},
          {Do::Momentary, PRESSED, {}},
          {Do::KeyUp, IDLE, {UP}}}},
        {"a mode change spends the held key",
         {{Do::KeyDown, PRESSED, {DOWN}},
          {Do::ModeChange, IDLE, {UP}},
          {Do::KeyDown, IDLE, {}},
          {Do::KeyUp, IDLE, {}},
          {Do::KeyDown, PRESSED, {DOWN}},
          {Do::KeyUp, IDLE, {UP}}}},
        {"a mode change spends the held button",
         {{Do::MouseDown, PRESSED, {DOWN}},
          {Do::ModeChange, IDLE, {UP}},
          {Do::KeyDown, IDLE, {}},
          {Do::KeyUp, IDLE, {}},
          {Do::MouseUp, IDLE, {}}}},
        {"a mode change releases a latch and a second press",
         {{Do::Toggling, IDLE, {}},
          {Do::KeyDown, PRESSED, {DOWN}},
          {Do::KeyUp, LATCHED, {}},
          {Do::ModeChange, IDLE, {UP}},
          {Do::ModeChange, IDLE, {}},
          {Do::MouseDown, PRESSED, {DOWN}},
          {Do::MouseUp, LATCHED, {}},
          {Do::MouseDown, AGAIN, {}},
          {Do::ModeChange, IDLE, {UP}},
          {Do::MouseUp, IDLE, {}}}},
    };
    // Each case builds its own strip, so an earlier latch or held key cannot leak in. The cases
    // share the fixture's parent, which heard drains after every step.
    for (const auto& c : cases) {
        SubmasterStrip fresh{4, 50, common::FULL_LEVEL, parent, timer};
        int n = 0;
        for (const Step& s : c.steps) {
            run(fresh, s.what);
            EXPECT_EQ(fresh.bumpState(), s.bumpState) << c.name << ", step " << n;
            EXPECT_EQ(heard(), s.heard) << c.name << ", step " << n;
            ++n;
        }
    }
}

TEST_F(Strip, KeyHeldBumpIgnoresTheWholeClickFaderIncluded) {
    strip.setValue(1000);
    // The key takes the bump first, so the whole mouse gesture, fader arrow included, is ignored:
    // the value stays 1000 and no repeat starts.
    strip.pressByKey(true);
    // Drops the BUMP_WENT_DOWN from the key, so only the click's effect is checked.
    parent.take();
    strip.mouseDown(UP_ARROW);
    strip.mouseUp(UP_ARROW);
    EXPECT_EQ(strip.value(), 1000);
    EXPECT_FALSE(timer.running);
    EXPECT_EQ(heard(), std::vector<int>{});
    // Without the key the same click steps the fader and leaves the bump alone.
    strip.pressByKey(false);
    parent.take();
    strip.mouseDown(UP_ARROW);
    // 1000 plus one step of 82 gives 1082, sent as a fader move from control 1128 while the bump
    // stays untouched.
    EXPECT_EQ(parent.take(), (std::vector<Notification>{{1128, 1082, FADER_MOVED}}));
    EXPECT_EQ(strip.bumpState(), IDLE);
}

TEST_F(Strip, BumpHoverShowsOnlyWhileIdleAndWithoutAButton) {
    strip.mouseMove(BUMP);
    EXPECT_EQ(strip.bumpState(), SubmasterStrip::BUMP_HOVER);
    EXPECT_EQ(strip.bumpLook(), SubmasterStrip::BumpLook::Hover);
    strip.mouseMove({25, 5});
    EXPECT_EQ(strip.bumpState(), IDLE);
    strip.mouseMove(BUMP);
    strip.mouseLeave();
    EXPECT_EQ(strip.bumpState(), IDLE);
    // Dragging the knob over the bump shows nothing.
    strip.mouseDown({25, 100});
    strip.mouseMove(BUMP);
    EXPECT_EQ(strip.bumpState(), IDLE);
    strip.mouseUp(BUMP);
    // A latched bump keeps its picture under the pointer.
    strip.setMomentary(false);
    strip.mouseDown(BUMP);
    strip.mouseUp(BUMP);
    strip.mouseMove(BUMP);
    EXPECT_EQ(strip.bumpState(), LATCHED);
}

TEST_F(Strip, LayoutAndBumpTextFollowTheCueAndTheBump) {
    // Submaster index 4 is labelled 5 and answers as control 1128.
    EXPECT_EQ(strip.control(), 1128);
    EXPECT_EQ(strip.label(), "5");
    EXPECT_EQ(strip.bounds(), (Rect{0, 0, 50, 280}));
    // The 64-wide bump is centred in the 50-wide strip, so it starts at (50 - 64) ÷ 2 = -7.
    EXPECT_EQ(strip.bumpRect(), (Rect{-7, 238, 57, 262}));
    EXPECT_EQ(strip.cueNameRect(), (Rect{2, 262, 48, 278}));
    EXPECT_EQ(strip.bumpText(), "0");  // no Cue
    int redraws = 0;
    strip.setRedrawHandler([&] { ++redraws; });
    // Setting the same cue and name twice redraws only once.
    strip.setCue(1234, "Blue wash");
    strip.setCue(1234, "Blue wash");
    EXPECT_EQ(redraws, 1);
    EXPECT_EQ(strip.bumpText(), "1234");
    EXPECT_EQ(strip.cueName(), "Blue wash");

    struct Case {
        Do what;
        SubmasterStrip::BumpLook look;
        bool momentary;
        int textShift;  // the text moves one pixel right and down while pressed or latched
    } cases[] = {
        {Do::MouseDown, SubmasterStrip::BumpLook::Pressed, true, 1},
        {Do::MouseUp, SubmasterStrip::BumpLook::Idle, true, 0},
        {Do::Toggling, SubmasterStrip::BumpLook::Idle, false, 0},
        {Do::MouseDown, SubmasterStrip::BumpLook::Pressed, false, 1},
        {Do::MouseUp, SubmasterStrip::BumpLook::Latched, false, 1},
        {Do::MouseDown, SubmasterStrip::BumpLook::Pressed, false, 1},
    };
    // The steps run in order on one strip, so the fifth step's release leaves the bump latched and
    // the sixth presses it again.
    for (const auto& c : cases) {
        run(strip, c.what);
        EXPECT_EQ(strip.bumpLook(), c.look);
        EXPECT_EQ(strip.momentary(), c.momentary);
        // The text rectangle is the bump rectangle shifted by textShift, so a latched bump keeps
        // the pressed offset.
        EXPECT_EQ(strip.bumpTextRect(),
                  (Rect{-7 + c.textShift, 238 + c.textShift, 57 + c.textShift, 262 + c.textShift}));
    }
}

}  // namespace
}  // namespace j4::ui::live
