#pragma once
// The console's windows as a front end beside the headless loop. A build with windows
// links their runner (ui/); a build without them links the stand-in that has none. The
// program reads its command line first and loads the windows' display platform only
// when it runs them.

#include "console/headless/console_command_line.h"

namespace j4::console {

bool consoleHasWindows();
// Starts the console with its main window and runs until the window closes or SIGINT
// or SIGTERM arrive; the program's exit status. SIGINT and SIGTERM are already blocked
// (they are read from a signalfd).
int runConsoleWithWindows(int argc, char** argv, const ConsoleCommandLine& line);

}  // namespace j4::console
