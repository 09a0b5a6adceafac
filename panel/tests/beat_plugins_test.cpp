// Beat plug-ins: the list from the machine settings, loading by exported names, events
// fetched on the engine's side stepping BPM-locked chasers, the failures that leave no
// plug-in loaded, a plug-in that floods the semaphore, and the shipped metronome.

#include "panel/engine/beat_plugins.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "panel/engine/panel_engine.h"
#include "panel/tests/recording_port.h"
#include "platform/shared_library.h"
#include "testing/temp_folder.h"

namespace j4::panel {
namespace {

using testing::RecordingPort;

// Drives the panel engine's beat plug-in list against shared libraries built for the tests and
// against the metronome plug-in. Each test gets fresh machine and user settings stores in a
// temporary folder. list writes numbered name and path pairs into the machine store and makes the
// engine enumerate them. Loading, saved choices and beat handling are then exercised through the
// engine's lock. The engine takes its time from the now field and sends console traffic to a
// recorder. testExport opens the good test plug-in in a separate handle on first use, to reach its
// test-only exports.
class BeatPluginsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        folder_ = temp_.path();
        machine =
            std::make_unique<platform::SettingsStore>(platform::SettingsScope::Machine, folder_);
        user = std::make_unique<platform::SettingsStore>(platform::SettingsScope::User, folder_);
    }
    void list(const std::vector<std::pair<std::string, std::string>>& entries) {
        for (size_t k = 0; k < entries.size(); ++k) {
            ASSERT_TRUE(machine->writeString(PANEL_SETTINGS_KEY, "PlugInInfo" + std::to_string(k),
                                             entries[k].first));
            ASSERT_TRUE(machine->writeString(PANEL_SETTINGS_KEY, "PlugInPath" + std::to_string(k),
                                             entries[k].second));
        }
        engine.lock().plugins().enumerate(*machine);
    }
    template <typename F>
    F testExport(const char* name) {
        // The library is opened once and stays open for the rest of the test; a failed open is
        // reported, but the lookup is still attempted.
        if (!test_.isOpen()) {
            EXPECT_TRUE(test_.open(PANEL_TEST_PLUGIN_GOOD)) << test_.error();
        }
        return test_.function<F>(name);
    }

    j4::testing::TempFolder temp_;
    std::string folder_;
    std::unique_ptr<platform::SettingsStore> machine, user;
    RecordingPort console;
    uint32_t now = 5000;
    // console and now are declared before engine because members are built in declaration order,
    // and the engine is given the console and a lambda that reads now on each call.
    PanelEngine engine{console, [this] { return now; }, 1};
    platform::SharedLibrary test_;
};

TEST_F(BeatPluginsTest, TheListSkipsEntriesWithoutAPathAndEndsAtTheFirstEmptyName) {
    // Broken has an empty path and is skipped. The empty name at index 2 ends the list, so After
    // is never listed even though it has a path.
    list({{"Broken", ""}, {"Good", PANEL_TEST_PLUGIN_GOOD}, {"", "/never"}, {"After", "x"}});
    const auto& plugins = engine.lock().plugins().list();
    ASSERT_EQ(plugins.size(), 1u);
    EXPECT_EQ(plugins[0].info, "Good");
}

