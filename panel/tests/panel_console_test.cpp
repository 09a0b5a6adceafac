// The panel engine against the real console: CorvantaJ4 --headless on the simulated
// interface, steered through the automation library, its frames stepped by hand. A
// chaser with three Cues crossfades through them in order, and the metronome plug-in,
// loaded by its exported names, steps a BPM-locked chaser.
//
// The show (console/tests/console_show.h): Cue 1 dimmers 1-4 at 255, Cue 2 dimmers 5-8
// at 128, Cue 3 all eight at 200. The engine ticks by hand; after each tick the test
// waits until the console executed the commands and then steps frames until the
// interface sends what it should (frames change only when the engine sent something).

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <sstream>

#include "automation/j4_automation.h"
#include "console/tests/console_process.h"
#include "console/tests/console_show.h"
#include "panel/engine/automation_port.h"
#include "panel/engine/panel_engine.h"
#include "platform/settings_store.h"

namespace j4::panel {
namespace {

using console::testing::ConsoleProcess;
using Dimmers = std::vector<int>;
using namespace std::chrono_literals;

std::string text(const Dimmers& d) {
    std::ostringstream s;
    for (int v : d) s << v << ' ';
    return s.str();
}

class PanelConsoleTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(console.start());
        ASSERT_TRUE(console.waitConnected()) << console.errors();
        automation = std::make_unique<automation::J4Automation>(console.blockName());
        port = std::make_unique<AutomationPort>(*automation);
        engine = std::make_unique<PanelEngine>(*port);
        // Event List 1 holds Cue 1 on its X fader; the panel's chasers start from dark.
        ASSERT_EQ(j4auto_post(console.client(), 4, 0, 0, nullptr), J4AUTO_OK);
        ASSERT_TRUE(sendsWhere([](const Dimmers& d) { return d == Dimmers(8, 0); }));
    }
    void TearDown() override {
        engine.reset();
        if (console.pid() > 0) {
            EXPECT_EQ(console.stop(), 0) << console.errors();
        }
    }

    Dimmers dimmers() const {
        const std::vector<uint8_t> all = console.transmitted();
        return all.size() >= 8 ? Dimmers(all.begin(), all.begin() + 8) : Dimmers{};
    }
    // Waits until the console executed what the engine sent, then steps frames until
    // the interface's dimmers satisfy `ok`.
    template <typename F>
    bool sendsWhere(F ok) {
        EXPECT_EQ(automation->waitExecuted(5s), automation::PostResult::Executed);
        return console.stepUntil([&] { return ok(dimmers()); });
    }
    bool sends(const Dimmers& expected) {
        return sendsWhere([&](const Dimmers& d) { return d == expected; });
    }

    ConsoleProcess console{console::makeConsoleShow()};
    std::unique_ptr<automation::J4Automation> automation;
    std::unique_ptr<AutomationPort> port;
    std::unique_ptr<PanelEngine> engine;
};

bool near(int value, int expected) {
    return value >= expected - 1 && value <= expected + 1;
}

TEST_F(PanelConsoleTest, AChaserCrossfadesThroughThreeCuesInOrder) {
    {
        auto panel = engine->lock();
        Chaser& c = panel.chaser(1);
        c.toggleFade();
        c.setCues({1, 2, 3});
        c.setSpeed(10);
        c.setMode(ChaserMode::Forward);
    }
    struct Row {
        int tick;
        const char* what;
        bool (*ok)(const Dimmers&);
    };
    const Row rows[] = {
        {6, "Cue 1 half in", [](const Dimmers& d) { return near(d[0], 127) && d[4] == 0; }},
        {11, "Cue 1 full",
         [](const Dimmers& d) { return d == Dimmers{255, 255, 255, 255, 0, 0, 0, 0}; }},
        {16, "Cue 1 to Cue 2 halfway",
         [](const Dimmers& d) { return near(d[0], 127) && near(d[4], 64); }},
        {21, "Cue 2 full",
         [](const Dimmers& d) { return d == Dimmers{0, 0, 0, 0, 128, 128, 128, 128}; }},
        {26, "Cue 2 to Cue 3 halfway",
         [](const Dimmers& d) { return near(d[0], 100) && d[4] >= 64; }},
        {31, "Cue 3 full", [](const Dimmers& d) { return d == Dimmers(8, 200); }},
        {41, "Cue 1 again",
         [](const Dimmers& d) { return d == Dimmers{255, 255, 255, 255, 0, 0, 0, 0}; }},
    };
    int tick = 0;
    Dimmers previous = dimmers();
    for (const Row& r : rows) {
        while (tick < r.tick) {
            engine->tick();
            ++tick;
            // Within a fade the outgoing Cue only falls and the incoming one only rises.
            if (tick > 11 && tick <= 21) {
                ASSERT_TRUE(sendsWhere([&](const Dimmers& d) {
                    return d[0] <= previous[0] && d[4] >= previous[4] && d != previous;
                })) << "tick "
                    << tick << ": " << text(dimmers());
                previous = dimmers();
            }
        }
        EXPECT_TRUE(sendsWhere(r.ok)) << r.what << ": " << text(dimmers());
        previous = dimmers();
    }
}

TEST_F(PanelConsoleTest, TheMetronomePlugInStepsABpmLockedChaser) {
    // The settings root of this test process: the engine lists the plug-in from it and
    // the metronome reads its tempo from it.
    platform::SettingsStore machine(platform::SettingsScope::Machine);
    platform::SettingsStore user(platform::SettingsScope::User);
    ASSERT_TRUE(machine.writeString(PANEL_SETTINGS_KEY, "PlugInInfo0", "Metronome"));
    ASSERT_TRUE(machine.writeString(PANEL_SETTINGS_KEY, "PlugInPath0", PANEL_METRONOME_PLUGIN));
    ASSERT_TRUE(user.writeNumber("Software\\Corvanta\\Quelvo\\Metronome", "BPM", 1500));
    {
        auto panel = engine->lock();
        panel.plugins().enumerate(machine);
        const PluginLoadResult loaded = panel.plugins().load(0, false, &user);
        ASSERT_TRUE(loaded.ok()) << loaded.message;
        Chaser& c = panel.chaser(2);
        c.setCues({3, 1, 2});
        c.toggleBpmLock();
        c.setMode(ChaserMode::Forward);
    }
    const Dimmers cue1{255, 255, 255, 255, 0, 0, 0, 0};
    const Dimmers cue2{0, 0, 0, 0, 128, 128, 128, 128};
    const Dimmers cue3(8, 200);
    const Dimmers order[] = {cue3, cue1, cue2, cue3, cue1};
    for (const Dimmers& expected : order) {
        // One beat at a time from the plug-in's thread (a bounded wait, no timing).
        PanelEngine::Woke woke = PanelEngine::Woke::TimedOut;
        for (int i = 0; i < 10 && woke != PanelEngine::Woke::Beat; ++i)
            woke = engine->serviceOnce(1000);
        ASSERT_EQ(woke, PanelEngine::Woke::Beat);
        EXPECT_TRUE(sends(expected)) << text(expected) << "got " << text(dimmers());
    }
    // Ticks without beats never step it.
    const Dimmers before = dimmers();
    for (int i = 0; i < 50; ++i) engine->tick();
    EXPECT_EQ(automation->waitExecuted(5s), automation::PostResult::Executed);
    console.stepAndSettle();
    EXPECT_EQ(dimmers(), before);
    engine->lock().plugins().unload();
}

}  // namespace
}  // namespace j4::panel
