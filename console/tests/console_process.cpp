/*
 * Runs the real console program as a child process for end-to-end tests. The constructor makes a
 * private folder under /tmp with settings and run sub-folders. It writes machine settings for the
 * libraries and a simulated interface whose frames advance only when stepped, writes the show, and
 * opens an automation client on a shared memory block named for this instance. start spawns the
 * console headless with an environment pointing at those folders and that block; waitConnected
 * polls the client, and simulation sends text commands to the simulated interface's socket. stop
 * or waitForExit reap the child; the destructor kills one still running, closes the client and
 * removes the block and the folder.
 */
#include "console/tests/console_process.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <thread>

#include "common/settings_names.h"
#include "console/tests/console_show.h"
#include "driver/driver_settings.h"
#include "driver/sim/simulation_control.h"
#include "platform/settings_store.h"

// The test process's own environment, copied into each child's by environment().
extern char** environ;

namespace j4::console::testing {

namespace {

std::string makeFolder() {
    // Under /tmp, not the build tree: the simulated interface's socket lives in this
    // folder, and a socket path may not exceed 107 bytes wherever the tree was cloned.
    std::string pattern = "/tmp/j4-console-XXXXXX";
    std::vector<char> buf(pattern.begin(), pattern.end());
    buf.push_back('\0');
    // mkdtemp replaces the X's in place, which needs the writable, nul-terminated buffer built
    // above.
    if (!::mkdtemp(buf.data())) throw std::runtime_error("mkdtemp failed");
    const std::string dir = buf.data();
    ::mkdir((dir + "/settings").c_str(), 0700);
    ::mkdir((dir + "/run").c_str(), 0700);
    return dir;
}

// Runs a program with `env` and standard error into `errorFile`; its pid.
pid_t spawn(const std::vector<std::string>& argv, const std::vector<std::string>& env,
            const std::string& errorFile) {
    // execve needs null-terminated arrays of char*; they point into argv and env, which are still
    // valid in the child after fork.
    std::vector<char*> args, envp;
    for (const auto& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    for (const auto& e : env) envp.push_back(const_cast<char*>(e.c_str()));
    envp.push_back(nullptr);
    const pid_t pid = ::fork();
    if (pid == 0) {
        // In the child only: standard error is appended to errorFile, so repeated runs add to it,
        // and standard output is discarded.
        const int err = ::open(errorFile.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0600);
        const int null = ::open("/dev/null", O_RDWR);
        if (err >= 0) ::dup2(err, 2);
        if (null >= 0) ::dup2(null, 1);
        ::execve(args[0], args.data(), envp.data());
        ::_exit(127);
    }
    // A failed fork returns -1, which start reports as false.
    return pid;
}

int exitStatus(int status) {
    // A normal exit gives its own code; death by a signal gives 128 plus the signal, so SIGKILL
    // (9) gives 137.
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

int waitFor(pid_t pid) {
    int status = 0;
    // -1 when waitpid does not report this child.
    if (::waitpid(pid, &status, 0) != pid) return -1;
    return exitStatus(status);
}

}  // namespace

MachineLibraries MachineLibraries::buildTree() {
    return {J4_TEMPLATE_LIBRARY_DIR, J4_EFFECT_LIBRARY_DIR};
}

ConsoleProcess::ConsoleProcess(const show::ShowContent& show, const MachineLibraries& libraries)
    : folder_(makeFolder()) {
    // The pid and a per-process counter keep block names distinct across processes and across
    // instances in one process.
    static std::atomic<int> counter{0};
    block_ = "/j4auto-console-test-" + std::to_string(::getpid()) + "-" +
             std::to_string(counter.fetch_add(1));
    platform::SettingsStore machine(platform::SettingsScope::Machine, folder_ + "/settings");
    if (libraries.templatePath)
        machine.writeString(common::SETTINGS_KEY, common::SETTING_TEMPLATE_PATH,
                            *libraries.templatePath);
    if (libraries.effectPath)
        machine.writeString(common::SETTINGS_KEY, common::SETTING_EFFECT_PATH,
                            *libraries.effectPath);
    // Manual pacing means the simulated interface sends a frame only when told to step.
    machine.writeNumber(driver::SETTINGS_KEY, driver::SETTING_SIMULATION, 1);
    machine.writeString(driver::SETTINGS_KEY, driver::SETTING_SIMULATION_PACING, "Manual");
    std::string error;
    if (!writeConsoleShow(showPath(), show, &error)) throw std::runtime_error(error);
    // Clients find a running console by its lock in the runtime folder.
    ::setenv("XDG_RUNTIME_DIR", (folder_ + "/run").c_str(), 1);
    // The client is opened before any console runs; waitConnected later polls it for the console's
    // arrival.
    client_ = j4auto_open(block_.c_str());
}

ConsoleProcess::~ConsoleProcess() {
    // A child still running is killed outright and reaped before its block and folder are removed.
    if (pid_ > 0) stop(SIGKILL);
    j4auto_close(client_);
    ::shm_unlink(block_.c_str());
    std::error_code ignored;
    // Removal errors are ignored so the destructor cannot throw.
    std::filesystem::remove_all(folder_, ignored);
}

std::vector<std::string> ConsoleProcess::environment() const {
    std::vector<std::string> env;
    for (char** e = environ; *e; ++e) {
        const std::string_view v(*e);
        // Inherited J4_ variables and XDG_RUNTIME_DIR are dropped so the child sees only this
        // instance's values, added below.
        if (v.starts_with("J4_") || v.starts_with("XDG_RUNTIME_DIR=")) continue;
        env.emplace_back(v);
    }
    env.push_back("J4_SETTINGS_ROOT=" + folder_ + "/settings");
    env.push_back("XDG_RUNTIME_DIR=" + folder_ + "/run");
    env.push_back("J4_AUTOMATION_BLOCK=" + block_);
    env.push_back("J4_CONSOLE_TRACE=1");
    return env;
}

bool ConsoleProcess::start(const std::vector<std::string>& extra) {
    // The show path always comes last, after any extra options.
    std::vector<std::string> argv = {J4_CONSOLE_PATH, "--headless"};
    argv.insert(argv.end(), extra.begin(), extra.end());
    argv.push_back(showPath());
    pid_ = spawn(argv, environment(), folder_ + "/stderr.txt");
    return pid_ > 0;
}

bool ConsoleProcess::waitConnected() {
    // Polls up to 10,000 times, 1 ms apart; if the console exits first it is reaped and the wait
    // gives up.
    for (int i = 0; i < 10'000; ++i) {
        if (j4auto_is_connected(client_) == 1) return true;
        int status = 0;
        if (::waitpid(pid_, &status, WNOHANG) == pid_) {
            pid_ = -1;
            return false;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return false;
}

int ConsoleProcess::stop(int signal) {
    // -1 when no child is running; otherwise the signal is sent and the child's exit status
    // returned.
    if (pid_ <= 0) return -1;
    ::kill(pid_, signal);
    const int status = waitFor(pid_);
    pid_ = -1;
    return status;
}

int ConsoleProcess::waitForExit() {
    if (pid_ <= 0) return -1;
    // Waits about 10 s for the console to leave by itself, then kills it and returns -1.
    for (int i = 0; i < 10'000; ++i) {
        int status = 0;
        if (::waitpid(pid_, &status, WNOHANG) == pid_) {
            pid_ = -1;
            return exitStatus(status);
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    stop(SIGKILL);
    return -1;
}

int ConsoleProcess::runSecondConsole(std::string* errors) {
    const std::string file = folder_ + "/second-stderr.txt";
    // A second headless console on the same folders, block and show, run to its end; its standard
    // error goes to a file of its own.
    const int status =
        waitFor(spawn({J4_CONSOLE_PATH, "--headless", showPath()}, environment(), file));
    if (errors) {
        std::ifstream in(file);
        std::stringstream s;
        s << in.rdbuf();
        *errors = s.str();
    }
    return status;
}

std::string ConsoleProcess::simulation(const std::string& command) const {
    // The socket of simulated interface 0 under the run folder; "no reply" stands in when none
    // comes back.
    return driver::sim::sendSimulationCommand(
               driver::sim::simulationSocketPath(folder_ + "/run/corvanta-j4", 0), command)
        .value_or("no reply");
}

std::vector<uint8_t> ConsoleProcess::transmitted(int universe) const {
    // The reply's first word is skipped and each following word read as a hex byte, so "x 0a ff"
    // gives {10, 255}.
    std::istringstream reply(simulation("transmitted " + std::to_string(universe)));
    std::string word;
    reply >> word;
    std::vector<uint8_t> bytes;
    while (reply >> word) bytes.push_back(static_cast<uint8_t>(std::stoul(word, nullptr, 16)));
    return bytes;
}

void ConsoleProcess::stepAndSettle() {
    simulation("step 1");
    // The console's engine thread takes the frame on its own time.
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
}

ConsoleProcess::Clock ConsoleProcess::clock() const {
    Clock c;
    j4auto_get_clock(client_, &c.time, &c.mode, &c.state, &c.timecode);
    return c;
}

int ConsoleProcess::j4ctl(const std::vector<std::string>& arguments) const {
    // Runs the control tool against this instance's block and returns its exit status.
    std::vector<std::string> argv = {J4CTL_PATH, "--block", block_};
    argv.insert(argv.end(), arguments.begin(), arguments.end());
    return waitFor(spawn(argv, environment(), folder_ + "/j4ctl-stderr.txt"));
}

std::string ConsoleProcess::errors() const {
    // The console's standard error so far, empty if nothing was written.
    std::ifstream in(folder_ + "/stderr.txt");
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

}  // namespace j4::console::testing
