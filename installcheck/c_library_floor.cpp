// Osgate and j4osgate carry the C++ runtime inside them (a package's preinst may run
// before libstdc++ is installed). That runtime's random-device code, which the check
// never calls, refers to arc4random, which the C library has only since 2.36; left to
// the C library, the reference alone would raise what the check needs to load above the
// 2.34 it checks for, and an older system could not even start the check that tells it
// why it is refused. This definition answers the reference inside the check's own
// files (neither exports it), from getrandom, which the C library has had since 2.25.

#include <sys/random.h>

#include <cerrno>
#include <cstdint>

extern "C" uint32_t arc4random(void) {
    uint32_t value = 0;
    auto* bytes = reinterpret_cast<unsigned char*>(&value);
    size_t filled = 0;
    while (filled < sizeof value) {
        const ssize_t n = ::getrandom(bytes + filled, sizeof value - filled, 0);
        if (n > 0)
            filled += static_cast<size_t>(n);
        else if (n == 0 || errno != EINTR)
            break;  // no entropy source: the value is what was read so far
    }
    return value;
}
