/*
 * Checks the lines missingRequirements gives when the facts of a suitable baseline are spoiled one
 * at a time, and that the real machine's facts pass.
 */
#include "installcheck/system_check.h"

#include <gtest/gtest.h>

namespace j4::installcheck {
namespace {

// Every fact a suitable system has; each case below changes just one of them.
SystemFacts suitable() {
    SystemFacts f;
    f.kernelRelease = "6.1.0-18-amd64";
    f.libcVersion = "2.36";
    f.timerfd = f.eventfd = f.ofdLocks = f.flock = true;
    return f;
}

// The last two cases show that a release parseVersion cannot read, or a newer one carrying a build
// label, adds no line while all four services are present.
TEST(SystemCheckTest, EachMissingRequirementIsNamed) {
    struct Case {
        const char* what;
        void (*change)(SystemFacts&);
        std::vector<std::string> missing;
    } cases[] = {
        {"suitable", [](SystemFacts&) {}, {}},
        {"old kernel",
         [](SystemFacts& f) { f.kernelRelease = "3.10.0-1160.el7.x86_64"; },
         {"Linux kernel 3.10 is older than 3.15"}},
        {"old C library",
         [](SystemFacts& f) { f.libcVersion = "2.31"; },
         {"GNU C library 2.31 is older than 2.34"}},
        {"another C library",
         [](SystemFacts& f) { f.libcVersion = ""; },
         {"the GNU C library 2.34 or later is missing"}},
        {"no timerfd", [](SystemFacts& f) { f.timerfd = false; }, {"the kernel offers no timerfd"}},
        {"no eventfd", [](SystemFacts& f) { f.eventfd = false; }, {"the kernel offers no eventfd"}},
        {"no OFD locks",
         [](SystemFacts& f) { f.ofdLocks = false; },
         {"the kernel offers no open file description locks"}},
        {"no flock", [](SystemFacts& f) { f.flock = false; }, {"the kernel offers no flock"}},
        // A release that names no version is judged by the services it offers.
        {"unnumbered kernel", [](SystemFacts& f) { f.kernelRelease = "custom"; }, {}},
        {"new kernel in an odd format", [](SystemFacts& f) { f.kernelRelease = "10.0.0+rt"; }, {}},
    };
    for (const auto& c : cases) {
        SystemFacts f = suitable();
        // A fresh baseline for each case keeps one case's change out of the next.
        c.change(f);
        EXPECT_EQ(missingRequirements(f), c.missing) << c.what;
    }
}

TEST(SystemCheckTest, ThisMachineIsSuitable) {
    // These are real system calls, so the test passes only on a machine that meets the minimums.
    const SystemFacts f = readSystemFacts();
    EXPECT_FALSE(f.kernelRelease.empty());
    EXPECT_TRUE(f.timerfd && f.eventfd && f.ofdLocks && f.flock);
    EXPECT_EQ(missingRequirements(f), std::vector<std::string>{});
}

}  // namespace
}  // namespace j4::installcheck
