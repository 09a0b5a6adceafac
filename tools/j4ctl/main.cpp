// j4ctl: sends automation commands to a running console and shows its clock.

#include <poll.h>
#include <signal.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "automation/commands.h"
#include "automation/j4_automation.h"
#include "tools/j4ctl/command_line.h"
#include "tools/j4ctl/status_text.h"

namespace {

using namespace j4::automation;

// Only onSignal sets this, and watchStatus installs it for SIGINT and SIGTERM. A volatile
// sig_atomic_t is the type a handler may write and the loops below may read.
volatile sig_atomic_t stopRequested = 0;

void onSignal(int) {
    stopRequested = 1;
}

// Waits up to `ms` for a console; true when one runs.
bool waitForConsole(const J4Automation& automation, int ms) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
    // Checks every 20 ms. A stop request or the deadline ends the wait with false; main ignores
    // the result and lets the later IsConnected and post results decide.
    while (!automation.IsConnected()) {
        if (stopRequested || std::chrono::steady_clock::now() >= deadline) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return true;
}

// OutOfRange is a usage error because the user typed a value the command does not take. A value
// outside the listed cases falls through to EXIT_UNAVAILABLE.
int exitStatusFor(PostResult result) {
    switch (result) {
        case PostResult::Posted:
        case PostResult::Executed:
            return EXIT_DONE;
        case PostResult::OutOfRange:
            return EXIT_USAGE;
        case PostResult::NotConnected:
        case PostResult::ConsoleGone:
            return EXIT_NOT_CONNECTED;
        case PostResult::Dropped:
            return EXIT_DROPPED;
        case PostResult::Failed:
            return EXIT_UNAVAILABLE;
        case PostResult::NotExecuted:
            return EXIT_NOT_EXECUTED;
    }
    return EXIT_UNAVAILABLE;
}

int watchStatus(const J4Automation& automation, int intervalMs) {
    struct sigaction action {};
    action.sa_handler = onSignal;
    sigaction(SIGINT, &action, nullptr);
    sigaction(SIGTERM, &action, nullptr);
    // On a terminal, the line is redrawn in place at every interval. Into a pipe or file, a new
    // line is printed only when the text changes, so a stopped clock gives one line, not one per
    // interval.
    const bool terminal = isatty(STDOUT_FILENO) == 1;
    std::string shown;
    while (!stopRequested) {
        const std::string line = statusLine(automation.IsConnected() == 1, automation.clock());
        if (terminal) {
            // Back to the start of the line, rewrite it, clear what the old one left.
            std::printf("\r%s\x1b[K", line.c_str());
            std::fflush(stdout);
        } else if (line != shown) {
            std::printf("%s\n", line.c_str());
            std::fflush(stdout);
        }
        shown = line;
        // With no descriptors, poll works as a sleep that SIGINT or SIGTERM can cut short, so the
        // loop sees stopRequested without waiting out the interval.
        poll(nullptr, 0, intervalMs);  // a signal ends the wait early
    }
    if (terminal) std::printf("\n");
    // The watch reports whether a console was still running when it was stopped.
    return automation.IsConnected() ? EXIT_DONE : EXIT_NOT_CONNECTED;
}

}  // namespace

int main(int argc, char** argv) {
    const std::vector<std::string_view> args(argv + 1, argv + argc);
    const ParsedCommandLine parsed = parseCommandLine(args);
    if (!parsed.invocation) {
        std::fprintf(stderr, "j4ctl: %s\n", parsed.error.c_str());
        return EXIT_USAGE;
    }
    const Invocation& inv = *parsed.invocation;
    if (inv.action == Invocation::Action::Help) {
        std::fputs(usageText().c_str(), stdout);
        return EXIT_DONE;
    }

    // Opens the block only if a console made it: j4ctl never leaves one behind.
    J4Automation automation = inv.blockName.empty() ? J4Automation() : J4Automation(inv.blockName);
    const auto unusable = [&] {
        if (automation.error().empty()) return false;
        std::fprintf(stderr, "j4ctl: %s\n", automation.error().c_str());
        return true;
    };
    // This check runs before any use of the block, so a block that could not be opened ends with
    // EXIT_UNAVAILABLE and its own message.
    if (unusable()) return EXIT_UNAVAILABLE;
    automation.setPostTimeout(std::chrono::milliseconds(inv.postTimeoutMs));
    if (inv.waitForConsoleMs > 0) waitForConsole(automation, inv.waitForConsoleMs);

    if (inv.action == Invocation::Action::Status) {
        if (inv.watch) return watchStatus(automation, inv.intervalMs);
        const bool connected = automation.IsConnected() == 1;
        // A console of another version runs on a block this client cannot read.
        if (unusable()) return EXIT_UNAVAILABLE;
        std::fputs(statusReport(connected, automation.clock()).c_str(), stdout);
        return connected ? EXIT_DONE : EXIT_NOT_CONNECTED;
    }

    // The console opens the path from its own working folder: send it absolute.
    std::string path = inv.path;
    // Only a relative path is rewritten; an absolute path, or the empty path of commands that take
    // none, goes out unchanged. For example, "./demo.j4" run from /work becomes "/work/demo.j4"
    // after lexically_normal drops the "./".
    if (!path.empty() && path.front() != '/') {
        std::error_code ec;
        path = std::filesystem::absolute(path, ec).lexically_normal().string();
        if (ec || !isValidLoadPath(path)) {
            std::fprintf(stderr, "j4ctl: load: the full show path must have 1 to %d characters\n",
                         PATH_MAX_CHARACTERS);
            return EXIT_USAGE;
        }
    }
    PostResult result = automation.post(inv.code, inv.argument1, inv.argument2, path);
    // The wait happens only when the post was queued and --no-sync was not given. Any other result
    // is reported as it stands.
    if (result == PostResult::Posted && inv.sync)
        result = automation.waitExecuted(std::chrono::milliseconds(inv.syncTimeoutMs));
    if (result == PostResult::NotExecuted) {
        std::fprintf(stderr,
                     "j4ctl: the console did not execute the command within %d ms (it stays "
                     "queued and may still run)\n",
                     inv.syncTimeoutMs);
    } else if (result != PostResult::Posted && result != PostResult::Executed) {
        // For Failed, the automation's own error text is more specific, so unusable() prints it.
        // The generic postResultText line is printed only when there is no such text.
        if (result != PostResult::Failed || !unusable())
            std::fprintf(stderr, "j4ctl: %s\n", postResultText(result));
    }
    return exitStatusFor(result);
}
