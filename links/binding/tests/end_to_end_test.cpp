// The console's binding over the built driver library, running on the simulated
// interface stepped by hand through its control socket.

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdio>
#include <set>
#include <string>
#include <vector>

#include "common/prompt.h"
#include "common/string_table.h"
#include "driver/driver_settings.h"
#include "driver/sim/simulation_control.h"
#include "links/binding/driver_binding.h"
#include "platform/lock_file.h"
#include "platform/settings_store.h"
#include "testing/private_folders.h"

namespace j4::links {
namespace {

constexpr int SIGNAL_TIMEOUT_MS = 5000;

// Runs a shell command and returns everything it wrote to standard output; if popen fails the
// result is empty and the test's comparison fails.
std::string run(const std::string& command) {
    std::string out;
    if (FILE* p = ::popen(command.c_str(), "r")) {
        char buf[256];
        while (std::fgets(buf, sizeof buf, p)) out += buf;
        ::pclose(p);
    }
    return out;
}

class EndToEnd : public ::testing::Test {
  protected:
    void SetUp() override {
        j4::testing::usePrivateFolders();
        platform::SettingsStore machine(platform::SettingsScope::Machine);
        // The simulated interface with manual pacing is configured before load, so frames only
        // advance when the test sends a step command.
        machine.writeNumber(driver::SETTINGS_KEY, driver::SETTING_SIMULATION, 1);
        machine.writeString(driver::SETTINGS_KEY, driver::SETTING_SIMULATION_PACING, "Manual");
        int32_t version = 0;
        // The driver's version must match the header this test was built with.
        ASSERT_EQ(binding.load(prompt, version), BIND_HARDWARE);
        ASSERT_EQ(version, DMX_DLL_VERSION);
        ASSERT_EQ(binding.registerInput(input), 0);
        ASSERT_EQ(binding.registerFrameSemaphore(frames), 0);
    }
    // Unregistered in reverse order of SetUp before the binding shuts down.
    void TearDown() override {
        binding.unregisterFrameSemaphore();
        binding.unregisterInput();
        binding.shutdown();
    }

    std::string simulation(const std::string& command) {
        const auto reply = driver::sim::sendSimulationCommand(
            driver::sim::simulationSocketPath(platform::LockFile::runtimeFolder(), 0), command);
        // A missing reply becomes "no reply", so an equality check fails with readable text
        // instead of throwing.
        return reply.value_or("no reply");
    }
    void frames_(int n) {
        // Each step releases one frame, and the wait on the semaphore keeps the test in lockstep
        // with the driver.
        for (int i = 0; i < n; ++i) {
            ASSERT_EQ(simulation("step 1"), "ok");
            ASSERT_TRUE(frames.wait(SIGNAL_TIMEOUT_MS));
        }
    }
    common::ClockReading clock() {
        common::ClockReading r;
        // EXPECT rather than ASSERT, so a failed read still returns a default reading to the
        // caller.
        EXPECT_TRUE(binding.read(r));
        return r;
    }

