/*
 * Exercises the simulated device's text commands in three ways. It sends them over a control
 * socket served by SimulationControl while a driver runs. It runs every entry of the command table
 * directly through executeSimulationCommand. It also drives a T6 device through the driver's mode
 * and state calls. Malformed or unknown commands must answer with an error prefix and leave the
 * device as it was.
 */
#include <gtest/gtest.h>

#include "driver/sim/simulation_control.h"
#include "driver/tests/driver_fixture.h"

namespace j4::driver::testing {
namespace {

TEST_F(DriverFixture, ControlSocketDrivesTheInterfaceAndRefusesBadCommands) {
    auto device = bus.addDevice(Model::J4, 0);
    auto d = makeDriver();
    start(*d);
    const std::string path =
        sim::simulationSocketPath(j4::testing::usePrivateFolders() + "/run", 0);
    sim::SimulationControl control;
    ASSERT_TRUE(control.start(path, device));

    // Each entry breaks one rule: missing, extra or out-of-range numbers, malformed timecode
    // fields, arguments given to a verb that takes none, or a verb not in the table at all.
    for (const char* bad :
         {"", "step", "step 0", "step -1", "step 100001", "step 1x", "input 0 1", "input 513 1",
          "input 1 256", "input 1", "timecode 26 00:00:00:00", "timecode 25 00:00:00:25",
          "timecode 30 24:00:00:00", "timecode 30 00:00:00", "stall 2", "transmitted 5",
          "unplug now", "reboot"}) {
        EXPECT_EQ(sim::sendSimulationCommand(path, bad)->rfind("error", 0), 0u) << bad;
    }
    EXPECT_TRUE(device->plugged());

    EXPECT_EQ(sim::sendSimulationCommand(path, "step 1"), "ok");
    // Waits until the stepped frame reaches the fixture before unplugging, so the step's "ok" is
    // shown to have taken effect.
    ASSERT_TRUE(frames.wait(SIGNAL_TIMEOUT_MS));
    EXPECT_EQ(sim::sendSimulationCommand(path, "unplug"), "ok");
    EXPECT_FALSE(device->plugged());
    control.stop();
    // Once the control is stopped the socket no longer answers, so the send yields no reply at
    // all.
    EXPECT_FALSE(sim::sendSimulationCommand(path, "step 1"));
}

// The list the usage prints and the commands the interface takes are one: each
// listed example is taken, and a listed verb with wrong arguments answers its syntax.
TEST(SimulationCommands, EveryListedCommandIsTakenAsDocumented) {
    for (const auto& c : sim::simulationCommands()) {
        SCOPED_TRACE(c.verb);
        sim::SimulatedBus bus;
        auto device = bus.addDevice(Model::J4, 0);
        // Each command gets a fresh bus and device, so one command's effect, such as an unplug,
        // cannot spoil the next example.
        EXPECT_EQ(sim::executeSimulationCommand(*device, c.example).rfind("ok", 0), 0u)
            << c.example;
        const std::string example = c.example;
        EXPECT_TRUE(example == c.verb || example.starts_with(std::string(c.verb) + " "));
        EXPECT_EQ(sim::executeSimulationCommand(*device, std::string(c.verb) + " a b c d e"),
                  std::string("error: usage: ") + c.syntax);
        EXPECT_EQ(sim::findSimulationCommand(c.verb), &c);
    }
    EXPECT_EQ(sim::findSimulationCommand("reboot"), nullptr);
}

TEST_F(DriverFixture, ModeChangeWhilePlayingRestartsTheTimecodeClock) {
    auto device = bus.addDevice(Model::T6, 0);
    auto d = makeDriver();
    start(*d);
    EXPECT_EQ(device->runningFirmware(), 103);
    // With the clock set playing, switching to mode 1 is expected to restart the reported time at
    // 0 and keep the playing state. The last transport sent to the device should ask for timecode
    // reading and running.
    d->setTime(9000, -1);
    d->setState(1);
    d->setMode(1);
    int32_t t, mode, state, status;
    d->getTime(&t, &mode, &state, &status);
    EXPECT_EQ(t, 0);
    EXPECT_EQ(state, 1);
    const auto transport = device->lastTransport();
    ASSERT_TRUE(transport);
    EXPECT_EQ((*transport)[1], 2);  // reading timecode
    EXPECT_EQ((*transport)[2], 0);  // running
}

}  // namespace
}  // namespace j4::driver::testing
