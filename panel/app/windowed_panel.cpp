/*
 * Runs the windowed panel from start to exit. It makes the Qt application, automation port,
 * engine, settings and prompt, and shows the splash while the program starts, the engine thread
 * starts and the startup skin loads. Then it builds the window over ProgramServices, connects MIDI
 * input, and watches the program's socket and an optional signal descriptor. Each start failure
 * goes through failStart, which drops the splash, shows its warnings, shuts the engine down and
 * returns 1; an already-running start returns 3 instead. After the event loop ends, MIDI is
 * detached and ended before the engine shuts down.
 */
#include "panel/app/windowed_panel.h"

#include <unistd.h>

#include <QApplication>
#include <QDesktopServices>
#include <QGuiApplication>
#include <QIcon>
#include <QScreen>
#include <QSocketNotifier>
#include <QTimer>
#include <QUrl>
#include <iostream>
#include <memory>

#include "automation/j4_automation.h"
#include "common/panel_link_names.h"
#include "midi/midi_in.h"
#include "midi/system_backend.h"
#include "panel/app/open_dialogs.h"
#include "panel/app/program_services.h"
#include "panel/app/splash_picture.h"
#include "panel/app/splash_window.h"
#include "panel/dialogs/panel_icon.h"
#include "panel/dialogs/panel_warning.h"
#include "panel/engine/automation_port.h"
#include "panel/engine/panel_engine.h"
#include "panel/face/panel_window.h"
#include "panel/midi_control/midi_control.h"
#include "panel/midi_control/midi_event_pump.h"
#include "panel/program/panel_program.h"
#include "panel/skin/skin_catalog.h"
#include "platform/file_util.h"
#include "platform/settings_store.h"
#include "ui/framework/message_box_prompt.h"

namespace j4::panel::app {

namespace {

// Handles the messages the program posted to itself one per turn of the event loop, as
// posted window messages are: the dialogs a message ended are gone before the next one.
void drainPosted(program::PanelProgram& program, const std::function<void()>& ended) {
    // Once the program has ended, the callback (closeOrdered) runs and draining stops.
    if (program.ended()) {
        ended();
        return;
    }
    // A message that was handled schedules the next one on a zero-delay timer, so each message
    // gets its own event-loop turn. The captured program lives until exec returns.
    if (!program.servicePosted()) return;
    QTimer::singleShot(0, [&program, ended] { drainPosted(program, ended); });
}

}  // namespace

int runWindowedPanel(int argc, char** argv, int signalFd) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Quelvo"));
    QApplication::setWindowIcon(QIcon(dialogs::panelIcon(64)));

    automation::J4Automation automation;
    AutomationPort port(automation);
    PanelEngine engine(port);
    platform::SettingsStore user(platform::SettingsScope::User);
    platform::SettingsStore machine(platform::SettingsScope::Machine);
    ui::MessageBoxPrompt prompt;

    std::unique_ptr<SplashWindow> splash;
    // The splash is made only when there is a primary screen. processEvents lets it paint before
    // the slower start steps run.
    if (QGuiApplication::primaryScreen() != nullptr) {
        splash = std::make_unique<SplashWindow>(drawSplashPicture());
        splash->show();
        QApplication::processEvents();
    }
    // The splash is dropped before the warnings, so the on-top splash does not cover them.
    const auto failStart = [&](std::initializer_list<const char*> texts) {
        splash.reset();
        for (const char* text : texts) dialogs::warn(prompt, text);
        engine.shutdown();
        return 1;
    };

    // shown stays null until the window exists; options.show and applySkin check it, so a request
    // that comes earlier does nothing.
    face::PanelWindow* shown = nullptr;
    program::PanelProgramOptions options;
    options.report = [&prompt](const std::string& text) { dialogs::warn(prompt, text.c_str()); };
    options.endDialogs = [] { endOpenDialogs(); };
    options.show = [&shown] {
        if (shown == nullptr) return;
        if (shown->isMinimized()) shown->showNormal();
        shown->raise();
        shown->activateWindow();
    };
    program::PanelProgram program(engine, user, options);
    switch (program.start()) {
        case program::PanelProgram::Start::Running:
            break;
        case program::PanelProgram::Start::AlreadyRunning:
            // The running panel was asked to come to the front; this start just ends.
            std::cerr << "Quelvo: " << common::PANEL_TEXT_ALREADY_RUNNING << "\n";
            // failStart's return value of 1 is ignored; this path ends with status 3.
            failStart({});
            return 3;
        case program::PanelProgram::Start::Failed:
            return failStart({});  // a failed load was reported by the program
    }