    common::ScriptedPrompt prompt;
    DriverBinding binding{{J4_DRIVER_LIBRARY_PATH, false}};
    platform::Semaphore frames{0, 1000};
    platform::Event input;
};

TEST_F(EndToEnd, InternalModeFramesOutputAndInput) {
    EXPECT_EQ(binding.universeMask(), 0x000F);
    frames_(1);
    EXPECT_EQ(clock().state, common::ClockState::Stopped);

    ASSERT_TRUE(binding.setTime(0, -1));
    ASSERT_TRUE(binding.setState(common::ClockState::Playing));
    frames_(30);
    // Thirty steps after starting at 0 give 967 and one more gives 1000, so each step moves the
    // clock by about 33 ms.
    EXPECT_EQ(clock().time, 967);
    frames_(1);
    EXPECT_EQ(clock().time, 1000);
    EXPECT_EQ(clock().timecode, common::TimecodeStatus::Receiving);

    binding.setSendLength(2, 40);  // two blocks of universe 2 go out
    std::vector<uint8_t> frame(DMX_DLL_FRAME_BYTES);
    // Bytes 512 to 575 of the frame carry 1 to 64; the expected reply is "ok" followed by 01
    // through 40 in hex.
    for (int c = 0; c < 64; ++c) frame[512 + c] = static_cast<uint8_t>(c + 1);
    EXPECT_EQ(binding.sendFrame(1, DMX_DLL_FRAME_BYTES, frame.data()), 0);
    std::string expected = "ok";
    char hex[4];
    for (int c = 0; c < 64; ++c) {
        // Four bytes hold a space, two hex digits and the terminator.
        std::snprintf(hex, sizeof hex, " %02x", c + 1);
        expected += hex;
    }
    EXPECT_EQ(simulation("transmitted 2"), expected);

    uint32_t masks[2];
    uint8_t levels[48];
    // The result is thrown away so that the next call reports only the simulated change.
    binding.getChannels(masks, levels);  // the first call reports everything
    EXPECT_EQ(simulation("input 2 10 20"), "ok");
    ASSERT_TRUE(input.wait(SIGNAL_TIMEOUT_MS));
    ASSERT_EQ(binding.getChannels(masks, levels), 0);
    // After "input 2 10 20", only bits 1 and 2 of the first mask word are set, and the levels at
    // those indices are 10 and 20.
    EXPECT_EQ(masks[0], 0b110u);
    EXPECT_EQ(masks[1], 0u);
    EXPECT_EQ(levels[1], 10);
    EXPECT_EQ(levels[2], 20);
}

TEST_F(EndToEnd, TimecodeModeWithOffsetAndTheLostTimecodeSwitch) {
    ASSERT_TRUE(binding.setMode(common::ClockMode::Timecode));
    ASSERT_TRUE(binding.setTimecodeOffset(2000));
    ASSERT_TRUE(binding.setState(common::ClockState::Playing));
    EXPECT_EQ(simulation("timecode 25 00:10:00:00 offset"), "ok");
    frames_(1);
    // Ten minutes (600000 ms) plus the 2000 ms offset gives 602000.
    EXPECT_EQ(clock().time, 602'000);
    EXPECT_EQ(clock().timecode, common::TimecodeStatus::Receiving);

    struct Rate {
        const char* command;
        int32_t time;
    };
    // The later commands leave out "offset" and their times carry no extra 2000 ms: 1 h plus 12 of
    // 24 frames is 3600500; 1 min plus 2 frames at 29.97 drop-frame rounds to 60067; 1 s plus 15
    // of 30 frames is 1500.
    for (const Rate r :
         {Rate{"timecode 24 01:00:00:12", 3'600'500}, Rate{"timecode 29.97df 00:01:00:02", 60'067},
          Rate{"timecode 30 00:00:01:15", 1'500}}) {
        EXPECT_EQ(simulation(r.command), "ok");
        frames_(1);
        EXPECT_EQ(clock().time, r.time) << r.command;
    }

    // Switch off: four frames free-running, then the clock holds.
    EXPECT_EQ(simulation("notimecode"), "ok");
    frames_(4);
    const int32_t held = clock().time;
    // The clock moved beyond the last timecode value of 1500 during the free-running frames.
    EXPECT_GT(held, 1'500);
    frames_(2);
    EXPECT_EQ(clock().time, held);
    EXPECT_EQ(clock().timecode, common::TimecodeStatus::None);

    // Switch on: after the loss the clock runs on by itself.
    ASSERT_TRUE(binding.setLostTimecodeSwitch(true));
    EXPECT_EQ(binding.lostTimecodeSwitch(), true);
    EXPECT_EQ(simulation("timecode 30 00:00:05:00"), "ok");
    frames_(1);
    EXPECT_EQ(clock().time, 5'000);
    EXPECT_EQ(simulation("notimecode"), "ok");
    frames_(5);
    EXPECT_EQ(clock().timecode, common::TimecodeStatus::LostFreeRunning);
    const int32_t running = clock().time;
    frames_(1);
    // With the switch on, the clock keeps advancing after the loss instead of holding.
    EXPECT_GT(clock().time, running);
}

TEST_F(EndToEnd, ASecondProcessFindsTheSlotInUse) {
    const std::string probe =
        std::string(J4_DRIVER_PROBE_PATH) + " " + J4_DRIVER_LIBRARY_PATH + " 0";
    // While this binding holds slot 0 the probe's first field is -2; after shutdown it is 0, and
    // the second field stays the same.
    EXPECT_EQ(run(probe), "-2 0x30000\n");
    binding.unregisterFrameSemaphore();
    binding.unregisterInput();
    binding.shutdown();
    EXPECT_EQ(run(probe), "0 0x30000\n");
}

TEST_F(EndToEnd, UnpluggingMidRunShowsMessage540OnceAndShutsDownCleanly) {
    frames_(2);
    std::vector<uint8_t> frame(DMX_DLL_FRAME_BYTES);
    EXPECT_EQ(binding.sendFrame(1, DMX_DLL_FRAME_BYTES, frame.data()), 0);
    EXPECT_EQ(simulation("unplug"), "ok");
    // Unplugging still releases one more frame, which the test consumes before sending.
    ASSERT_TRUE(frames.wait(SIGNAL_TIMEOUT_MS));  // the driver's last release
    // The engine's tick for it hands over a frame and learns of the loss.
    EXPECT_EQ(binding.sendFrame(1, DMX_DLL_FRAME_BYTES, frame.data()), -1);
    // The loss alone raises no prompt; a prompt comes only when reportLostCommunication is called.
    EXPECT_TRUE(prompt.asked().empty());
    binding.reportLostCommunication(prompt);
    binding.reportLostCommunication(prompt);
    // Two reports produce a single MSG_HARDWARE_LOST prompt.
    EXPECT_EQ(prompt.askedTextIds(), (std::vector<int>{common::MSG_HARDWARE_LOST}));
}

TEST(DriverLibrary, RealTimeSimulationPacesTheConsole) {
    j4::testing::usePrivateFolders();
    platform::SettingsStore machine(platform::SettingsScope::Machine);
    machine.writeNumber(driver::SETTINGS_KEY, driver::SETTING_SIMULATION, 1);
    machine.writeString(driver::SETTINGS_KEY, driver::SETTING_SIMULATION_PACING, "RealTime");
    common::ScriptedPrompt prompt;
    DriverBinding binding({J4_DRIVER_LIBRARY_PATH, false});
    int32_t version = 0;
    ASSERT_EQ(binding.load(prompt, version), BIND_HARDWARE);
    platform::Semaphore frames(0, 1000);
    ASSERT_EQ(binding.registerFrameSemaphore(frames), 0);
    // No step commands are sent, so three releases within the timeout show that the driver paces
    // frames by itself.
    for (int i = 0; i < 3; ++i) ASSERT_TRUE(frames.wait(SIGNAL_TIMEOUT_MS));
    binding.unregisterFrameSemaphore();
    binding.shutdown();
}

// A console whose interface failed to start goes on without hardware, the library still
// loaded; a console started next in another process must get the interface, not be told
// that it is in use.
TEST(DriverLibrary, AFailedStartLeavesTheSlotToTheNextConsole) {
    const std::string noImages = j4::testing::usePrivateFolders() + "/no-firmware";
    ::mkdir(noImages.c_str(), 0700);
    platform::SettingsStore machine(platform::SettingsScope::Machine);
    machine.writeNumber(driver::SETTINGS_KEY, driver::SETTING_SIMULATION, 1);
    machine.writeString(driver::SETTINGS_KEY, driver::SETTING_SIMULATION_PACING, "Manual");
    machine.writeString(driver::SETTINGS_KEY, driver::SETTING_FIRMWARE_FOLDER, noImages);
    struct Restore {
        platform::SettingsStore& machine;
        // The destructor removes the folder setting even if an ASSERT returns early, so later
        // tests see the default.
        ~Restore() { machine.deleteValue(driver::SETTINGS_KEY, driver::SETTING_FIRMWARE_FOLDER); }
    } restore{machine};

    common::ScriptedPrompt prompt;
    // The answer dismisses the prompt that load raises when the start fails.
    prompt.queueAnswer(common::PromptAnswer::Ok);
    DriverBinding failed({J4_DRIVER_LIBRARY_PATH, false});
    int32_t version = 0;
    ASSERT_EQ(failed.load(prompt, version), BIND_NO_HARDWARE);

    // The next console finds the firmware images where they belong.
    machine.deleteValue(driver::SETTINGS_KEY, driver::SETTING_FIRMWARE_FOLDER);
    const std::string probe =
        std::string(J4_DRIVER_PROBE_PATH) + " " + J4_DRIVER_LIBRARY_PATH + " 0";
    // The failed binding is still loaded when the probe runs, yet the probe gets slot 0 with
    // result 0.
    EXPECT_EQ(run(probe), "0 0x30000\n");
    failed.shutdown();
}

TEST(DriverLibrary, ExportsTheDmxDllFunctionsOnly) {
    const std::string out = run(std::string("nm -D --defined-only ") + J4_DRIVER_LIBRARY_PATH);
    std::set<std::string> names;
    size_t start = 0;
    while (start < out.size()) {
        const size_t end = out.find('\n', start);
        // The symbol name is the last space-separated field of each nm line.
        const std::string line = out.substr(start, end - start);
        const auto space = line.rfind(' ');
        if (space != std::string::npos) names.insert(line.substr(space + 1));
        // A final line without a newline ends the loop instead of searching again.
        start = end == std::string::npos ? out.size() : end + 1;
    }
    // Exactly 26 defined dynamic symbols are expected, and every one must start with DMXDll.
    EXPECT_EQ(names.size(), 26u);
    for (const auto& n : names) EXPECT_TRUE(n.starts_with("DMXDll")) << n;
}

}  // namespace
}  // namespace j4::links
