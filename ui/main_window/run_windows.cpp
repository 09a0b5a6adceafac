// The console with its windows: the application object (and with it the display's
// platform) is made only here, after the command line chose the windows; the console
// starts with message boxes for its questions, the main window opens on the show, and
// SIGINT or SIGTERM close it as the Exit command would without its questions.

#include <sys/signalfd.h>
#include <unistd.h>

#include <QApplication>
#include <QFileDialog>
#include <QSocketNotifier>
#include <csignal>
#include <iostream>
#include <memory>

#include "console/automation_port.h"
#include "console/front_end.h"
#include "ui/framework/message_box_prompt.h"
#include "ui/framework/window_registry.h"
#include "ui/main_window/main_window.h"

namespace j4::console {

namespace {

// Show files through the platform's file dialogs ("Show Files (*.j4)", ".j4" added).
class DialogFileChooser final : public ui::FileChooser {
  public:
    std::optional<std::string> chooseShowToOpen() override {
        const QString path =
            QFileDialog::getOpenFileName(nullptr, QString(), QString(), "Show Files (*.j4)");
        if (path.isEmpty()) return std::nullopt;
        return path.toStdString();
    }
    std::optional<std::string> chooseShowToSave() override {
        QFileDialog dialog(nullptr, QString(), QString(), "Show Files (*.j4)");
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        dialog.setDefaultSuffix("j4");
        if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
            return std::nullopt;
        return dialog.selectedFiles().front().toStdString();
    }
};

}  // namespace

bool consoleHasWindows() {
    return true;
}

int runConsoleWithWindows(int argc, char** argv, const ConsoleCommandLine& line) {
    QApplication application(argc, argv);
    ui::MessageBoxPrompt prompt;
    LibraryAutomationPort automation;
    ConsoleOptions options;
    options.prompt = &prompt;
    options.automation = &automation;
    options.log = &std::cerr;
    applyCommandLine(line, options);
    // The windows ask the user when no Art-Net node answers.
    options.askWhenNoNode = true;

    // SIGINT and SIGTERM (blocked for every thread) arrive through a signalfd, from the
    // start on: a question start-up asks is answered as closing it would, the window is
    // closed without questions.
    sigset_t set;
    sigemptyset(&set);
    sigaddset(&set, SIGINT);
    sigaddset(&set, SIGTERM);
    const int exitSignals = signalfd(-1, &set, SFD_CLOEXEC | SFD_NONBLOCK);
    QSocketNotifier notifier(exitSignals, QSocketNotifier::Read);
    std::unique_ptr<ui::MainWindow> window;
    bool stopRequested = false;
    QObject::connect(&notifier, &QSocketNotifier::activated, [&] {
        signalfd_siginfo info{};
        (void)::read(exitSignals, &info, sizeof info);
        stopRequested = true;
        if (QWidget* dialog = QApplication::activeModalWidget()) dialog->close();
        if (window) window->closeWithoutQuestions();
    });

    ConsoleApp app(options);
    int status = 0;
    if (app.start(line.showPath) && !stopRequested) {
        ui::WindowRegistry registry;
        DialogFileChooser chooser;
        window = std::make_unique<ui::MainWindow>(app, registry, prompt, chooser);
        prompt.setParent(window.get());
        window->show();
        status = application.exec();
        prompt.setParent(nullptr);
        window.reset();
    } else if (!stopRequested) {
        std::cerr << "CorvantaJ4: start-up failed\n";
        status = 1;
    }
    app.shutdown();
    ::close(exitSignals);
    return status;
}

}  // namespace j4::console
