/*
 * Tests BumpGroup as the listener of a full set of submaster strips. The strips' bump
 * notifications go to the group, which writes submaster levels through FakeLevels, so each test
 * can compare them with the distinct starting levels. Cases cover Flash, Solo and Latch, mode
 * changes with bumps down, the mode selector as a driver, and notifications or keys the group must
 * ignore.
 */
#include "ui/live/bump_group.h"

#include <gtest/gtest.h>

#include <memory>

#include "ui/live/bump_mode_selector.h"
#include "ui/live/tests/fakes.h"

namespace j4::ui::live {
namespace {

using testing::ManualRepeatTimer;
using Levels = SubmasterLevels::Levels;
constexpr common::Level FULL = common::FULL_LEVEL;

// The submaster levels of the engine, counting the one-step changes and whom Record
// would log them for.
class FakeLevels : public SubmasterLevels {
  public:
    common::Level submasterLevel(int index) const override { return levels.at(index); }
    void setSubmasterLevel(int index, common::Level level) override { levels.at(index) = level; }
    // The tests expect this one-step path only when Solo silences the others or the last solo bump
    // restores them, recording the bumped index or NO_BUMP.
    void setSubmasterLevels(const Levels& all, int bumped) override {
        levels = all;
        oneSteps.push_back(bumped);
    }

    Levels levels{};
    std::vector<int> oneSteps;
};

// Levels 100, 200, ... so every submaster's level is told apart.
Levels distinctLevels() {
    Levels l{};
    for (int i = 0; i < common::SUBMASTER_COUNT; ++i) l[i] = 100 * (i + 1);
    return l;
}

// Row 250 lies between BUMP_TOP 238 and BUMP_BOTTOM 262, on the bump of each 50-pixel-wide strip
// built below.
constexpr Point BUMP{25, 250};

struct Group : ::testing::Test {
    Group() {
        levels.levels = distinctLevels();
        for (int i = 0; i < common::SUBMASTER_COUNT; ++i) {
            strips.push_back(std::make_unique<SubmasterStrip>(i, 50, FULL, group, timer));
            EXPECT_TRUE(group.attach(i, *strips.back()));
        }
    }
    SubmasterStrip& strip(int i) { return *strips[i]; }

