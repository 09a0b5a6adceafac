// Quelvo: the performance panel program. The engine plays the console through the
// automation library, the data comes from the console's exchange file, and the
// console's messages arrive on the panel's socket. It ends when the console closes it
// (or on SIGINT / SIGTERM), or, with its window, when the user closes it.
//
//   Quelvo [--headless] [--commands]
//
// With a display (and the windows built) the panel shows its skinned window
// (panel/app/windowed_panel.h). --headless, or no display, runs it without one;
// --commands (headless) reads command lines on standard input (headless_commands.h) and
// reports every load on standard output as "loaded N" (N Sequences in use).

#include <poll.h>
#include <signal.h>
#include <sys/signalfd.h>
#include <unistd.h>

#include <cstdlib>
#include <iostream>
#include <string>
#include <string_view>

#include "automation/j4_automation.h"
#include "common/panel_link_names.h"
#include "common/string_table.h"
#include "panel/engine/automation_port.h"
#include "panel/engine/panel_engine.h"
#include "panel/program/headless_commands.h"
#include "panel/program/panel_program.h"
#include "platform/settings_store.h"

#ifdef J4_PANEL_WINDOWS
#include "panel/app/windowed_panel.h"
#endif

namespace {

using namespace j4;

void show(const std::string& text) {
    std::cerr << common::PANEL_CAPTION << ": " << text << "\n";
}

// Reads whole lines from standard input without blocking the loop.
class LineReader {
  public:
    // False at the end of the input.
    bool read(const std::function<void(const std::string&)>& onLine) {
        char buffer[4096];
        const ssize_t n = ::read(STDIN_FILENO, buffer, sizeof buffer);
        if (n <= 0) return n < 0 && errno == EINTR;
        pending_.append(buffer, static_cast<size_t>(n));
        for (size_t end; (end = pending_.find('\n')) != std::string::npos;) {
            onLine(pending_.substr(0, end));
            pending_.erase(0, end + 1);
        }
        // A line longer than any command is dropped, not kept growing.
        if (pending_.size() > 65536) pending_.clear();
        return true;
    }

  private:
    std::string pending_;
};

// Whether a window could be shown: a display to connect to, or a platform chosen
// explicitly (offscreen in tests).
bool displayAvailable() {
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"}) {
        const char* value = std::getenv(name);
        if (value != nullptr && *value != '\0') return true;
    }
    return false;
}

}  // namespace

int main(int argc, char** argv) {
    bool commands = false;
    bool headless = false;
    for (int i = 1; i < argc; ++i) {
        const std::string_view a(argv[i]);
        if (a == "--commands") {
            commands = headless = true;
        } else if (a == "--headless") {
            headless = true;
        } else {
            std::cerr << "Usage: Quelvo [--headless] [--commands]\n";
            return 2;
        }
    }
    // Before any thread exists: every thread inherits the mask, the signals queue for
    // the signalfd.
    sigset_t exitSignals;
    sigemptyset(&exitSignals);
    sigaddset(&exitSignals, SIGINT);
    sigaddset(&exitSignals, SIGTERM);
    if (::pthread_sigmask(SIG_BLOCK, &exitSignals, nullptr) != 0) return 1;
    const int signals = ::signalfd(-1, &exitSignals, SFD_CLOEXEC | SFD_NONBLOCK);
    if (signals < 0) return 1;
#ifdef J4_PANEL_WINDOWS
    if (!headless) {
        if (displayAvailable()) return panel::app::runWindowedPanel(argc, argv, signals);
        std::cerr << "Quelvo: no display; running without the window\n";
    }
#else
    (void)headless;
#endif

    automation::J4Automation automation;
    panel::AutomationPort port(automation);
    panel::PanelEngine engine(port);
    platform::SettingsStore user(platform::SettingsScope::User);

    panel::program::PanelProgramOptions options;
    options.report = show;
    if (commands) options.loaded = [](int used) { std::cout << "loaded " << used << std::endl; };
    panel::program::PanelProgram program(engine, user, options);
    switch (program.start()) {
        case panel::program::PanelProgram::Start::Running:
            break;
        case panel::program::PanelProgram::Start::AlreadyRunning:
            show(common::PANEL_TEXT_ALREADY_RUNNING);
            return 3;
        case panel::program::PanelProgram::Start::Failed:
            return 1;
    }
    panel::PeriodicTickTimer timer;
    if (!engine.startThread(timer)) {
        show(common::PANEL_TEXT_UNKNOWN_ERROR);
        engine.shutdown();
        return 1;
    }

    LineReader reader;
    bool input = commands;
    while (!program.ended()) {
        if (program.servicePosted()) continue;
        pollfd fds[3] = {{signals, POLLIN, 0},
                         {program.socketFd(), POLLIN, 0},
                         {input ? STDIN_FILENO : -1, POLLIN, 0}};
        if (::poll(fds, 3, -1) < 0) {
            if (errno == EINTR) continue;
            break;
        }
        if (fds[0].revents & POLLIN) break;
        if (fds[1].revents & POLLIN) program.serviceSocket();
        if (fds[2].revents & (POLLIN | POLLHUP)) {
            input = reader.read([&](const std::string& line) {
                std::cout << panel::program::runHeadlessCommand(line, engine,
                                                                program.exchangePath())
                          << std::endl;
            });
        }
    }
    engine.shutdown();
    ::close(signals);
    return 0;
}
