/*
 * Drives a ConsoleApp inside the test process with a scripted prompt, a fake automation library
 * and a Recorder observer, and checks start-up, network outputs that cannot start, refused
 * start-ups, shutdown order under load, command confirmation, and opening and saving shows. The
 * fixture's SetUp writes the template and effect library paths into the machine settings and
 * forgets the last open file. options() points every ConsoleOptions at the fixture's own prompt,
 * automation and recorder, so each test queues the answer to the console's first question before
 * calling start. Tests that need a show write one with showFile.
 */
#include "console/console_app.h"
#include "console/tests/fake_automation.h"
#include "testing/eventually.h"

#include <gtest/gtest.h>

#include <sstream>

#include <atomic>
#include <chrono>
#include <cstring>
#include <deque>
#include <mutex>
#include <thread>
#include <vector>

#include "common/settings_names.h"
#include "console/tests/console_show.h"
#include "testing/private_folders.h"

namespace j4::console {
namespace {

using common::PromptAnswer;
using testing::FakeAutomation;

// Records what the console does, in one sequence.
class Recorder final : public ConsoleObserver {
  public:
    // The bool is ignored; the tick takes the next number from the sequence that step also draws
    // from, so ticks and shutdown steps can be ordered against each other.
    void tick(bool) override { lastTick.store(++sequence); }
    void command(const J4AutoCommand&, CommandOutcome outcome) override {
        // Only commands the console reports as Done count here; everyCommand counts every outcome.
        if (outcome == CommandOutcome::Done) commands.fetch_add(1);
        everyCommand.fetch_add(1);
    }
    void step(ShutdownStep step) override { steps.push_back({step, ++sequence}); }

    // One counter shared by tick and step, so each event gets a distinct, increasing stamp.
    std::atomic<int64_t> sequence{0};
    std::atomic<int64_t> lastTick{0};
    std::atomic<int> commands{0};
    std::atomic<int> everyCommand{0};  // whatever became of it
    // Each shutdown step paired with its sequence stamp, in the order the steps were reported.
    std::vector<std::pair<ShutdownStep, int64_t>> steps;
};

class ConsoleAppTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // Settings live under the private folder; the same path serves as the machine and the user
        // settings root.
        root = j4::testing::usePrivateFolders() + "/settings";
        platform::SettingsStore machine(platform::SettingsScope::Machine, root);
        machine.writeString(common::SETTINGS_KEY, common::SETTING_TEMPLATE_PATH,
                            J4_TEMPLATE_LIBRARY_DIR);
        machine.writeString(common::SETTINGS_KEY, common::SETTING_EFFECT_PATH,
                            J4_EFFECT_LIBRARY_DIR);
        // Dropping the last open file keeps start("") from reopening a show left behind by an
        // earlier test.
        platform::SettingsStore(platform::SettingsScope::User, root)
            .deleteValue(common::SETTINGS_KEY, common::SETTING_LAST_OPEN_FILE);
    }

    ConsoleOptions options() {
        ConsoleOptions o;
        o.prompt = &prompt;
        o.automation = &automation;
        o.observer = &recorder;
        o.settingsRoot = root;
        o.driver.library = "/nonexistent/libCorvantaJ4Drv.so";  // no hardware
        // With a manual software clock the engine advances only when a test calls tick().
        o.driver.manualSoftwareClock = true;
        return o;
    }
    // Writes the standard console show under the private folder; a write failure fails the test
    // and prints its error.
    std::string showFile(const std::string& name) {
        const std::string path = j4::testing::usePrivateFolders() + "/" + name;
        std::string error;
        EXPECT_TRUE(writeConsoleShow(path, makeConsoleShow(), &error)) << error;
        return path;
    }

    std::string root;
    common::ScriptedPrompt prompt;
    FakeAutomation automation;
    Recorder recorder;
};

