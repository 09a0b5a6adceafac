#pragma once
// What the suite needs of the system it is installed on, and the check of it. The suite
// relies on kernel services that older kernels lack: timerfd (the periodic timers),
// eventfd (events and the wait on several of them), open-file-description locks (the
// compound files' sharing modes, Linux 3.15) and flock (the "in use" marks); its programs
// are built against the GNU C library 2.34. The check looks at both the reported
// versions and the services themselves, so a kernel that reports an odd version but
// has the services, or a new version with a service taken away, is judged by what it
// does.
//
// Plain functions, any thread; readSystemFacts() makes a few system calls and removes
// what it created.

#include <string>
#include <vector>

#include "installcheck/version_number.h"

namespace j4::installcheck {

inline constexpr Version MINIMUM_KERNEL{{3, 15, 0}};
inline constexpr Version MINIMUM_LIBC{{2, 34, 0}};

struct SystemFacts {
    std::string kernelRelease;  // uname's release, e.g. "6.1.0-18-amd64"
    std::string libcVersion;    // e.g. "2.36"; empty when not the GNU C library
    bool timerfd = false;
    bool eventfd = false;
    bool ofdLocks = false;
    bool flock = false;
};

SystemFacts readSystemFacts();

// What the system lacks, one line each ("Linux kernel 3.10.0 is older than 3.15");
// empty when it is suitable.
std::vector<std::string> missingRequirements(const SystemFacts& facts);

}  // namespace j4::installcheck
