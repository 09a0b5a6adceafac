// The j4sim program as a user meets it: its usage, exit statuses and where it writes.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "driver/sim/simulation_control.h"
#include "testing/private_folders.h"

namespace j4::driver::testing {
namespace {

struct ProgramRun {
    int status = -1;
    std::string out;
    std::string err;
};

std::string readAll(int fd) {
    std::string text;
    char buffer[512];
    ssize_t n;
    while ((n = ::read(fd, buffer, sizeof buffer)) > 0) text.append(buffer, n);
    return text;
}

// Runs j4sim with `arguments`; its output is far below a pipe's capacity, so reading
// one pipe after the other cannot block it.
ProgramRun runJ4sim(const std::vector<std::string>& arguments) {
    // Built before the fork: the child only calls what is safe after it.
    std::vector<char*> argv{const_cast<char*>("j4sim")};
    for (const auto& a : arguments) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    int out[2], err[2];
    ProgramRun run;
    if (::pipe2(out, O_CLOEXEC) != 0 || ::pipe2(err, O_CLOEXEC) != 0) return run;
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::dup2(out[1], STDOUT_FILENO);
        ::dup2(err[1], STDERR_FILENO);
        ::execv(J4SIM_PATH, argv.data());
        ::_exit(127);
    }
    ::close(out[1]);
    ::close(err[1]);
    run.out = readAll(out[0]);
    run.err = readAll(err[0]);
    ::close(out[0]);
    ::close(err[0]);
    int status = 0;
    if (::waitpid(pid, &status, 0) == pid && WIFEXITED(status)) run.status = WEXITSTATUS(status);
    return run;
}

// Every command with its description, one line each.
void expectFullUsage(const std::string& text) {
    EXPECT_EQ(text.rfind("Usage: j4sim", 0), 0u) << text;
    ASSERT_FALSE(text.empty());
    EXPECT_EQ(text.back(), '\n');
    for (const auto& c : sim::simulationCommands()) {
        const auto at = text.find(std::string("\n  ") + c.syntax + " ");
        ASSERT_NE(at, std::string::npos) << c.syntax;
        const auto lineEnd = text.find('\n', at + 1);
        EXPECT_NE(text.substr(at, lineEnd - at).find(c.description), std::string::npos) << c.syntax;
    }
}

TEST(J4sim, HelpAndWrongCommandLines) {
    j4::testing::usePrivateFolders();  // no driver runs in this runtime folder
    for (const std::vector<std::string>& help :
         {std::vector<std::string>{"--help"}, {"-h"}, std::vector<std::string>{}}) {
        SCOPED_TRACE(help.empty() ? "no arguments" : help[0]);
        const ProgramRun r = runJ4sim(help);
        EXPECT_EQ(r.status, 0);
        expectFullUsage(r.out);
        EXPECT_EQ(r.err, "");
    }
    struct Wrong {
        std::vector<std::string> arguments;
        const char* message;
    };
    for (const Wrong& w :
         {Wrong{{"reboot"}, "unknown command \"reboot\""},
          Wrong{{"--slot", "8", "step", "1"}, "slot number 0-7"},
          Wrong{{"--slot", "x", "step", "1"}, "slot number 0-7"}, Wrong{{"--slot", "1"}, ""}}) {
        SCOPED_TRACE(w.arguments[0] + " " + (w.arguments.size() > 1 ? w.arguments[1] : ""));
        const ProgramRun r = runJ4sim(w.arguments);
        EXPECT_EQ(r.status, 2);
        EXPECT_EQ(r.out, "");
        EXPECT_NE(r.err.find(w.message), std::string::npos) << r.err;
        expectFullUsage(r.err.substr(r.err.find("Usage: j4sim")));
    }
    // A known command goes to the driver; none runs here.
    const ProgramRun r = runJ4sim({"--slot", "3", "step", "1"});
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.err, "no simulated interface runs in slot 3\n");
}

}  // namespace
}  // namespace j4::driver::testing
