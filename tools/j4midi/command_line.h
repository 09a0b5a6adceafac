#pragma once
// j4midi's command line: what the user asked for, or why it cannot be done.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "midi/system_backend.h"

namespace j4::midi::monitor {

// Exit statuses of j4midi.
enum ExitStatus : int {
    EXIT_DONE = 0,
    EXIT_USAGE = 2,       // the command line is wrong
    EXIT_NO_PORT = 3,     // the port named does not exist (or is ambiguous)
    EXIT_REFUSED = 4,     // the system refused to open the port
    EXIT_PORT_ERROR = 5,  // the port stopped working while monitored
};

struct Invocation {
    enum class Action { Help, List, Monitor };
    Action action = Action::Help;
    BackendApi api = BackendApi::Auto;
    std::string port;   // Monitor: a number as listed, or part of a port's name
    int64_t count = 0;  // Monitor: end after this many messages (0: until Ctrl-C)
    bool timeStamps = true;
};

struct ParsedCommandLine {
    std::optional<Invocation> invocation;
    std::string error;  // set when invocation is empty
};

// `arguments` without the program name.
ParsedCommandLine parseCommandLine(const std::vector<std::string_view>& arguments);
// The --help text, ending in a newline.
std::string usageText();

// Which of `ports` the user means by `named`: its number as listed, or the one port whose name
// contains it (letter case ignored). Otherwise why not, in `error`.
std::optional<int> choosePort(const std::vector<std::string>& ports, std::string_view named,
                              std::string* error);

}  // namespace j4::midi::monitor
