#pragma once
// The console's command line:
//   CorvantaJ4 [--headless] [OPTIONS] [SHOW]
// SHOW is opened at start (without it: the last open show). The network outputs are
// off unless asked for and use the interface of the user's settings (loopback unless
// the user chose another).

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "console/console_app.h"

namespace j4::console {

struct ConsoleCommandLine {
    bool help = false;
    bool headless = false;
    std::string showPath;
    bool artnet = false;
    bool vjLink = false;
    bool visualizer = false;
    bool sacn = false;
    bool ola = false;
    std::string interfaceAddress;  // empty: from the settings
    bool quelvo = false;           // start the performance panel at the end of start-up
    bool status = false;           // a status line every second even when not a terminal
};

struct ParsedConsoleCommandLine {
    std::optional<ConsoleCommandLine> line;
    std::string error;
};

// `arguments` without the program name.
ParsedConsoleCommandLine parseConsoleCommandLine(const std::vector<std::string_view>& arguments);
std::string consoleUsageText();

// The network outputs the command line switches on, with the user's interface setting
// (or the one given on the command line).
void applyCommandLine(const ConsoleCommandLine& line, ConsoleOptions& options);

}  // namespace j4::console