TEST_F(ConsoleAppTest, RunsOnTheSoftwareClockOnceTheUserAgrees) {
    prompt.queueAnswer(PromptAnswer::Ok);
    ConsoleApp app(options());
    ASSERT_TRUE(app.start(""));
    EXPECT_EQ(prompt.askedTextIds(), std::vector<int>{common::MSG_CONTINUE_WITHOUT_HARDWARE});
    EXPECT_TRUE(app.noHardware());
    EXPECT_TRUE(automation.registered());
    EXPECT_EQ(app.engine().mixer().grandMaster(), common::FULL_LEVEL);
    EXPECT_EQ(app.ticks(), 0);  // the frame source paces the engine, nothing else

    // Ticks are handled on the engine thread, so the count is polled rather than read at once.
    for (int i = 0; i < 3; ++i) app.binding().softwareClock().tick();
    ASSERT_TRUE(j4::testing::eventually([&] { return app.ticks() == 3; }));
    EXPECT_EQ(automation.published.load(), 3);  // every tick publishes the clock

    app.shutdown();
    // Shutdown withdraws the console's registration with the automation library.
    EXPECT_FALSE(automation.registered());
}

// An output that cannot start (its interface address is not one of this machine's)
// stays stopped and says why on the log; nothing is sent, so no network is needed.
TEST_F(ConsoleAppTest, ANetworkOutputThatCannotStartStaysStopped) {
    prompt.queueAnswer(PromptAnswer::Ok);
    std::ostringstream log;
    ConsoleOptions o = options();
    o.log = &log;
    o.network.interfaceAddress = "192.0.2.1";  // a documentation address, never local
    ConsoleApp app(o);
    ASSERT_TRUE(app.start(""));
    for (NetworkOutput which :
         {NetworkOutput::ArtNet, NetworkOutput::VjLink, NetworkOutput::Visualizer,
          NetworkOutput::Sacn, NetworkOutput::Ola}) {
        // toggleNetworkOutput returns whether the output is running afterwards, so false means the
        // start failed.
        EXPECT_FALSE(app.toggleNetworkOutput(which));
        EXPECT_FALSE(app.networkOutputStarted(which));
    }
    // Only three of the five outputs are expected to leave this line on the log.
    for (const char* name : {"Art-Net output", "sACN output", "OLA output"})
        EXPECT_NE(log.str().find(std::string("the ") + name + " did not start"), std::string::npos)
            << log.str();
    app.shutdown();
}

TEST_F(ConsoleAppTest, StartUpFailures) {
    // Each row names one start-up failure: the answer to the first question, a setting removed or
    // pointed at a missing folder, the fake library's register result, and the prompt ids expected
    // in order.
    struct Row {
        const char* what;
        PromptAnswer answer;
        const char* setting;  // removed from the machine settings
        const char* folder;   // or pointed at a missing folder
        int registerResult;
        std::vector<int> messages;
    };
    const Row rows[] = {
        {"declined to go on without hardware", PromptAnswer::Cancel, nullptr, nullptr, 0, {506}},
        {"no show::Template path",
         PromptAnswer::Ok,
         common::SETTING_TEMPLATE_PATH,
         nullptr,
         0,
         {506, 513}},
        {"Template folder missing",
         PromptAnswer::Ok,
         nullptr,
         common::SETTING_TEMPLATE_PATH,
         0,
         {506, 514}},
        {"no effect path", PromptAnswer::Ok, common::SETTING_EFFECT_PATH, nullptr, 0, {506, 526}},
        {"effect folder missing",
         PromptAnswer::Ok,
         nullptr,
         common::SETTING_EFFECT_PATH,
         0,
         {506, 527}},
        {"another console is registered", PromptAnswer::Ok, nullptr, nullptr, J4AUTO_IN_USE, {506}},
    };
    for (const Row& r : rows) {
        // Calling SetUp again restores the settings the previous row removed or redirected.
        SetUp();
        platform::SettingsStore machine(platform::SettingsScope::Machine, root);
        if (r.setting) machine.deleteValue(common::SETTINGS_KEY, r.setting);
        // root + "/missing" is never created, so the setting names a folder that does not exist.
        if (r.folder) machine.writeString(common::SETTINGS_KEY, r.folder, root + "/missing");
        common::ScriptedPrompt rowPrompt;
        rowPrompt.queueAnswer(r.answer);
        FakeAutomation rowAutomation;
        // A non-zero result such as J4AUTO_IN_USE makes registration fail; the expected messages
        // show that this adds no further question.
        rowAutomation.registerResult = r.registerResult;
        ConsoleOptions o = options();
        o.prompt = &rowPrompt;
        o.automation = &rowAutomation;
        // These rows run without an observer, so the console must start and stop without one.
        o.observer = nullptr;
        ConsoleApp app(o);
        EXPECT_FALSE(app.start("")) << r.what;
        EXPECT_EQ(rowPrompt.askedTextIds(), r.messages) << r.what;
        app.shutdown();
        // A refused start must leave the engine untouched, even after shutdown.
        EXPECT_EQ(app.ticks(), 0) << r.what;
    }
}

