// The panel's window beside the real console (CorvantaJ4 --headless on the simulated
// interface, steered through the automation library, its frames stepped by hand), on
// the shipped default skin: the user clicks a Sequence's button, its chaser starts, and
// the console's output frames follow the chaser's Cues; a click on the chaser's Stop
// toggle holds it.
//
// The show (console/tests/console_show.h): Cue 1 dimmers 1-4 at 255, Cue 2 dimmers 5-8
// at 128, Cue 3 all eight at 200.

#include <gtest/gtest.h>

#include <QTest>
#include <chrono>
#include <sstream>

#include "automation/j4_automation.h"
#include "console/tests/console_process.h"
#include "console/tests/console_show.h"
#include "panel/engine/automation_port.h"
#include "panel/engine/panel_engine.h"
#include "panel/face/panel_window.h"
#include "panel/face/tests/recording_services.h"
#include "panel/skin/skin_reader.h"
#include "ui/framework/tests/test_application.h"

namespace j4::panel::app {
namespace {

using Dimmers = std::vector<int>;
using namespace std::chrono_literals;

const auto* const app = ui::testing::addApplicationEnvironment();

std::string text(const Dimmers& d) {
    std::ostringstream s;
    for (int v : d) s << v << ' ';
    return s.str();
}

QPoint centre(const skin::SkinImage& element) {
    return element.shape.boundingRect().center();
}

TEST(PanelPlaysConsoleTest, AClickedSequenceStartsAChaserAndTheConsoleFollows) {
    console::testing::ConsoleProcess console{console::makeConsoleShow()};
    ASSERT_TRUE(console.start());
    ASSERT_TRUE(console.waitConnected()) << console.errors();
    automation::J4Automation automation(console.blockName());
    AutomationPort port(automation);
    PanelEngine engine(port);
    const auto dimmers = [&] {
        const std::vector<uint8_t> all = console.transmitted();
        return all.size() >= 8 ? Dimmers(all.begin(), all.begin() + 8) : Dimmers{};
    };
    const auto sends = [&](const Dimmers& expected) {
        EXPECT_EQ(automation.waitExecuted(5s), automation::PostResult::Executed);
        return console.stepUntil([&] { return dimmers() == expected; });
    };
    // Event List 1 holds Cue 1 on its X fader; the panel's chasers start from dark.
    ASSERT_EQ(j4auto_post(console.client(), 4, 0, 0, nullptr), J4AUTO_OK);
    ASSERT_TRUE(sends(Dimmers(8, 0)));

    // Sequence 2 of page 1, as the show's panel data brings it: Cues 1, 2, 3 forward on
    // chaser 2, ten ticks a step, at full.
    {
        auto a = engine.lock();
        Sequence& s = *a.sequences().at(0, 0, 1);
        s.used = true;
        s.name = "Three looks";
        s.cues = {1, 2, 3};
        s.speed = 10;
        s.level = 8192;
        s.mode = ChaserMode::Forward;
        s.chaser = 1;
        s.saved = SavedValues{.cues = true, .level = true, .speed = true, .mode = true,
                              .chaser = true};
    }
    skin::LoadedSkin graphite = skin::loadSkin(std::string(J4_SKIN_DIR) + "/Graphite.qsk");
    ASSERT_TRUE(graphite.ok()) << graphite.error;
    face::testing::RecordingServices services;
    face::PanelWindow window(engine, services, *graphite.skin, {.startTimers = false});

    QTest::mouseClick(&window, Qt::LeftButton, Qt::NoModifier,
                      graphite.skin->sequences.slot[1].button.center());
    QCoreApplication::processEvents();  // the posted digit key selects chaser 2
    EXPECT_EQ(window.activeChaser(), 1);

    const Dimmers cue1{255, 255, 255, 255, 0, 0, 0, 0};
    const Dimmers cue2{0, 0, 0, 0, 128, 128, 128, 128};
    const Dimmers cue3(8, 200);
    EXPECT_TRUE(sends(cue1)) << text(dimmers());
    for (const Dimmers& next : {cue2, cue3, cue1}) {
        for (int t = 0; t < 10; ++t) engine.tick();
        window.refreshTick();
        EXPECT_TRUE(sends(next)) << text(dimmers());
    }

    // Stop on chaser 2's panel (its Active set now): ticks no longer step it.
    QTest::mouseClick(&window, Qt::LeftButton, Qt::NoModifier,
                      centre(graphite.skin->chasers[1].active.stop.unselected.idle));
    EXPECT_EQ(engine.lock().chaser(1).mode(), ChaserMode::Stop);
    for (int t = 0; t < 30; ++t) engine.tick();
    EXPECT_EQ(automation.waitExecuted(5s), automation::PostResult::Executed);
    console.stepAndSettle();
    EXPECT_EQ(dimmers(), cue1);

    engine.shutdown();
    EXPECT_EQ(console.stop(), 0) << console.errors();
}

}  // namespace
}  // namespace j4::panel::app
