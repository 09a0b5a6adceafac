// Clients and consoles in separate processes, as they run in a show.

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "automation/console_exports.h"
#include "automation/console_side.h"
#include "automation/j4_automation.h"
#include "automation/tests/test_block.h"
#include "platform/event.h"

namespace j4::automation {
namespace {

using std::chrono::milliseconds;

constexpr int GUARD_MS = 10'000;  // only ever reached when something is broken

// Owns both ends of a pipe and closes whichever are open when it goes out of scope; each forked
// child works on its own copies of the descriptors.
struct Pipe {
    int fds[2] = {-1, -1};
    Pipe() { EXPECT_EQ(pipe(fds), 0); }
    ~Pipe() {
        for (int fd : fds)
            if (fd >= 0) close(fd);
    }
    int readEnd() const { return fds[0]; }
    int writeEnd() const { return fds[1]; }
};

// Makes a single write call and treats anything shorter than size as failure, without retrying.
bool writeAll(int fd, const void* data, size_t size) {
    return write(fd, data, size) == static_cast<ssize_t>(size);
}
// Loops because a pipe read may return fewer bytes than asked. End of file or an error returns
// false, so a side waiting on a pipe whose writers all closed stops waiting instead of hanging.
bool readAll(int fd, void* data, size_t size) {
    auto* p = static_cast<char*>(data);
    while (size > 0) {
        const ssize_t n = read(fd, p, size);
        if (n <= 0) return false;
        p += n;
        size -= static_cast<size_t>(n);
    }
    return true;
}

// Reaps the child and folds its fate into one number: its exit status, or 128 plus the signal that
// killed it, or -1 if waitpid fails.
int exitCodeOf(pid_t pid) {
    int status = 0;
    if (waitpid(pid, &status, 0) != pid) return -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

// Children run the body and leave with _exit, so nothing of the test framework runs
// twice. Forking happens while the test process has no other threads.
template <typename Body>
pid_t forkChild(Body body) {
    const pid_t pid = fork();
    // In the child, body's return value becomes the exit status that the parent reads back with
    // exitCodeOf.
    if (pid == 0) _exit(body());
    return pid;
}

// Four processes post 400 commands each at the same time, and the console checks that every
// command arrives exactly once, untorn, and in its sender's order.
TEST(Processes, ConcurrentClientsNeitherLoseNorTearCommands) {
    testing::TestBlock block;
    constexpr int CLIENTS = 4;
    constexpr int PER_CLIENT = 400;
    Pipe go;
    std::vector<pid_t> children;
    for (int client = 0; client < CLIENTS; ++client) {
        children.push_back(forkChild([&, client] {
            char start;
            // Each child blocks on the pipe until the parent has registered the console, so no
            // post meets a missing console. A pipe closed without a byte gives exit code 10.
            if (!readAll(go.readEnd(), &start, 1)) return 10;
            J4Automation automation(block.name());
            // A long post time-out makes a child wait on a full queue instead of dropping the
            // command.
            automation.setPostTimeout(milliseconds(GUARD_MS));
            for (int seq = 0; seq < PER_CLIENT; ++seq) {
                // Every tenth command carries a path that names its sender and number.
                const PostResult r =
                    seq % 10 == 0 ? automation.Load("/c" + std::to_string(client) + "/" +
                                                    std::to_string(seq) + std::string(200, 'p'))
                                  : automation.SetSubmasterLevel(client, seq);
                // Puts the failing PostResult into the exit code as 20 plus its value, so the
                // parent's exit-code check shows which result it was.
                if (r != PostResult::Posted) return 20 + static_cast<int>(r);
            }
            return 0;
        }));
    }

    platform::Event wakeUp;
    ConsoleSide console(block.name());
    ASSERT_EQ(testing::registerWithEvent(console, wakeUp), J4AUTO_OK);
    // One byte per child, and each child reads exactly one, so all four are released together.
    const char start[CLIENTS] = {};
    ASSERT_TRUE(writeAll(go.writeEnd(), start, CLIENTS));

    std::vector<int> nextSeq(CLIENTS, 0);
    int received = 0;
    while (received < CLIENTS * PER_CLIENT) {
        ASSERT_TRUE(wakeUp.wait(GUARD_MS)) << "stalled after " << received;
        J4AutoCommand c{};
        int r;
        // Drains everything queued at each wake-up, since one wake-up can cover several commands.
        while ((r = console.take(c)) != J4AUTO_EMPTY) {
            ASSERT_EQ(r, J4AUTO_OK);
            // Submaster commands carry sender and sequence as their two arguments, while loads
            // have them parsed from the path.
            int client = c.argument1, seq = c.argument2;
            if (c.code == 14) {
                ASSERT_EQ(std::sscanf(c.path, "/c%d/%d", &client, &seq), 2) << c.path;
                // The length check catches a torn path: "/c0/" has the same length as "/cN/" for
                // any one-digit client, so the expected length is the sequence digits plus 4 plus
                // 200.
                ASSERT_EQ(std::strlen(c.path), ("/c0/" + std::to_string(seq)).size() + 200);
            } else {
                ASSERT_EQ(c.code, 1);
            }
            ASSERT_GE(client, 0);
            ASSERT_LT(client, CLIENTS);
            ASSERT_EQ(seq, nextSeq[client]) << "client " << client;  // none lost, in order
            ++nextSeq[client];
            ++received;
        }
    }
    for (pid_t pid : children) EXPECT_EQ(exitCodeOf(pid), 0);
}

// Two children in turn die holding postLock, and posts after that must still get through.
TEST(Processes, AClientKilledHoldingTheQueueLockDoesNotWedgeOthers) {
#if defined(__SANITIZE_THREAD__)
    // The thread sanitizer cannot see a lock taken in another process and reports the
    // recovered robust mutex's unlock as an unlock of an unlocked mutex.
    GTEST_SKIP() << "cross-process robust mutex recovery is invisible to the sanitizer";
#endif
    testing::TestBlock block;
    for (int round = 0; round < 2; ++round) {
        const pid_t holder = forkChild([&] {
            std::string error;
            auto mine = SharedBlock::attach(block.name(), &error);
            if (!mine) return 1;
            const int rc = pthread_mutex_lock(&mine->layout().postLock);
            // The second round finds the first holder dead and gets EOWNERDEAD. It takes the lock
            // without marking it consistent and dies holding it as well.
            if (rc != 0 && rc != EOWNERDEAD) return 2;
            _exit(0);  // dies holding it, with the block still mapped as a client's is
        });
        ASSERT_EQ(exitCodeOf(holder), 0);
    }
    platform::Event wakeUp;
    ConsoleSide console(block.name());
    ASSERT_EQ(testing::registerWithEvent(console, wakeUp), J4AUTO_OK);
    J4Automation client(block.name());
    client.setPostTimeout(milliseconds(GUARD_MS));
    // Both posts must succeed despite the lock left by two dead holders, and they must come out in
    // order: Play as code 10, then Stop as 11.
    EXPECT_EQ(client.Play(-1), PostResult::Posted);
    EXPECT_EQ(client.Stop(), PostResult::Posted);
    J4AutoCommand c{};
    ASSERT_EQ(console.take(c), J4AUTO_OK);
    EXPECT_EQ(c.code, 10);
    ASSERT_EQ(console.take(c), J4AUTO_OK);
    EXPECT_EQ(c.code, 11);
}

// The console lives in a child process, and the client's view must follow whether that process is
// still alive.
TEST(Processes, ConnectedFollowsTheConsoleProcess) {
    testing::TestBlock block;
    Pipe ready;
    const pid_t consolePid = forkChild([&] {
        platform::Event wakeUp;
        ConsoleSide console(block.name());
        if (testing::registerWithEvent(console, wakeUp) != J4AUTO_OK) return 1;
        // Tells the parent that registration is done before the parent opens its client.
        writeAll(ready.writeEnd(), "r", 1);
        // Keeps the console registered until it is killed, and it never unregisters.
        for (;;) pause();
    });
    char byte;
    ASSERT_TRUE(readAll(ready.readEnd(), &byte, 1));
    J4Automation client(block.name());
    EXPECT_EQ(client.IsConnected(), 1);
    // Killed without a chance to unregister: the kernel drops its lock.
    kill(consolePid, SIGKILL);
    // A killed child reads as 128 plus its signal, so this confirms that SIGKILL ended it rather
    // than a normal exit.
    EXPECT_EQ(exitCodeOf(consolePid), 128 + SIGKILL);
    EXPECT_EQ(client.IsConnected(), 0);
    // Once the console is gone, posting reports NotConnected rather than queuing.
    EXPECT_EQ(client.Stop(), PostResult::NotConnected);
}

TEST(Processes, TheConsoleExportsEndToEnd) {
    testing::TestBlock block;
    Pipe ready, taken;
    const pid_t consolePid = forkChild([&] {
        setenv("J4_AUTOMATION_BLOCK", block.name().c_str(), 1);
        platform::Event wakeUp;
        // Published before registering, so the client's first reading already shows time 12345 and
        // state 1.
        AutoDllSetTime(12'345, 0, 1, 0);
        // A lambda without captures converts to the plain C callback type, and the context pointer
        // carries the event.
        const J4AutoWake setEvent = [](void* e) { static_cast<platform::Event*>(e)->set(); };
        if (AutoDllSetEvent(setEvent, &wakeUp) != J4AUTO_OK) return 1;
        writeAll(ready.writeEnd(), "r", 1);
        for (;;) {
            if (!wakeUp.wait(GUARD_MS)) return 2;
            J4AutoCommand c{};
            while (AutoDllGetCommand(&c) == J4AUTO_OK) {
                // Each taken command is copied raw into the pipe for the parent to check, then
                // confirmed at once.
                writeAll(taken.writeEnd(), &c, sizeof c);
                AutoDllCommandDone();
                // Stop, code 11, is the last command: the console unregisters itself and exits
                // with 0.
                if (c.code == 11) {
                    AutoDllSetEvent(nullptr, nullptr);
                    return 0;
                }
            }
        }
    });
    char byte;
    ASSERT_TRUE(readAll(ready.readEnd(), &byte, 1));
    J4Automation client(block.name());
    EXPECT_EQ(client.IsConnected(), 1);
    EXPECT_EQ(client.J4Time(), 12'345);
    EXPECT_EQ(client.J4State(), 1);
    ASSERT_EQ(client.Load("/shows/demo.j4"), PostResult::Posted);
    ASSERT_EQ(client.Automate(60'000, -1), PostResult::Posted);
    // The console confirms what it executed, across the process boundary.
    EXPECT_EQ(client.waitExecuted(milliseconds(GUARD_MS)), PostResult::Executed);
    client.setExecuteTimeout(milliseconds(GUARD_MS));
    // With an execute time-out set, Stop itself waits for the console's confirmation and reports
    // Executed.
    ASSERT_EQ(client.Stop(), PostResult::Executed);

    J4AutoCommand c{};
    // The commands come back through the pipe in posting order: Load, Automate, Stop.
    ASSERT_TRUE(readAll(taken.readEnd(), &c, sizeof c));
    EXPECT_EQ(c.code, 14);
    EXPECT_STREQ(c.path, "/shows/demo.j4");
    ASSERT_TRUE(readAll(taken.readEnd(), &c, sizeof c));
    EXPECT_EQ(c.code, 13);
    EXPECT_EQ(c.argument1, 60'000);
    EXPECT_EQ(c.argument2, -1);
    ASSERT_TRUE(readAll(taken.readEnd(), &c, sizeof c));
    EXPECT_EQ(c.code, 11);
    EXPECT_EQ(exitCodeOf(consolePid), 0);
    // The console unregistered after taking Stop and has already been reaped, so the client must
    // read 0.
    EXPECT_EQ(client.IsConnected(), 0);
}

}  // namespace
}  // namespace j4::automation
