// The console's frame path allocates nothing: software clock, engine tick, clock
// publication to the automation library, Event Lists and Mixer, the driver binding's
// frame hand-over, with a show playing.

#include <gtest/gtest.h>
#include <sys/mman.h>
#include <unistd.h>

#include <chrono>
#include <thread>

#include "common/settings_names.h"
#include "console/console_app.h"
#include "console/tests/console_show.h"
#include "testing/allocation_counter.h"
#include "testing/private_folders.h"

namespace j4::console {
namespace {

TEST(ConsoleFramePath, AllocatesNothingWhilePlaying) {
    // Everything the test writes, settings and show alike, goes under this private root.
    const std::string root = j4::testing::usePrivateFolders();
    // The pid keeps the shared memory block's name apart from other test processes; the block is
    // unlinked at the end because it stays in the system until removed.
    const std::string block = "/j4auto-console-alloc-" + std::to_string(::getpid());
    ::setenv("J4_AUTOMATION_BLOCK", block.c_str(), 1);
    platform::SettingsStore machine(platform::SettingsScope::Machine, root + "/settings");
    machine.writeString(common::SETTINGS_KEY, common::SETTING_TEMPLATE_PATH,
                        J4_TEMPLATE_LIBRARY_DIR);
    machine.writeString(common::SETTINGS_KEY, common::SETTING_EFFECT_PATH, J4_EFFECT_LIBRARY_DIR);
    ASSERT_TRUE(writeConsoleShow(root + "/show.j4", makeConsoleShow(), nullptr));

    common::ScriptedPrompt prompt;
    prompt.queueAnswer(common::PromptAnswer::Ok);
    LibraryAutomationPort port;
    ConsoleOptions options;
    options.prompt = &prompt;
    options.automation = &port;
    options.settingsRoot = root + "/settings";
    // A library that cannot be loaded makes the console fall back to the software clock, and the
    // queued Ok answers the question it asks before doing so.
    options.driver.library = "/nonexistent/libCorvantaJ4Drv.so";
    options.driver.manualSoftwareClock = true;
    ConsoleApp app(options);
    ASSERT_TRUE(app.start(root + "/show.j4"));
    ASSERT_TRUE(app.engine().eventLists().play(1500));  // through the 2 s cross-fade

    // Polls up to 10,000 times, 1 ms apart (about 10 s), until the engine has counted n ticks, and
    // returns whether it did.
    const auto ticked = [&](int64_t n) {
        for (int i = 0; i < 10'000 && app.ticks() < n; ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        return app.ticks() >= n;
    };
    for (int i = 0; i < 5; ++i) app.binding().softwareClock().tick();  // first-use work
    ASSERT_TRUE(ticked(5));
    long allocations = 0;
    {
        // Only allocations made while this counter is alive are counted; its count is read before
        // the closing brace ends it.
        j4::testing::CountAllocations count;
        for (int i = 0; i < 90; ++i) {
            app.binding().softwareClock().tick();
            // Waiting for tick 6 + i after each tick (6 at first, 95 at the end) makes every frame
            // finish inside the counted window; the result is checked once after the loop.
            ticked(6 + i);
        }
        allocations = count.count();
    }
    EXPECT_TRUE(ticked(95));
    EXPECT_EQ(allocations, 0);
    common::ClockReading r;
    ASSERT_TRUE(app.binding().read(r));
    // Play began at 1500 ms, so the clock must have moved on more than 3 s.
    EXPECT_GT(r.time, 4500);  // the frames went through two cross-fades
    app.shutdown();
    ::shm_unlink(block.c_str());
}

}  // namespace
}  // namespace j4::console
