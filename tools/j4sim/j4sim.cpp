// Drives the simulated interface of a running driver from the command line:
//   j4sim [--slot N] COMMAND [ARGUMENTS...]
// e.g. "j4sim step 30", "j4sim input 1 255 128", "j4sim timecode 25 00:10:00:00".
// Prints the driver's reply; exit status 0 for "ok", 1 for a refusal or no driver
// running, 2 for a wrong command line. --help, -h or no arguments print the usage.

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>

#include "driver/sim/simulation_control.h"
#include "platform/lock_file.h"

namespace {

using j4::driver::sim::simulationCommands;

const char* const INTRO =
    "Usage: j4sim [--slot N] COMMAND [ARGUMENTS...]\n"
    "Drives the simulated interface of the driver running in slot N (0-7, default 0)\n"
    "and prints its reply. A driver runs one when the machine setting Simulation is 1\n"
    "or J4_DRIVER_SIMULATION=1 is set.\n"
    "Exit status: 0 ok, 1 refused or no driver running, 2 wrong command line.\n"
    "\n"
    "Commands:\n";

void printUsage(FILE* out) {
    size_t width = 0;
    for (const auto& c : simulationCommands()) width = std::max(width, std::strlen(c.syntax));
    std::fputs(INTRO, out);
    for (const auto& c : simulationCommands())
        std::fprintf(out, "  %-*s  %s\n", static_cast<int>(width), c.syntax, c.description);
    std::fputs("\nExamples: j4sim step 30; j4sim --slot 1 transmitted 2\n", out);
}

// A slot number 0-7, digits only.
bool parseSlot(const char* text, int& slot) {
    if (std::strlen(text) != 1 || text[0] < '0' || text[0] > '7') return false;
    slot = text[0] - '0';
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc == 1 || std::strcmp(argv[1], "--help") == 0 || std::strcmp(argv[1], "-h") == 0) {
        printUsage(stdout);
        return 0;
    }
    int slot = 0;
    int first = 1;
    if (std::strcmp(argv[1], "--slot") == 0) {
        if (argc < 3 || !parseSlot(argv[2], slot)) {
            std::fprintf(stderr, "j4sim: --slot takes a slot number 0-7\n\n");
            printUsage(stderr);
            return 2;
        }
        first = 3;
    }
    if (first >= argc || !j4::driver::sim::findSimulationCommand(argv[first])) {
        if (first < argc) std::fprintf(stderr, "j4sim: unknown command \"%s\"\n\n", argv[first]);
        printUsage(stderr);
        return 2;
    }
    std::string command;
    for (int i = first; i < argc; ++i) command += (i > first ? " " : "") + std::string(argv[i]);
    const auto reply = j4::driver::sim::sendSimulationCommand(
        j4::driver::sim::simulationSocketPath(j4::platform::LockFile::runtimeFolder(), slot),
        command);
    if (!reply) {
        std::fprintf(stderr, "no simulated interface runs in slot %d\n", slot);
        return 1;
    }
    std::printf("%s\n", reply->c_str());
    return reply->rfind("ok", 0) == 0 ? 0 : 1;
}