TEST_F(ConsoleAppTest, ShutdownUnderLoadStopsInOrderAndNoTickFollowsTheDriverRelease) {
    prompt.queueAnswer(PromptAnswer::Ok);
    ConsoleApp app(options());
    ASSERT_TRUE(app.start(showFile("load.j4")));
    std::atomic<bool> busy{true};
    // Frames and commands keep coming while the console shuts down.
    std::thread frames([&] {
        while (busy.load()) app.binding().softwareClock().tick();
    });
    std::thread poster([&] {
        // i % 24 keeps the submaster index in 0 to 23 and i % 8193 keeps the level in 0 to 8192,
        // so the posts stay in range while the loop runs.
        for (int32_t i = 0; busy.load(); ++i) automation.post(1, i % 24, i % 8193);
    });
    // Shutdown starts only once both frames and commands are well under way.
    ASSERT_TRUE(j4::testing::eventually(
        [&] { return app.ticks() > 100 && recorder.commands.load() > 100; }));

    app.shutdown();
    const int64_t ticksAtEnd = app.ticks();
    // A hundred frames after shutdown must not reach the engine; the tick count is compared below.
    for (int i = 0; i < 100; ++i) app.binding().softwareClock().tick();
    // Both threads are stopped and joined before recorder.steps is read, so nothing writes to it
    // during the checks.
    busy = false;
    frames.join();
    poster.join();

    const std::vector<ShutdownStep> order = {
        ShutdownStep::NetworkOutputsStopped, ShutdownStep::FrameSourceUnregistered,
        ShutdownStep::InputUnregistered,     ShutdownStep::AutomationThreadStopped,
        ShutdownStep::InputThreadStopped,    ShutdownStep::EngineThreadStopped,
        ShutdownStep::DriverReleased,        ShutdownStep::AutomationUnregistered,
        ShutdownStep::ScratchFolderRemoved};
    // Exactly these nine steps, each once, in this order.
    ASSERT_EQ(recorder.steps.size(), order.size());
    int64_t driverReleased = 0;
    for (size_t i = 0; i < order.size(); ++i) {
        EXPECT_EQ(recorder.steps[i].first, order[i]) << i;
        if (order[i] == ShutdownStep::DriverReleased) driverReleased = recorder.steps[i].second;
    }
    // Every tick stamp must come before the DriverReleased stamp: if the driver was released at
    // stamp 5000, the last tick may be stamped 4999 at most.
    EXPECT_LT(recorder.lastTick.load(), driverReleased);
    EXPECT_EQ(app.ticks(), ticksAtEnd);
}

// Clients waiting for a command go on when the console confirms it: once per command,
// after acting on it, and for commands refused as malformed too.
TEST_F(ConsoleAppTest, EveryCommandTakenIsConfirmedAfterItWasActedOn) {
    prompt.queueAnswer(PromptAnswer::Ok);
    ConsoleApp app(options());
    ASSERT_TRUE(app.start(""));
    // The fake reads this counter when it confirms, which shows whether the console had already
    // acted on the command.
    automation.observed = &recorder.everyCommand;
    automation.post(3, 4096);              // grand master: done
    automation.post(1, 24, 0);             // submaster 25: refused by the console
    automation.post(99, 0, 0, "", false);  // discarded by the library
    automation.post(3, 2048);
    ASSERT_TRUE(j4::testing::eventually([&] { return automation.confirmedAfter().size() == 4; }));
    // The i-th confirmation saw i commands already handled, for the refused and the discarded ones
    // too.
    EXPECT_EQ(automation.confirmedAfter(), (std::vector<int>{1, 2, 3, 4}));
    // Only the two grand master posts end as Done.
    EXPECT_EQ(recorder.commands.load(), 2);
    // The later grand master value wins.
    EXPECT_EQ(app.engine().mixer().grandMaster(), 2048);
    app.shutdown();
}

