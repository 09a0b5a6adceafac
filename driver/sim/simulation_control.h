#pragma once
// Driving the simulated interface from another process: while a driver runs on the
// simulation, it listens on a stream socket "simulation-<slot>.sock" in the user's
// runtime folder (the slot is the driver's main slot, owned by one process only). A
// client connects, sends one command line, reads one reply line ("ok" or
// "error: ..."), and the connection closes. Commands act on the interface of that slot;
// simulationCommands() lists them (j4sim --help prints that list).

#include <memory>
#include <optional>
#include <span>
#include <string>
#include <thread>

#include "driver/sim/simulated_device.h"
#include "platform/event.h"

namespace j4::driver::sim {

struct SimulationCommand {
    const char* verb;
    const char* syntax;       // the verb with its arguments
    const char* description;  // one line
    const char* example;      // a complete command that succeeds
};

// Every command executeSimulationCommand() knows.
std::span<const SimulationCommand> simulationCommands();
// The command `verb` names; null for none.
const SimulationCommand* findSimulationCommand(const std::string& verb);

// The socket of `slot` in `runtimeFolder`.
std::string simulationSocketPath(const std::string& runtimeFolder, int slot);

// Executes one command on `device`; the reply line without its line feed. A known
// command with wrong arguments answers "error: usage: " and its syntax.
std::string executeSimulationCommand(SimulatedDevice& device, const std::string& command);

class SimulationControl {
  public:
    SimulationControl() = default;
    ~SimulationControl();
    SimulationControl(const SimulationControl&) = delete;
    SimulationControl& operator=(const SimulationControl&) = delete;

    // Binds the socket (replacing a stale one) and starts serving; false on failure.
    bool start(const std::string& socketPath, std::shared_ptr<SimulatedDevice> device);
    void stop();

  private:
    void serve();

    int listenFd_ = -1;
    std::string path_;
    std::shared_ptr<SimulatedDevice> device_;
    platform::Event stop_{platform::Event::Reset::Manual};
    std::thread thread_;
};

// The client side: sends `command` to the socket and returns the reply, or nothing
// when no driver listens there.
std::optional<std::string> sendSimulationCommand(const std::string& socketPath,
                                                 const std::string& command);

}  // namespace j4::driver::sim