    PeriodicTickTimer timer;
    if (!engine.startThread(timer)) return failStart({common::PANEL_TEXT_UNKNOWN_ERROR});

    // Skin settings are read from the machine store and the program folder. The startup skin is
    // chosen from them and the user's store. A failure is written to standard error and also shown
    // as two warnings.
    const skin::SkinSettings skins = skin::readSkinSettings(machine, platform::programFolder());
    skin::ChosenSkin startup = skin::startupSkin(skins, user);
    if (!startup.loaded()) {
        std::cerr << "Quelvo: " << startup.error << "\n";
        return failStart({common::PANEL_TEXT_ERROR_LOADING_SKIN, common::PANEL_TEXT_UNKNOWN_ERROR});
    }

    // menuChoice is left empty (the last {}).
    ProgramServices services({
        engine,
        user,
        machine,
        prompt,
        skins,
        [&program] { return program.exchangePath(); },
        [&shown](const skin::Skin& skin) {
            if (shown != nullptr) shown->setSkin(skin);
        },
        [](const std::string& location) {
            QDesktopServices::openUrl(QUrl::fromUserInput(QString::fromStdString(location)));
        },
        {},
    });
    face::PanelWindow window(engine, services, *startup.skin);
    startup.skin.reset();  // the window keeps its own copy
    shown = &window;
    // With the window as parent, the prompt's message boxes belong to the panel window.
    prompt.setParent(&window);
    window.show();
    // The splash is dropped only after the window has been shown.
    splash.reset();

    // MIDI: a port that stops working is reported once on standard error; a message box
    // in the middle of a show would only get in the way.
    midi::MidiIn midiIn(midi::makeSystemBackend(midi::BackendApi::Auto, "Quelvo"));
    midi_control::MidiControl midi(
        engine, midiIn, user,
        {[&window](int chaser) { window.postChaserSelection(chaser); },
         [](const std::string& reason) { std::cerr << "Quelvo: MIDI input lost: " << reason << "\n"; }});
    midi_control::MidiEventPump pump(midiIn, &window);
    midi.start();
    // The services learn about the MIDI handler only here, because the handler is built after the
    // window.
    services.setMidiControl(&midi);

    // The flag is set before close() so that confirmClose skips the question for this close.
    const auto closeOrdered = [&services, &window] {
        services.closeWithoutAsking();
        window.close();
    };
    // When the program's socket becomes readable, its input is serviced first, and then the
    // messages it posted are drained one per turn.
    QSocketNotifier consoleMessages(program.socketFd(), QSocketNotifier::Read);
    QObject::connect(&consoleMessages, &QSocketNotifier::activated, [&] {
        program.serviceSocket();
        drainPosted(program, closeOrdered);
    });
    std::unique_ptr<QSocketNotifier> exitSignals;
    if (signalFd >= 0) {
        exitSignals = std::make_unique<QSocketNotifier>(signalFd, QSocketNotifier::Read);
        QObject::connect(exitSignals.get(), &QSocketNotifier::activated, [&] {
            char drained[128];
            // Every pending byte is read, so the notifier does not fire again for signals already
            // seen; the loop ends when read returns 0 or less.
            while (::read(signalFd, drained, sizeof drained) > 0) {
            }
            // Any open dialogs are ended, and then the window closes without the question.
            endOpenDialogs();
            closeOrdered();
        });
    }

    const int status = QApplication::exec();
    // The services are detached from MIDI before midi.end(), and the engine is shut down last.
    services.setMidiControl(nullptr);
    midi.end();
    engine.shutdown();
    return status;
}

}  // namespace j4::panel::app