TEST_F(ConsoleAppTest, ShowsOpenAtStartFromAutomationAndFromTheLastOpenFile) {
    const std::string first = showFile("first.j4");
    const std::string second = showFile("second.j4");
    {
        prompt.queueAnswer(PromptAnswer::Ok);
        ConsoleApp app(options());
        ASSERT_TRUE(app.start(first));
        EXPECT_EQ(app.document().path(), first);
        EXPECT_EQ(app.cues().count(), 3);
        EXPECT_EQ(app.devices().count(), CONSOLE_SHOW_DIMMERS);

        // A Load is taken by the automation thread and opened by the main thread.
        automation.post(14, 0, 0, second);
        // Waits up to 10 s for the automation thread to wake the main thread; serviceMainThread
        // then opens the file on the test's own thread.
        ASSERT_TRUE(app.mainWakeUp().wait(10'000));
        app.serviceMainThread();
        EXPECT_EQ(app.document().path(), second);

        // A file that is not a show: message 503, an empty show.
        automation.post(14, 0, 0, root + "/nothing.j4");
        ASSERT_TRUE(app.mainWakeUp().wait(10'000));
        app.serviceMainThread();
        EXPECT_EQ(prompt.askedTextIds(), (std::vector<int>{common::MSG_CONTINUE_WITHOUT_HARDWARE,
                                                           common::MSG_SHOW_OPEN_FAILED}));
        // A failed open leaves an empty show with no path rather than the previous one.
        EXPECT_EQ(app.cues().count(), 0);
        EXPECT_EQ(app.document().path(), "");

        // Reopening second makes it the last open file when this app is destroyed at the closing
        // brace.
        ASSERT_TRUE(app.openShow(second));
    }
    // Without a show on the command line the last open show comes back.
    common::ScriptedPrompt again;
    again.queueAnswer(PromptAnswer::Ok);
    ConsoleOptions o = options();
    o.prompt = &again;
    ConsoleApp app(o);
    ASSERT_TRUE(app.start(""));
    EXPECT_EQ(app.document().path(), second);
}

TEST_F(ConsoleAppTest, AChangedShowIsSavedBeforeAnotherOpensWhenTheUserSaysYes) {
    const std::string first = showFile("edited.j4");
    const std::string second = showFile("other.j4");
    prompt.queueAnswer(PromptAnswer::Ok);
    ConsoleApp app(options());
    ASSERT_TRUE(app.start(first));
    // Assigns cue 2 to submaster 1 and marks the document changed, so opening another show asks to
    // save.
    ASSERT_TRUE(app.engine().live().assignSubmasterCue(1, 2));
    app.document().markChanged();

    prompt.queueAnswer(PromptAnswer::Cancel);  // 505: keep the show
    // Cancel refuses the open and keeps the current show and its path.
    EXPECT_FALSE(app.openShow(second));
    EXPECT_EQ(app.document().path(), first);

    prompt.queueAnswer(PromptAnswer::Yes);
    // Yes saves the edited show first and then opens the other one.
    EXPECT_TRUE(app.openShow(second));
    EXPECT_EQ(app.document().path(), second);
    ASSERT_TRUE(app.openShow(first));                      // unchanged: no question
    EXPECT_EQ(app.engine().mixer().layerCueNumber(0), 2);  // the edit was saved
    // The save question comes twice, once for Cancel and once for Yes; reopening the unchanged
    // show asks nothing.
    EXPECT_EQ(prompt.askedTextIds(),
              (std::vector<int>{common::MSG_CONTINUE_WITHOUT_HARDWARE, common::MSG_SAVE_CHANGES,
                                common::MSG_SAVE_CHANGES}));
}

}  // namespace
}  // namespace j4::console
