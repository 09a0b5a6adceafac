/*
 * Gathers facts about the running system and judges them. readSystemFacts() takes the kernel
 * release from uname and the C library version string. It then checks whether timerfd, eventfd,
 * open file description locks and flock work by trying each once and closing what it made.
 * missingRequirements() turns each shortfall into one readable line, and the list is empty when
 * the system meets every requirement.
 */
#include "installcheck/system_check.h"

#include <fcntl.h>
#include <gnu/libc-version.h>
#include <sys/eventfd.h>
#include <sys/file.h>
#include <sys/timerfd.h>
#include <sys/utsname.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>

namespace j4::installcheck {

namespace {

// Drops a zero third part: 2.34.0 prints as 2.34, while 3.15.2 stays 3.15.2.
std::string text(const Version& v) {
    return std::to_string(v.parts[0]) + "." + std::to_string(v.parts[1]) +
           (v.parts[2] ? "." + std::to_string(v.parts[2]) : "");
}

// Both kinds of file lock on an unnamed temporary file.
void probeLocks(SystemFacts& facts) {
    const char* tmp = std::getenv("TMPDIR");
    // O_TMPFILE makes a file with no name; where that fails, mkstemp's file is unlinked at once,
    // so no file is left behind either way.
    int fd = ::open(tmp && *tmp ? tmp : "/tmp", O_TMPFILE | O_RDWR | O_CLOEXEC, 0600);
    if (fd < 0) {
        char path[] = "/tmp/osgate-XXXXXX";
        fd = ::mkstemp(path);
        if (fd >= 0) ::unlink(path);
    }
    // Without a file, both lock facts keep their defaults.
    if (fd < 0) return;
    struct flock lock {};
    lock.l_type = F_WRLCK;
    lock.l_whence = SEEK_SET;
    facts.ofdLocks = ::fcntl(fd, F_OFD_SETLK, &lock) == 0;
    facts.flock = ::flock(fd, LOCK_EX | LOCK_NB) == 0;
    ::close(fd);
}

}  // namespace

SystemFacts readSystemFacts() {
    SystemFacts facts;
    utsname name{};
    if (::uname(&name) == 0) facts.kernelRelease = name.release;
    facts.libcVersion = ::gnu_get_libc_version();
    if (const int fd = ::timerfd_create(CLOCK_MONOTONIC, TFD_CLOEXEC); fd >= 0) {
        facts.timerfd = true;
        ::close(fd);
    }
    if (const int fd = ::eventfd(0, EFD_CLOEXEC); fd >= 0) {
        facts.eventfd = true;
        ::close(fd);
    }
    probeLocks(facts);
    return facts;
}

std::vector<std::string> missingRequirements(const SystemFacts& facts) {
    std::vector<std::string> missing;
    // A kernel whose release does not start with a number is judged by its services alone.
    if (const auto kernel = parseVersion(facts.kernelRelease);
        kernel && !atLeast(*kernel, MINIMUM_KERNEL))
        missing.push_back("Linux kernel " + text(*kernel) + " is older than " +
                          text(MINIMUM_KERNEL));
    // A C library version that cannot be parsed is reported as missing rather than as too old.
    const auto libc = parseVersion(facts.libcVersion);
    if (!libc)
        missing.push_back("the GNU C library " + text(MINIMUM_LIBC) + " or later is missing");
    else if (!atLeast(*libc, MINIMUM_LIBC))
        missing.push_back("GNU C library " + text(*libc) + " is older than " + text(MINIMUM_LIBC));
    if (!facts.timerfd) missing.push_back("the kernel offers no timerfd");
    if (!facts.eventfd) missing.push_back("the kernel offers no eventfd");
    if (!facts.ofdLocks) missing.push_back("the kernel offers no open file description locks");
    if (!facts.flock) missing.push_back("the kernel offers no flock");
    return missing;
}

}  // namespace j4::installcheck
