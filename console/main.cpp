// CorvantaJ4: the console program. Until its windows exist it runs headless.

#include <unistd.h>

#include <iostream>
#include <map>

#include "common/prompt.h"
#include "console/automation_port.h"
#include "console/console_app.h"
#include "console/front_end.h"
#include "console/headless/console_command_line.h"
#include "console/headless/headless_run.h"

namespace {

using namespace j4;

// J4_CONSOLE_TRACE=1: shutdown steps and the tick count at each on standard error.
class Trace final : public console::ConsoleObserver {
  public:
    explicit Trace(const console::ConsoleApp*& app) : app_(app) {}
    void step(console::ShutdownStep step) override {
        std::cerr << "j4: shutdown: " << console::shutdownStepText(step) << " (ticks "
                  << (app_ ? app_->ticks() : 0) << ")\n";
    }

  private:
    const console::ConsoleApp*& app_;
};

}  // namespace

int main(int argc, char** argv) {
    // Before any thread exists, so that every thread inherits the blocked mask.
    if (!console::blockExitSignals()) {
        std::cerr << "CorvantaJ4: cannot take over SIGINT and SIGTERM\n";
        return 1;
    }
    std::vector<std::string_view> arguments(argv + 1, argv + argc);
    const auto parsed = console::parseConsoleCommandLine(arguments);
    if (!parsed.line) {
        std::cerr << "CorvantaJ4: " << parsed.error << "\n\n" << console::consoleUsageText();
        return 2;
    }
    const console::ConsoleCommandLine& line = *parsed.line;
    if (line.help) {
        std::cout << console::consoleUsageText();
        return 0;
    }
    if (!line.headless) {
        // The windows load the display's platform only now, after the command line.
        if (console::consoleHasWindows()) return console::runConsoleWithWindows(argc, argv, line);
        std::cerr << "CorvantaJ4: this build has no windows: run it with --headless\n";
        return 2;
    }

    // Nobody answers questions: go on without hardware; save a changed show before
    // another is opened and at exit (the previous file stays as ".bak").
    auto defaults = common::HeadlessPrompt::consoleDefaults();
    defaults[common::MSG_SAVE_CHANGES] = common::PromptAnswer::Yes;
    common::HeadlessPrompt prompt(defaults);
    console::LibraryAutomationPort automation;

    const console::ConsoleApp* appForTrace = nullptr;
    Trace trace(appForTrace);
    const char* traceSetting = std::getenv("J4_CONSOLE_TRACE");

    console::ConsoleOptions options;
    options.prompt = &prompt;
    options.automation = &automation;
    options.log = &std::cerr;
    options.observer = traceSetting && std::string_view(traceSetting) == "1" ? &trace : nullptr;
    console::applyCommandLine(line, options);

    console::ConsoleApp app(options);
    appForTrace = &app;
    int status = 0;
    if (app.start(line.showPath)) {
        console::HeadlessOptions headless;
        const bool terminal = ::isatty(STDOUT_FILENO) == 1;
        if (terminal || line.status) headless.status = &std::cout;
        headless.inPlace = terminal;
        const int signal = console::runHeadless(app, headless);
        if (signal < 0) {
            std::cerr << "CorvantaJ4: cannot wait for SIGINT and SIGTERM\n";
            status = 1;
        }
        app.confirmExit();
    } else {
        std::cerr << "CorvantaJ4: start-up failed\n";
        status = 1;
    }
    app.shutdown();
    return status;
}
