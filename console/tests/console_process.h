#pragma once
// The real console program in a child process on the simulated interface (frames
// stepped by hand through its control socket), with a private settings root, runtime
// folder and automation block, and the tools to drive and watch it from the test.

#include <sys/types.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "automation/j4auto.h"
#include "show/file/show_content.h"

namespace j4::console::testing {

// The library values of the machine settings ("TemplatePath", "EffectPath"); a value
// left out is not written at all, so the console falls back to its built-in library.
struct MachineLibraries {
    std::optional<std::string> templatePath;
    std::optional<std::string> effectPath;
    // Both name the libraries of the build tree, as an installation would.
    static MachineLibraries buildTree();
};

class ConsoleProcess {
  public:
    // Makes the private folders and the machine settings (`libraries`, simulation with
    // manual pacing) and writes `show` as show.j4.
    explicit ConsoleProcess(const show::ShowContent& show,
                            const MachineLibraries& libraries = MachineLibraries::buildTree());
    ~ConsoleProcess();
    ConsoleProcess(const ConsoleProcess&) = delete;
    ConsoleProcess& operator=(const ConsoleProcess&) = delete;

    // Starts CorvantaJ4 --headless on the show (plus `extra` arguments).
    bool start(const std::vector<std::string>& extra = {});
    // Waits until automation clients see the console.
    bool waitConnected();
    // SIGTERM (or another signal) and the exit status (128 + signal when killed).
    int stop(int signal = 15);
    // Waits for a console that ends by itself (a failed start-up); its exit status, or
    // -1 when it still runs after ten seconds (it is then killed).
    int waitForExit();
    // Runs another CorvantaJ4 with the same environment to its end; its exit status.
    int runSecondConsole(std::string* errors);
    pid_t pid() const { return pid_; }

    // One command to the simulated interface; its reply line.
    std::string simulation(const std::string& command) const;
    // The bytes the interface sends on `universe` (its send length).
    std::vector<uint8_t> transmitted(int universe = 1) const;
    // Steps one interface frame at a time until `done` holds (or a guard of frames
    // passes, which only a fault reaches).
    template <typename F>
    bool stepUntil(F done, int guardFrames = 600) {
        for (int i = 0; i < guardFrames; ++i) {
            if (done()) return true;
            stepAndSettle();
        }
        return done();
    }
    void stepAndSettle();

    // The console's clock as automation clients read it.
    struct Clock {
        int32_t time = -1, mode = -1, state = -1, timecode = -1;
    };
    Clock clock() const;

    J4AutoClient* client() const { return client_; }
    // The console's automation block, for another client (one client per thread).
    const std::string& blockName() const { return block_; }
    // Runs j4ctl with these arguments against this console; its exit status.
    int j4ctl(const std::vector<std::string>& arguments) const;

    const std::string& folder() const { return folder_; }
    std::string showPath() const { return folder_ + "/show.j4"; }
    std::string errors() const;  // what the console wrote on standard error
    std::vector<std::string> environment() const;

  private:
    std::string folder_;
    std::string block_;
    pid_t pid_ = -1;
    J4AutoClient* client_ = nullptr;
};

}  // namespace j4::console::testing