    // Declaration order matters: levels exists before the group that holds it, and the strips,
    // which hold the group and the timer, are built in the constructor body and destroyed before
    // both.
    FakeLevels levels;
    BumpGroup group{levels};
    ManualRepeatTimer timer;
    std::vector<std::unique_ptr<SubmasterStrip>> strips;
};

TEST_F(Group, FlashBumpRestoresTheLevelItFoundOverwritingAFaderMove) {
    levels.levels[3] = 4096;
    strip(3).mouseDown(BUMP);
    EXPECT_EQ(levels.levels[3], FULL);
    strip(3).key(Key::PageDown);
    EXPECT_EQ(levels.levels[3], 0);
    // Releasing restores 4096, the level found at the press, not the 0 that PageDown set while the
    // bump was down; Flash never takes the one-step path.
    strip(3).mouseUp(BUMP);
    EXPECT_EQ(levels.levels[3], 4096);
    EXPECT_TRUE(levels.oneSteps.empty());
}

TEST_F(Group, SoloSilencesTheOthersAndTheLastBumpUpRestoresAll) {
    const Levels before = distinctLevels();
    group.setMode(BumpMode::Solo);
    const int a = 2, b = 9;

    strip(a).pressByKey(true);
    Levels onlyA{};
    onlyA[a] = FULL;
    EXPECT_EQ(levels.levels, onlyA);
    EXPECT_EQ(levels.oneSteps, std::vector<int>{a});  // logged as a's bump
    EXPECT_EQ(group.soloCount(), 1);

    strip(b).mouseDown(BUMP);
    EXPECT_EQ(levels.levels[b], FULL);
    EXPECT_EQ(group.soloCount(), 2);
    // While a solo bump is down, a submaster that is not soloing ignores keys, both in the engine
    // and on its strip.
    strip(7).key(Key::PageUp);  // ignored while soloing
    EXPECT_EQ(levels.levels[7], 0);
    EXPECT_EQ(strip(7).value(), 0);

    strip(a).pressByKey(false);
    // Submaster a drops to 0 rather than back to 300 because b still solos.
    EXPECT_EQ(levels.levels[a], 0);
    EXPECT_EQ(levels.levels[b], FULL);
    EXPECT_EQ(group.soloCount(), 1);

    strip(b).mouseUp(BUMP);
    EXPECT_EQ(levels.levels, before);
    EXPECT_EQ(levels.oneSteps, (std::vector<int>{a, SubmasterLevels::NO_BUMP}));
    EXPECT_EQ(group.soloCount(), 0);
    strip(7).key(Key::PageUp);  // counts again
    EXPECT_EQ(levels.levels[7], FULL);
}

TEST_F(Group, LatchHoldsFullUntilTheSecondPress) {
    group.setMode(BumpMode::Latch);
    strip(0).pressByKey(true);
    strip(0).pressByKey(false);
    EXPECT_EQ(levels.levels[0], FULL);
    // A second press on the latched bump keeps FULL; only its release brings submaster 0 back to
    // 100.
    strip(0).mouseDown(BUMP);
    EXPECT_EQ(levels.levels[0], FULL);
    strip(0).mouseUp(BUMP);
    EXPECT_EQ(levels.levels[0], 100);
}

// How a bump is down when the mode changes.
enum class Held { Mouse, Key, Latched, PressedWhileLatched };

TEST_F(Group, ChangingTheModeFirstBringsEveryBumpUpUnderTheOldMode) {
    struct Case {
        BumpMode from, to;
        Held first, second;  // two bumps down at the change
    } cases[] = {
        {BumpMode::Solo, BumpMode::Flash, Held::Mouse, Held::Key},
        {BumpMode::Solo, BumpMode::Latch, Held::Key, Held::Mouse},
        {BumpMode::Flash, BumpMode::Solo, Held::Key, Held::Mouse},
        {BumpMode::Flash, BumpMode::Latch, Held::Mouse, Held::Key},
        {BumpMode::Latch, BumpMode::Flash, Held::Latched, Held::Key},
        {BumpMode::Latch, BumpMode::Solo, Held::PressedWhileLatched, Held::Latched},
    };
    const int first = 5, second = 17;
    // Each case builds its own levels, group and strips so no state carries between cases; only
    // the manual timer is shared.
    for (const auto& c : cases) {
        FakeLevels fresh;
        fresh.levels = distinctLevels();
        BumpGroup g{fresh};
        std::vector<std::unique_ptr<SubmasterStrip>> s;
        for (int i = 0; i < common::SUBMASTER_COUNT; ++i) {
            s.push_back(std::make_unique<SubmasterStrip>(i, 50, FULL, g, timer));
            ASSERT_TRUE(g.attach(i, *s.back()));
        }
        g.setMode(c.from);
        const auto hold = [&](int i, Held how) {
            SubmasterStrip& strip = *s[i];
            switch (how) {
                case Held::Mouse:
                    strip.mouseDown(BUMP);
                    break;
                case Held::Key:
                    strip.pressByKey(true);
                    break;
                // In Latch, mouse down and up latch the bump, and the key then presses it again,
                // leaving it in BUMP_PRESSED_LATCHED.
                case Held::PressedWhileLatched:
                    strip.mouseDown(BUMP);
                    strip.mouseUp(BUMP);
                    strip.pressByKey(true);
                    break;
                case Held::Latched:
                    strip.pressByKey(true);
                    strip.pressByKey(false);
                    break;
            }
        };
        hold(first, c.first);
        hold(second, c.second);
        ASSERT_EQ(std::popcount(g.bumpsDown()), 2);

        g.setMode(c.to);
        const std::string name = std::to_string(static_cast<int>(c.from)) + "->" +
                                 std::to_string(static_cast<int>(c.to));
        // Starting levels mean every bump came up and was restored under the old mode before the
        // new one took over.
        EXPECT_EQ(fresh.levels, distinctLevels()) << name;
        EXPECT_EQ(g.bumpsDown(), 0u) << name;
        EXPECT_EQ(g.soloCount(), 0) << name;
        EXPECT_EQ(g.mode(), c.to);
        for (const auto& strip : s) {
            EXPECT_EQ(strip->bumpState(), SubmasterStrip::BUMP_IDLE) << name;
            EXPECT_EQ(strip->momentary(), c.to != BumpMode::Latch) << name;
        }

        // Letting go of what still holds a bump, key auto-repeat included, does nothing.
        for (int i : {first, second}) {
            s[i]->pressByKey(true);
            s[i]->pressByKey(false);
            s[i]->mouseUp(BUMP);
        }
        EXPECT_EQ(fresh.levels, distinctLevels()) << name;
        EXPECT_EQ(g.soloCount(), 0) << name;

        // The new mode works from a clean start.
        s[first]->pressByKey(true);
        EXPECT_EQ(fresh.levels[first], FULL) << name;
        // Submaster 17 keeps its starting 1800 = 100 × 18 unless Solo silences it.
        EXPECT_EQ(fresh.levels[second], c.to == BumpMode::Solo ? 0 : 1800) << name;
        s[first]->pressByKey(false);
        // In Latch the first press and release only latch the bump, so a second pair brings it up.
        if (c.to == BumpMode::Latch) {
            s[first]->pressByKey(true);
            s[first]->pressByKey(false);
        }
        EXPECT_EQ(fresh.levels, distinctLevels()) << name;
        EXPECT_EQ(g.soloCount(), 0) << name;
    }
}

TEST_F(Group, TheSelectorDrivesTheModeAndReselectingChangesNothing) {
    BumpModeSelector selector{BUMP_MODE_CONTROL, 90, 94, group};
    strip(1).pressByKey(true);
    // Flash is already selected, so the click reports nothing and the key-held bump stays pressed
    // at FULL.
    selector.mouseDown({20, 10});  // Flash, already selected
    selector.mouseUp({20, 10});
    EXPECT_EQ(strip(1).bumpState(), SubmasterStrip::BUMP_PRESSED);
    EXPECT_EQ(levels.levels[1], FULL);

    // The command switches to Solo, and that mode change brings strip 1's bump up, restoring every
    // level.
    EXPECT_TRUE(selector.command(CMD_BUMP_SOLO));
    EXPECT_EQ(group.mode(), BumpMode::Solo);
    EXPECT_EQ(levels.levels, distinctLevels());
}

TEST_F(Group, StrayNotificationsAndLostKeysLeaveNothingBehind) {
    // The strays: a came-up with no went-down, submaster slots 24 and -1, an unknown lparam 3,
    // selector wparams 0 and 4 outside modes 1..3, and a grand-master move.
    const Notification strays[] = {
        {FIRST_SUBMASTER_CONTROL + 4, 0, BUMP_CAME_UP},  // never went down
        {FIRST_SUBMASTER_CONTROL + 24, 0, BUMP_WENT_DOWN},
        {FIRST_SUBMASTER_CONTROL - 1, 0, BUMP_WENT_DOWN},
        {FIRST_SUBMASTER_CONTROL, 0, 3},
        {BUMP_MODE_CONTROL, 0, 0},
        {BUMP_MODE_CONTROL, 4, 0},
        {GRAND_MASTER_CONTROL, 77, 0},
    };
    for (const Notification& n : strays) group.notify(n);
    EXPECT_EQ(levels.levels, distinctLevels());
    EXPECT_EQ(group.mode(), BumpMode::Flash);
    EXPECT_EQ(group.bumpsDown(), 0u);

    SubmasterStrip other{3, 50, FULL, group, timer};
    // Both calls return false: slot 4 already has a strip and does not match this strip's index 3,
    // and slot 24 lies past the submasters.
    EXPECT_FALSE(group.attach(4, other));
    EXPECT_FALSE(group.attach(24, other));

    // A bump down on a strip the group cannot reach still has its level restored when
    // the mode changes.
    FakeLevels alone;
    alone.levels = distinctLevels();
    BumpGroup unattached{alone};
    unattached.setMode(BumpMode::Solo);
    // With no strips attached, these two notifications alone make two solo bumps.
    unattached.notify({FIRST_SUBMASTER_CONTROL + 6, 0, BUMP_WENT_DOWN});
    unattached.notify({FIRST_SUBMASTER_CONTROL + 8, 0, BUMP_WENT_DOWN});
    EXPECT_EQ(unattached.soloCount(), 2);
    unattached.setMode(BumpMode::Flash);
    EXPECT_EQ(alone.levels, distinctLevels());
    EXPECT_EQ(unattached.soloCount(), 0);

    // The window loses the keyboard: key-held bumps come up, a mouse-held one stays.
    group.setMode(BumpMode::Solo);
    strip(0).pressByKey(true);
    strip(1).mouseDown(BUMP);
    strip(2).pressByKey(true);
    // releaseKeys brings up strips 0 and 2; strip 1, held by the button, keeps soloing until its
    // mouseUp restores every level.
    group.releaseKeys();
    EXPECT_EQ(group.soloCount(), 1);
    EXPECT_EQ(levels.levels[1], FULL);
    strip(1).mouseUp(BUMP);
    EXPECT_EQ(levels.levels, distinctLevels());
}

}  // namespace
}  // namespace j4::ui::live
