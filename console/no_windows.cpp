// The front end of a build without windows: the console runs headless only.

#include "console/front_end.h"

namespace j4::console {

bool consoleHasWindows() {
    return false;
}

int runConsoleWithWindows(int, char**, const ConsoleCommandLine&) {
    return 2;
}

}  // namespace j4::console
