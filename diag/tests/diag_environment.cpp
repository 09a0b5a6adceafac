/*
 * Prepares the test process before the Qt application starts: private folders, simulation switched
 * on through the environment and manual pacing written to machine settings. The helpers then send
 * text commands to the simulated interface's control socket for a slot and parse the levels it
 * reports transmitting.
 */
#include "diag/tests/diag_environment.h"

#include <cstdlib>
#include <sstream>

#include "common/settings_names.h"
#include "driver/driver_settings.h"
#include "driver/sim/simulation_control.h"
#include "platform/lock_file.h"
#include "platform/settings_store.h"
#include "testing/private_folders.h"
#include "ui/framework/tests/test_application.h"

namespace j4::diag::testing {

namespace {

// Before the application and before any test loads the driver library: the library
// reads its settings when first used.
class DiagEnvironment : public ui::testing::ApplicationEnvironment {
  public:
    void SetUp() override {
        j4::testing::usePrivateFolders();
        ::setenv(driver::SIMULATION_ENVIRONMENT, "1", 1);
        platform::SettingsStore machine(platform::SettingsScope::Machine);
        // Without manual pacing frames would not wait for a test's step, so the run stops at once.
        if (!machine.writeString(common::SETTINGS_KEY, driver::SETTING_SIMULATION_PACING, "Manual"))
            std::abort();
        ApplicationEnvironment::SetUp();
    }
};

// Registered during static initialisation, so the environment is in place before any test runs.
const auto* const environment = ui::testing::addApplicationEnvironment<DiagEnvironment>();

}  // namespace

std::string simulate(const std::string& command, int slot) {
    return driver::sim::sendSimulationCommand(
               driver::sim::simulationSocketPath(platform::LockFile::runtimeFolder(), slot),
               command)
        .value_or("no simulated interface");
}

std::vector<int> transmitted(int universe) {
    std::istringstream reply(simulate("transmitted " + std::to_string(universe)));
    std::string ok;
    reply >> ok;
    std::vector<int> levels;
    if (ok != "ok") return levels;
    // After "ok" the reply lists levels in hexadecimal, each parsed in base 16; any other first
    // word gives an empty list.
    for (std::string hex; reply >> hex;) levels.push_back(std::stoi(hex, nullptr, 16));
    return levels;
}

}  // namespace j4::diag::testing