TEST_F(BeatPluginsTest, BeatsStepTheBpmLockedRunningChaserOfTheirMask) {
    list({{"Good", PANEL_TEST_PLUGIN_GOOD}});
    {
        auto panel = engine.lock();
        // Loading with a user store records the choice there, and the value read back below is 0.
        ASSERT_TRUE(panel.plugins().load(0, false, user.get()).ok());
        EXPECT_EQ(panel.plugins().current(), 0);
        for (int i = 0; i < 4; ++i) {
            panel.chaser(i).setCues({1, 2});
            panel.chaser(i).setMode(ChaserMode::Forward);
        }
        // Chasers 0 and 1 are locked and running, chaser 2 is locked but stopped, and chaser 3
        // runs unlocked.
        panel.chaser(0).toggleBpmLock();
        panel.chaser(1).toggleBpmLock();
        panel.chaser(2).toggleBpmLock();
        panel.chaser(2).setMode(ChaserMode::Stop);
    }
    EXPECT_EQ(user->readNumber(PANEL_SETTINGS_KEY, SETTING_PLUGIN), 0u);
    // The plug-in received no flags because this load was not made at start; the start-up load
    // further down sets one.
    EXPECT_EQ(testExport<uint32_t (*)()>("TestPluginLastFlags")(), 0u);

    // The test plug-in's export sends one event of the given type with the given chaser mask.
    auto send = testExport<void (*)(int32_t, uint8_t)>("TestPluginSend");
    struct Row {
        int32_t type;
        uint8_t mask;
        std::array<bool, 4> stepped;
    };
    // Mask bit i selects chaser i: 0x0F selects all four, and 0x02 selects chaser 1 only.
    const Row rows[] = {
        {2, 0x0F, {true, true, false, false}},  // 2 is stopped, 3 not locked
        {2, 0x00, {false, false, false, false}},
        {2, 0x02, {false, true, false, false}},
        {7, 0x0F, {false, false, false, false}},  // not a beat
    };
    for (const Row& r : rows) {
        send(r.type, r.mask);
        // Even the type 7 event wakes the engine as a beat; it is fetched but steps no chaser.
        ASSERT_EQ(engine.serviceOnce(1000), PanelEngine::Woke::Beat);
        auto panel = engine.lock();
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(panel.chaser(i).takeDisplayState().stepped, r.stepped[i])
                << "mask " << int(r.mask) << " chaser " << i;
    }
}

TEST_F(BeatPluginsTest, APluginThatFailsIsReportedAndNoneStaysLoaded) {
    list({{"Good", PANEL_TEST_PLUGIN_GOOD},
          {"Missing", PANEL_TEST_PLUGIN_MISSING_ENTRY},
          {"Refuses", PANEL_TEST_PLUGIN_REFUSES},
          {"Absent", folder_ + "/no-such-plugin.so"}});
    struct Row {
        int index;
        const char* says;
    };
    // Index 1 lacks an export, index 2 refuses to start, index 3 names a file that does not exist,
    // and index 9 lies past the four entries.
    const Row rows[] = {{1, "lacks one of"},
                        {2, "refused to start"},
                        {3, "could not be loaded"},
                        {9, "no BPM plug-in"}};
    // Held open here so that the good plug-in's counters outlive its unloading.
    auto cleanups = testExport<int (*)()>("TestPluginCleanups");
    for (const Row& r : rows) {
        auto panel = engine.lock();
        ASSERT_TRUE(panel.plugins().load(0, false, user.get()).ok());
        const PluginLoadResult result = panel.plugins().load(r.index, false, user.get());
        EXPECT_FALSE(result.ok()) << r.index;
        EXPECT_NE(result.message.find(r.says), std::string::npos) << result.message;
        // A library that was tried replaced the previous one; an index out of the list
        // tries nothing.
        EXPECT_EQ(panel.plugins().loaded(), r.index == 9) << r.index;
        EXPECT_EQ(panel.plugins().current(), r.index == 9 ? 0 : -1) << r.index;
        // At index 9 nothing was tried, so the good plug-in is still loaded. Unloading it here
        // keeps the count at one cleanup per row.
        if (r.index == 9) panel.plugins().unload();
    }
    // The last good choice stays remembered.
    EXPECT_EQ(user->readNumber(PANEL_SETTINGS_KEY, SETTING_PLUGIN), 0u);
    // A failed load never leaves the previous plug-in running: it was cleaned up.
    EXPECT_EQ(cleanups(), 4);
}

TEST_F(BeatPluginsTest, TheSavedChoiceLoadsAtStartAndAnIndexOutOfTheListLoadsNothing) {
    list({{"Good", PANEL_TEST_PLUGIN_GOOD}});
    // Saved values 0xFFFFFFFF and 1 both fall outside the one-entry list and load nothing, while 0
    // loads the good plug-in. loadSaved reports success in all three cases.
    const std::pair<uint32_t, int> rows[] = {{0xFFFFFFFFu, -1}, {1, -1}, {0, 0}};
    for (const auto& [saved, current] : rows) {
        ASSERT_TRUE(user->writeNumber(PANEL_SETTINGS_KEY, SETTING_PLUGIN, saved));
        auto panel = engine.lock();
        panel.plugins().unload();
        EXPECT_TRUE(panel.plugins().loadSaved(*user).ok());
        EXPECT_EQ(panel.plugins().current(), current) << saved;
    }
    // The last load came from the saved choice, so the plug-in was given the loaded-at-start flag.
    EXPECT_EQ(testExport<uint32_t (*)()>("TestPluginLastFlags")(), QUELVO_PI_LOADED_AT_START);
}

