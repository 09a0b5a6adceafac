// j4osgate: runs the installer helper's check on this system, as an installation does.
// Loads libOsgate.so from its own folder, the library folders beside it, then wherever
// the system looks, and calls EntryPoint1. Exit status 0 when the suite can be
// installed, 1 when the check refused (the refusal has been shown), 3 when the library
// could not be loaded.

#include <dlfcn.h>
#include <unistd.h>

#include <climits>
#include <cstdio>
#include <cstring>
#include <string>

#include "installcheck/osgate.h"

namespace {

constexpr const char* USAGE =
    "usage: j4osgate\n"
    "Checks that this system can run the Corvanta J4 suite (kernel services and C library\n"
    "version) and shows why not when it cannot. Exit status 0 suitable, 1 refused, 3 the\n"
    "check library libOsgate.so was not found.\n";

std::string programFolder() {
    char path[PATH_MAX];
    const ssize_t n = ::readlink("/proc/self/exe", path, sizeof path - 1);
    if (n <= 0) return {};
    std::string p(path, static_cast<size_t>(n));
    return p.substr(0, p.rfind('/'));
}

void* openOsgate() {
    const std::string folder = programFolder();
    for (const char* sub : {"", "/../lib", "/../" J4_INSTALL_LIBDIR}) {
        if (folder.empty()) break;
        const std::string path = folder + sub + "/libOsgate.so";
        if (::access(path.c_str(), R_OK) == 0)
            if (void* lib = ::dlopen(path.c_str(), RTLD_NOW)) return lib;
    }
    return ::dlopen("libOsgate.so", RTLD_NOW);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc == 2 && (std::strcmp(argv[1], "--help") == 0 || std::strcmp(argv[1], "-h") == 0)) {
        std::fputs(USAGE, stdout);
        return 0;
    }
    if (argc != 1) {
        std::fputs(USAGE, stderr);
        return 2;
    }
    void* lib = openOsgate();
    auto entry = lib ? reinterpret_cast<EntryPoint1Fn>(::dlsym(lib, "EntryPoint1")) : nullptr;
    if (!entry) {
        std::fprintf(stderr, "j4osgate: cannot load libOsgate.so: %s\n",
                     lib ? "no EntryPoint1" : ::dlerror());
        return 3;
    }
    return entry(0) == 1 ? 0 : 1;
}
