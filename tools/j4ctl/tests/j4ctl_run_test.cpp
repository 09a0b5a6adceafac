// The j4ctl program against a console side in this process: what reaches the queue,
// exit statuses and messages.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/mman.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <string>

#include "automation/console_side.h"
#include "tools/j4ctl/command_line.h"
#include "automation/tests/test_block.h"
#include "platform/event.h"
#include "platform/lock_file.h"

namespace j4::automation {
namespace {

struct ProgramRun {
    int status;
    std::string output;  // stdout and stderr together
};

// Starts j4ctl; finish() collects what it printed and its exit status.
FILE* startJ4ctl(const std::string& arguments) {
    const std::string command = std::string(J4CTL_PATH) + " " + arguments + " 2>&1";
    return popen(command.c_str(), "r");
}

ProgramRun finish(FILE* p) {
    ProgramRun run{-1, {}};
    if (p == nullptr) return run;
    char buffer[512];
    size_t n;
    while ((n = fread(buffer, 1, sizeof buffer, p)) > 0) run.output.append(buffer, n);
    const int status = pclose(p);
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

ProgramRun runJ4ctl(const std::string& arguments) {
    return finish(startJ4ctl(arguments));
}

bool blockExists(const std::string& name) {
    const int fd = shm_open(name.c_str(), O_RDONLY, 0);
    if (fd >= 0) close(fd);
    return fd >= 0 || errno != ENOENT;
}

TEST(J4ctl, CommandsStatusAndExitStatuses) {
    testing::TestBlock block;
    const std::string b = "--block " + block.name() + " ";
    // The test takes the commands by hand, after j4ctl returned.
    const std::string queueOnly = b + "--no-sync ";

    ProgramRun r = runJ4ctl(b + "play");
    EXPECT_EQ(r.status, EXIT_NOT_CONNECTED);
    EXPECT_NE(r.output.find("no console is running"), std::string::npos) << r.output;
    r = runJ4ctl(b + "status");
    EXPECT_EQ(r.status, EXIT_NOT_CONNECTED);
    EXPECT_NE(r.output.find("not running"), std::string::npos) << r.output;

    platform::Event wakeUp;
    ConsoleSide console(block.name());
    ASSERT_EQ(testing::registerWithEvent(console, wakeUp), J4AUTO_OK);
    console.publishClock({90'500, 0, 1, 0});
    r = runJ4ctl(b + "status");
    EXPECT_EQ(r.status, EXIT_DONE);
    EXPECT_NE(r.output.find("00:01:30:15"), std::string::npos) << r.output;
    EXPECT_NE(r.output.find("playing"), std::string::npos) << r.output;

    EXPECT_EQ(runJ4ctl(queueOnly + "submaster 24 50%").status, EXIT_DONE);
    EXPECT_EQ(runJ4ctl(queueOnly + "load '/shows/my show.j4'").status, EXIT_DONE);
    J4AutoCommand c{};
    ASSERT_EQ(console.take(c), J4AUTO_OK);
    EXPECT_EQ(c.code, 1);
    EXPECT_EQ(c.argument1, 23);
    EXPECT_EQ(c.argument2, 4096);
    ASSERT_EQ(console.take(c), J4AUTO_OK);
    EXPECT_STREQ(c.path, "/shows/my show.j4");
    // A relative path is sent as seen from where j4ctl runs, not from the console.
    EXPECT_EQ(runJ4ctl(queueOnly + "load ./demo.j4").status, EXIT_DONE);
    ASSERT_EQ(console.take(c), J4AUTO_OK);
    EXPECT_EQ(std::string(c.path), (std::filesystem::current_path() / "demo.j4").string());

    r = runJ4ctl(b + "submaster 25 0");
    EXPECT_EQ(r.status, EXIT_USAGE);
    EXPECT_NE(r.output.find("1 to 24"), std::string::npos) << r.output;

    // A console that takes nothing: once the queue is full, commands are dropped.
    for (int i = 0; i < SLOT_COUNT - 1; ++i)
        ASSERT_EQ(runJ4ctl(queueOnly + "stop").status, EXIT_DONE);
    r = runJ4ctl(queueOnly + "--timeout 20 stop");
    EXPECT_EQ(r.status, EXIT_DROPPED);
    EXPECT_NE(r.output.find("dropped"), std::string::npos) << r.output;

    EXPECT_EQ(runJ4ctl("--block /a/b status").status, EXIT_USAGE);
}

TEST(J4ctl, HelpListsEveryCommand) {
    for (const char* option : {"--help", "-h", "stop --help"}) {
        const ProgramRun r = runJ4ctl(option);
        EXPECT_EQ(r.status, EXIT_DONE) << option;
        EXPECT_EQ(r.output, usageText()) << option;
    }
}

// By default j4ctl returns once the console has executed the command; the console is
// driven by hand here.
TEST(J4ctl, WaitsUntilTheConsoleExecutedTheCommand) {
    testing::TestBlock block;
    const std::string b = "--block " + block.name() + " ";
    platform::Event wakeUp;
    ConsoleSide console(block.name());
    ASSERT_EQ(testing::registerWithEvent(console, wakeUp), J4AUTO_OK);
    J4AutoCommand c{};

    // Executed: j4ctl is still waiting when the command is taken, and done after.
    FILE* waiting = startJ4ctl(b + "stop");
    ASSERT_TRUE(wakeUp.wait(10'000));
    ASSERT_EQ(console.take(c), J4AUTO_OK);
    console.commandDone();
    ProgramRun r = finish(waiting);
    EXPECT_EQ(r.status, EXIT_DONE) << r.output;
    EXPECT_EQ(r.output, "");

    // Never executed: the bound ends the wait, with its own status; the command stays.
    r = runJ4ctl(b + "--sync-timeout 20 play");
    EXPECT_EQ(r.status, EXIT_NOT_EXECUTED);
    EXPECT_NE(r.output.find("did not execute the command within 20 ms"), std::string::npos)
        << r.output;
    ASSERT_EQ(console.take(c), J4AUTO_OK);
    EXPECT_EQ(c.code, 10);
    console.commandDone();

    // The console goes away with the command taken but not done.
    wakeUp.reset();  // still set by the play
    waiting = startJ4ctl(b + "--sync-timeout 60000 record");
    ASSERT_TRUE(wakeUp.wait(10'000));
    ASSERT_EQ(console.take(c), J4AUTO_OK);
    console.unregisterConsole();
    r = finish(waiting);
    EXPECT_EQ(r.status, EXIT_NOT_CONNECTED);
    EXPECT_NE(r.output.find("went away"), std::string::npos) << r.output;
}

// A console of another version: j4ctl refuses its block instead of misreading it.
TEST(J4ctl, RefusesTheBlockOfAnotherVersion) {
    testing::TestBlock block;
    block.layout().version = BLOCK_VERSION - 1;
    platform::LockFile oldConsole;
    ASSERT_EQ(oldConsole.tryLock(block.block().consoleLockPath()),
              platform::LockFile::Result::Acquired);
    for (const char* command : {"status", "stop"}) {
        const ProgramRun r = runJ4ctl("--block " + block.name() + " " + command);
        EXPECT_EQ(r.status, EXIT_UNAVAILABLE) << command;
        EXPECT_NE(r.output.find("version"), std::string::npos) << r.output;
    }
    EXPECT_EQ(block.layout().version, BLOCK_VERSION - 1);
}

// Asking with no console running leaves no shared block behind.
TEST(J4ctl, LeavesNoBlockBehindWithoutAConsole) {
    testing::TestBlock block;
    SharedBlock::remove(block.name());
    const std::string b = "--block " + block.name() + " ";
    for (const char* command : {"status", "stop", "--no-sync play", "--wait 30 status"})
        EXPECT_EQ(runJ4ctl(b + command).status, EXIT_NOT_CONNECTED) << command;
    EXPECT_FALSE(blockExists(block.name()));
}

// `status --watch` into a pipe prints a line when something changes and ends cleanly
// on SIGTERM (its handler is in place before the first line appears).
TEST(J4ctl, WatchEndsCleanlyOnTerm) {
    testing::TestBlock block;
    platform::Event wakeUp;
    ConsoleSide console(block.name());
    ASSERT_EQ(testing::registerWithEvent(console, wakeUp), J4AUTO_OK);
    console.publishClock({60'000, 2, 0, 0});
    int out[2];
    ASSERT_EQ(pipe(out), 0);
    const pid_t pid = fork();
    if (pid == 0) {
        dup2(out[1], STDOUT_FILENO);
        close(out[0]);
        execl(J4CTL_PATH, "j4ctl", "--block", block.name().c_str(), "status", "--watch",
              "--interval", "20", static_cast<char*>(nullptr));
        _exit(127);
    }
    close(out[1]);
    std::string line;
    char c;
    while (read(out[0], &c, 1) == 1 && c != '\n') line += c;
    EXPECT_EQ(line, "00:01:00:00 (60000 ms)  Step  stopped  timecode -  [console running]");
    kill(pid, SIGTERM);
    int status = 0;
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    close(out[0]);
    EXPECT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), EXIT_DONE);
}

}  // namespace
}  // namespace j4::automation
