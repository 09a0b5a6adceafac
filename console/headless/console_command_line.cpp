/*
 * Turns the console's arguments into a ConsoleCommandLine and then into ConsoleOptions.
 * parseConsoleCommandLine() yields either the line with an empty message, or no line with the
 * reason it refused. consoleUsageText() holds the help listing the same options.
 * applyCommandLine() copies the output and panel flags and loads the network settings.
 */
#include "console/headless/console_command_line.h"

#include "links/sender/network_settings.h"
#include "platform/settings_store.h"

namespace j4::console {

ParsedConsoleCommandLine parseConsoleCommandLine(const std::vector<std::string_view>& arguments) {
    ConsoleCommandLine line;
    bool positionalOnly = false;
    for (size_t i = 0; i < arguments.size(); ++i) {
        const std::string_view a = arguments[i];
        // Any argument starting with '-' is an option until '--' is seen, so a lone '-' is refused
        // as unknown; after '--', a show path may itself start with '-'.
        if (!positionalOnly && a.starts_with("-")) {
            if (a == "--") {
                positionalOnly = true;
            } else if (a == "-h" || a == "--help") {
                line.help = true;
            } else if (a == "--headless") {
                line.headless = true;
            } else if (a == "--artnet") {
                line.artnet = true;
            } else if (a == "--vj") {
                line.vjLink = true;
            } else if (a == "--visualizer") {
                line.visualizer = true;
            } else if (a == "--quelvo") {
                line.quelvo = true;
            } else if (a == "--sacn") {
                line.sacn = true;
            } else if (a == "--ola") {
                line.ola = true;
            } else if (a == "--status") {
                line.status = true;
            } else if (a == "--interface") {
                // Only presence and non-emptiness are checked here; the address is not parsed as
                // IPv4. The value is consumed by advancing i.
                if (i + 1 >= arguments.size() || arguments[i + 1].empty())
                    return {std::nullopt, "--interface needs an IPv4 address"};
                line.interfaceAddress = std::string(arguments[++i]);
            } else {
                return {std::nullopt, "unknown option " + std::string(a)};
            }
            continue;
        }
        // A second positional argument is refused rather than replacing the first.
        if (!line.showPath.empty()) return {std::nullopt, "only one show can be opened"};
        if (a.empty()) return {std::nullopt, "the show path is empty"};
        line.showPath = std::string(a);
    }
    return {line, {}};
}

std::string consoleUsageText() {
    return R"(Usage: CorvantaJ4 [--headless] [OPTIONS] [SHOW]

Runs the Corvanta J4 console: opens SHOW (or the last open show), plays it on the DMX
interface (or the software clock when there is none), and obeys automation clients
(j4ctl) and the DMX input. With its main window until the window is closed, or with
--headless without windows until it gets SIGINT or SIGTERM.

Options:
  --headless        run without windows (no display needed)
  --artnet          send the frame as Art-Net
  --vj              send one universe to the VJ program's Art-Net node
  --visualizer      stream the frame to the visualizer over CITP
  --sacn            send the frame as sACN (E1.31): multicast on the interface, or
                    unicast to the receivers of the settings
  --ola             send the frame to OLA's olad (the settings name the olad,
                    default 127.0.0.1:9010, and its universes)
  --interface ADDR  the network interface the outputs use (IPv4 address; default
                    from the settings, else 127.0.0.1)
  --quelvo          start the performance panel (Quelvo) at the end of start-up
  --status          print the status line every second even when the output is not
                    a terminal (on a terminal it is refreshed in place)
  -h, --help        show this text
)";
}

// The help, headless, status and showPath fields are not copied; they stay on the line for the
// caller.
void applyCommandLine(const ConsoleCommandLine& line, ConsoleOptions& options) {
    options.artnet = line.artnet;
    options.vjLink = line.vjLink;
    options.visualizer = line.visualizer;
    options.startPanel = line.quelvo;
    // The panel runs headless exactly when the console does.
    options.panelHeadless = line.headless;
    options.sacn = line.sacn;
    options.ola = line.ola;
    // The network settings are replaced whole from the user's settings, so any earlier value in
    // options.network is dropped before the interface override applies.
    options.network =
        links::loadNetworkSettings(platform::SettingsStore(platform::SettingsScope::User));
    // An empty interface address means none was given, which keeps the one from the settings.
    if (!line.interfaceAddress.empty()) options.network.interfaceAddress = line.interfaceAddress;
}

}  // namespace j4::console
