/*
 * Runs another program as a child whose standard input and output are pipes to this process and
 * whose standard error is appended to a log file. writeLine and readLine then exchange whole
 * lines, with a timeout on reads, and waitExit and stop reap the child and keep its wait status.
 * enterPrivateSharedMemory moves the calling process into its own mount and IPC namespaces with a
 * fresh /dev/shm, which children started afterwards inherit.
 */
#include "midi/tests/piped_child.h"

#include <fcntl.h>
#include <poll.h>
#include <sched.h>
#include <signal.h>
#include <sys/mount.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>

namespace j4::midi::testing {

// Both pipes are close-on-exec, so only the ends that dup2 copies onto fds 0 and 1 survive exec in
// the child. On any early return, pid_, in_ and out_ keep their initial values and the object has
// no child.
PipedChild::PipedChild(const std::vector<std::string>& argv, const std::string& logPath) {
    int toChild[2], fromChild[2];
    if (::pipe2(toChild, O_CLOEXEC) != 0) return;
    if (::pipe2(fromChild, O_CLOEXEC) != 0) {
        ::close(toChild[0]);
        ::close(toChild[1]);
        return;
    }
    // The argument array is built before fork, so the child only makes system calls. Its pointers
    // stay valid because argv outlives the exec.
    std::vector<char*> args;
    for (const auto& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    // Recorded before fork so that the child can tell whether its parent is still the test.
    const pid_t parent = ::getpid();
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::prctl(PR_SET_PDEATHSIG, SIGKILL);
        if (::getppid() != parent) ::_exit(127);  // the test already died
        ::dup2(toChild[0], 0);
        ::dup2(fromChild[1], 1);
        // If the log cannot be opened, the child keeps the parent's standard error.
        const int log = ::open(logPath.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0644);
        if (log >= 0) ::dup2(log, 2);
        ::execvp(args[0], args.data());
        ::_exit(127);
    }
    ::close(toChild[0]);
    ::close(fromChild[1]);
    // Fork failed, so the ends this process kept are closed too.
    if (pid < 0) {
        ::close(toChild[1]);
        ::close(fromChild[0]);
        return;
    }
    pid_ = pid;
    in_ = toChild[1];
    out_ = fromChild[0];
}

PipedChild::~PipedChild() {
    // A child not yet reaped gets SIGTERM; stop escalates to SIGKILL if it does not exit.
    if (pid_ > 0 && status_ < 0) stop(SIGTERM);
    if (in_ >= 0) ::close(in_);
    if (out_ >= 0) ::close(out_);
}

// Loops over partial writes and retries on EINTR. Returns false once input is closed or a write
// fails.
bool PipedChild::writeLine(const std::string& line) {
    if (in_ < 0) return false;
    const std::string text = line + "\n";
    std::size_t done = 0;
    while (done < text.size()) {
        const ssize_t n = ::write(in_, text.data() + done, text.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        done += static_cast<std::size_t>(n);
    }
    return true;
}

// Lines come from buffer_ first, and a partial line stays there for the next call: with
// "ready\nse" buffered, it returns "ready" and keeps "se". At end of file, out_ is closed and the
// loop goes on, so it returns false once the buffer holds no complete line.
bool PipedChild::readLine(std::string& line, int timeoutMs) {
    const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    for (;;) {
        const auto nl = buffer_.find('\n');
        if (nl != std::string::npos) {
            line = buffer_.substr(0, nl);
            buffer_.erase(0, nl + 1);
            return true;
        }
        if (out_ < 0) return false;
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            until - std::chrono::steady_clock::now());
        if (left.count() <= 0) return false;
        pollfd p{out_, POLLIN, 0};
        // A poll timeout or error goes back to recompute the time left, so the overall deadline
        // holds across interruptions.
        if (::poll(&p, 1, static_cast<int>(left.count())) <= 0) continue;
        char chunk[4096];
        const ssize_t n = ::read(out_, chunk, sizeof chunk);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            ::close(out_);
            out_ = -1;
            continue;
        }
        buffer_.append(chunk, static_cast<std::size_t>(n));
    }
}

void PipedChild::closeInput() {
    if (in_ >= 0) ::close(in_);
    in_ = -1;
}

// status_ caches the first wait status so that later calls do not wait again. The result is the
// exit code, or -1 for no child, a death by signal, or a timeout.
int PipedChild::waitExit(int timeoutMs) {
    if (pid_ <= 0) return -1;
    if (status_ >= 0) return WIFEXITED(status_) ? WEXITSTATUS(status_) : -1;
    const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    for (;;) {
        int status = 0;
        const pid_t r = ::waitpid(pid_, &status, WNOHANG);
        if (r == pid_) {
            status_ = status;
            return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        }
        if (std::chrono::steady_clock::now() > until) return -1;
        // Bounded wait for another process: polls, asserts nothing on time.
        ::usleep(2000);
    }
}

// Unlike waitExit, returns the raw wait status. A child that ignores the signal for five seconds
// is killed with SIGKILL and reaped without a timeout.
int PipedChild::stop(int signal) {
    if (pid_ <= 0) return -1;
    if (status_ >= 0) return status_;
    ::kill(pid_, signal);
    if (waitExit(5000) < 0 && status_ < 0) {
        ::kill(pid_, SIGKILL);
        int status = 0;
        ::waitpid(pid_, &status, 0);
        status_ = status;
    }
    return status_;
}

// Each failing step reports its name and errno text through why, when given. Mounts are made
// private before the tmpfs goes onto /dev/shm, so the new mount does not spread to the namespace
// the process left. Mode 1777 makes the new /dev/shm world-writable with the sticky bit.
bool enterPrivateSharedMemory(std::string* why) {
    auto fail = [&](const char* what) {
        if (why) *why = std::string(what) + ": " + std::strerror(errno);
        return false;
    };
    if (::unshare(CLONE_NEWNS | CLONE_NEWIPC) != 0) return fail("unshare");
    if (::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0)
        return fail("making mounts private");
    if (::mount("tmpfs", "/dev/shm", "tmpfs", MS_NOSUID | MS_NODEV, "mode=1777") != 0)
        return fail("mounting a private /dev/shm");
    return true;
}

}  // namespace j4::midi::testing
