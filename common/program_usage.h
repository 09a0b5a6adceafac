#pragma once
// How the small programs of the suite answer their command line: `--help` or `-h` as
// the only argument prints the usage on standard output and ends with status 0; a
// wrong command line prints it on standard error and ends with status 2.

#include <cstdio>
#include <string_view>

namespace j4::common {

inline bool asksForHelp(int argc, char** argv) {
    return argc == 2 && (std::string_view(argv[1]) == "--help" || std::string_view(argv[1]) == "-h");
}

// Prints `usage` (which ends with a newline) and returns the exit status to end with.
inline int printUsage(const char* usage, bool asked) {
    std::fputs(usage, asked ? stdout : stderr);
    return asked ? 0 : 2;
}

}  // namespace j4::common