TEST_F(BeatPluginsTest, AFloodingPluginSaturatesTheSemaphoreAndNeverBlocks) {
    list({{"Good", PANEL_TEST_PLUGIN_GOOD}});
    ASSERT_TRUE(engine.lock().plugins().load(0, false, nullptr).ok());
    // 100 000 releases return (the flood thread is joined) and leave at most 100.
    testExport<void (*)(int)>("TestPluginFlood")(100'000);
    // The count stops at the maximum instead of growing with each release.
    EXPECT_EQ(engine.beatSemaphore().count(), QUELVO_PI_SEMAPHORE_MAXIMUM);
    int fetched = 0;
    while (engine.serviceOnce(0) == PanelEngine::Woke::Beat) ++fetched;
    EXPECT_EQ(fetched, QUELVO_PI_SEMAPHORE_MAXIMUM);

    // After the plug-in is gone a late signal is consumed without a fetch.
    engine.lock().plugins().unload();
    // A release after unloading still wakes the engine once; the next call finds the semaphore
    // empty.
    engine.beatSemaphore().release(1);
    EXPECT_EQ(engine.serviceOnce(0), PanelEngine::Woke::Beat);
    EXPECT_EQ(engine.serviceOnce(0), PanelEngine::Woke::TimedOut);
}

TEST_F(BeatPluginsTest, TheMetronomeBeatsAtItsTempoAndNeverRunsAhead) {
    // The metronome's own settings are a tempo of 1500 and a chaser mask of 0x05, which selects
    // chasers 0 and 2.
    ASSERT_TRUE(user->writeNumber("Software\\Corvanta\\Quelvo\\Metronome", "BPM", 1500));
    ASSERT_TRUE(user->writeNumber("Software\\Corvanta\\Quelvo\\Metronome", "Chasers", 0x05));
    ::setenv("J4_SETTINGS_ROOT", folder_.c_str(), 1);
    list({{"Metronome", PANEL_METRONOME_PLUGIN}});
    {
        auto panel = engine.lock();
        ASSERT_TRUE(panel.plugins().load(0, true, nullptr).ok());
        for (int i = 0; i < 4; ++i) {
            panel.chaser(i).setCues({1, 2, 3});
            panel.chaser(i).toggleBpmLock();
            panel.chaser(i).setMode(ChaserMode::Forward);
        }
    }
    // Beats come from the plug-in's own thread (bounded waits; no timing is asserted).
    for (int beat = 0; beat < 3; ++beat) {
        ASSERT_EQ(engine.serviceOnce(5000), PanelEngine::Woke::Beat) << beat;
        auto panel = engine.lock();
        // Only chasers 0 and 2 are in the mask, so they take steps 0, 1 and 2 on the three beats.
        // The others report -1 because they never step.
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(panel.chaser(i).takeDisplayState().step, (i == 0 || i == 2) ? beat : -1);
    }
    platform::SharedLibrary metronome;
    ASSERT_TRUE(metronome.open(PANEL_METRONOME_PLUGIN));
    auto setTempo = metronome.function<int32_t (*)(int32_t)>("QuelvoMetronomeSetTempo");
    ASSERT_NE(setTempo, nullptr);
    // Tempos of 5 and 1501 are refused with -1, and 600 is accepted with 0; the tempo in use was
    // 1500.
    EXPECT_EQ(setTempo(5), -1);
    EXPECT_EQ(setTempo(1501), -1);
    EXPECT_EQ(setTempo(600), 0);
    engine.lock().plugins().unload();
    // Beats released after the last fetch may remain, but never more than the maximum.
    EXPECT_LE(engine.beatSemaphore().count(), QUELVO_PI_SEMAPHORE_MAXIMUM);
}

}  // namespace
}  // namespace j4::panel
