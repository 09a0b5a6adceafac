#include "console/console_app.h"

#include <sys/resource.h>

#include <cstring>
#include <iostream>

#include "common/settings_names.h"
#include "common/string_table.h"
#include "driver/dmx_dll.h"
#include "links/ola/ola_stream_connection.h"
#include "platform/file_util.h"
#include "show/library_locations.h"

namespace j4::console {

namespace {

// A stream that swallows everything, for a console without a log.
std::ostream& nullLog() {
    static std::ostream none(nullptr);
    return none;
}

platform::SettingsStore settingsStore(platform::SettingsScope scope, const std::string& root) {
    return root.empty() ? platform::SettingsStore(scope) : platform::SettingsStore(scope, root);
}

}  // namespace

const char* shutdownStepText(ShutdownStep step) {
    switch (step) {
        case ShutdownStep::NetworkOutputsStopped:
            return "network outputs stopped";
        case ShutdownStep::FrameSourceUnregistered:
            return "frame source unregistered";
        case ShutdownStep::InputUnregistered:
            return "DMX input unregistered";
        case ShutdownStep::AutomationThreadStopped:
            return "automation thread stopped";
        case ShutdownStep::InputThreadStopped:
            return "DMX input thread stopped";
        case ShutdownStep::EngineThreadStopped:
            return "engine thread stopped";
        case ShutdownStep::DriverReleased:
            return "driver released";
        case ShutdownStep::AutomationUnregistered:
            return "automation unregistered";
        case ShutdownStep::ScratchFolderRemoved:
            return "scratch folder removed";
    }
    return "?";
}

ConsoleApp::ConsoleApp(ConsoleOptions options)
    : options_(std::move(options)),
      machineSettings_(settingsStore(platform::SettingsScope::Machine, options_.settingsRoot)),
      userSettings_(settingsStore(platform::SettingsScope::User, options_.settingsRoot)) {
    binding_ = std::make_unique<links::DriverBinding>(options_.driver);
    engine_ = std::make_unique<engine::Engine>(*binding_, cues_);
    document_ = std::make_unique<console::ShowDocument>(
        console::ShowObjects{*engine_, devices_, cues_, effects_}, &userSettings_);
    panel_ = std::make_unique<panel_link::PanelLink>(
        userSettings_,
        panel_link::PanelLinkOptions{platform::programFolder(), options_.panelHeadless, 1000, 2000,
                                     options_.log});
    document_->setExtraData(panel_.get());
    document_->setInputBaseSink([this](int32_t base) { return binding_->setInputBase(base) == 0; });
    session_ = std::make_unique<ShowSession>(
        console::ShowObjects{*engine_, devices_, cues_, effects_}, *document_);
    dmxInput_ = std::make_unique<DmxInput>(*engine_, *session_);
    commands_ = std::make_unique<AutomationCommands>(*engine_, [this](std::string path) {
        // The automation thread only queues the request: the main thread opens shows.
        {
            std::lock_guard guard(requestsLock_);
            showRequests_.push_back(std::move(path));
        }
        mainWake_.set();
    });
}

ConsoleApp::~ConsoleApp() {
    shutdown();
}

std::ostream& ConsoleApp::log() {
    return options_.log ? *options_.log : nullLog();
}

void ConsoleApp::say(int messageId) {
    if (options_.prompt) options_.prompt->ask(messageId);
}

void ConsoleApp::note(ShutdownStep step) {
    if (options_.observer) options_.observer->step(step);
}

bool ConsoleApp::start(const std::string& showPath) {
    if (started_ || shutDown_ || !options_.prompt || !options_.automation) return false;
    started_ = startUp(showPath);
    return started_;
}

bool ConsoleApp::startUp(const std::string& showPath) {
    // 1. High priority for the whole process; refused without the privilege, which is
    // no reason not to run.
    (void)::setpriority(PRIO_PROCESS, 0, -10);

    // 2. The semaphore and events (the engine lock exists with the engine).
    if (!frames_.valid() || !input_.valid() || !automationEvent_.valid() || !mainWake_.valid())
        return false;

    // 3. No companion program holds the interface on this system (it announced itself
    // with a window of its own), so nothing is told and nothing waited for.

    // 4. The driver.
    if (!bindDriver()) return false;

    // 5. The scratch folder.
    if (!scratch_.prepare()) {
        log() << "j4: the scratch folder " << TempDataFolder::location()
              << " cannot be made private to this user\n";
        return false;
    }

    // 6, 7. The windowing system's libraries are started by the windows themselves,
    // not here: the headless console has none.

    // 8. The engine, then the libraries.
    if (!engine_->initialise()) return false;
    if (!loadLibraries()) return false;
    connectOutputs();

    // 9. The no-hardware flag was set by bindDriver().

    // 10. The threads.
    // The engine wakes on the driver's frames or, without hardware, straight on the
    // software clock's frame timer (disarmed, and so never signalled, with hardware).
    if (!engineThread_.start(
            {&frames_, &binding_->softwareClock().frameTicks()}, [this] { engineTick(); },
            "j4-engine", platform::ThreadPriority::TimeCritical))
        return false;
    if (!inputThread_.start(
            input_, [this] { readInput(); }, "j4-dmx-input"))
        return false;
    if (!automationThread_.start(
            automationEvent_, [this] { drainAutomation(); }, "j4-automation"))
        return false;

    // 11. What the main window does when it opens: the grand master at full, the
    // network outputs, the show.
    engine_->live().setGrandMaster(common::FULL_LEVEL);
    startNetworkOutputs();
    // The panel's exchange file exists (and is published) before the show is opened
    // into it.
    (void)panel_->start();
    openInitialShow(showPath);

    // 12. The registrations, the frame source last.
    if (binding_->registerInput(input_) != 0) return false;
    inputRegistered_ = true;
    if (const int r = options_.automation->setEvent(&automationEvent_); r != 0) {
        log() << "j4: automation cannot be offered"
              << (r == J4AUTO_IN_USE ? ": another console is running" : "") << "\n";
        return false;
    }
    automationRegistered_ = true;
    if (binding_->registerFrameSemaphore(frames_) != 0) return false;
    frameSourceRegistered_ = true;
    if (options_.startPanel) (void)panel_->launchPanel();

    // 13. Keeping the machine awake is left to the session: a headless console on a
    // server does not sleep, and the windows will ask the desktop when they exist.
    return true;
}

bool ConsoleApp::bindDriver() {
    int32_t version = 0;
    const int32_t result = binding_->load(*options_.prompt, version);
    if (result == links::BIND_CANCELLED) return false;
    if (version != DMX_DLL_VERSION) {
        say(common::MSG_DRIVER_VERSION_WRONG);
        return false;
    }
    if (result == links::BIND_IN_USE) {
        say(common::MSG_HARDWARE_IN_USE);
        return false;
    }
    if (result != links::BIND_HARDWARE && result != links::BIND_NO_HARDWARE) return false;
    noHardware_ = result == links::BIND_NO_HARDWARE;
    return true;
}

bool ConsoleApp::loadLibraries() {
    // Without machine settings (a fresh build, nothing installed) the built-in libraries
    // beside the program are used, and the log says so; settings that exist but are
    // broken still stop start-up, with the settings folder that was read.
    const std::string programFolder = platform::programFolder();
    show::LibraryLocation used;
    const auto noteAndCheck = [&](show::MessageId message, const char* setting,
                                  const char* library) {
        if (used.builtIn)
            log() << "j4: " << show::builtInLibraryNote(setting, library, used) << "\n";
        if (message == show::MessageId::None) return true;
        say(static_cast<int>(message));
        // Unreadable Template files are dropped and the console goes on (521).
        if (message == show::MessageId::SomeTemplatesNotLoaded) return true;
        log() << "j4: machine settings read from " << machineSettings_.folder() << "\n";
        return false;
    };
    return noteAndCheck(templates_.scan(machineSettings_, programFolder, &used),
                        common::SETTING_TEMPLATE_PATH, "Template library") &&
           noteAndCheck(effects_.scan(machineSettings_, programFolder, &used),
                        common::SETTING_EFFECT_PATH, "effect library");
}

void ConsoleApp::connectOutputs() {
    // The frame goes to the interface first; each network output joins the engine's
    // outputs while it is started (a stopped one costs the frame nothing). Send lengths
    // reach every output all along, so one started later sends the patch's lengths.
    citp_ = std::make_unique<links::CitpLink>();
    vj_ = std::make_unique<links::ArtNetSender>(links::SenderRole::VjNode);
    artnet_ = std::make_unique<links::ArtNetSender>(links::SenderRole::AllUniverses);
    sacn_ = std::make_unique<links::SacnSender>();
    ola_ = std::make_unique<links::OlaSender>(links::OlaStreamConnector::process());
    engine_->mixer().addOutput(binding_.get());
    devices_.addSendLengthListener(binding_.get());
    for (common::SendLengthListener* listener : std::initializer_list<common::SendLengthListener*>{
             citp_.get(), vj_.get(), artnet_.get(), sacn_.get(), ola_.get()})
        devices_.addSendLengthListener(listener);
    engine_->setTimePublisher(
        [port = options_.automation](const common::ClockReading& r) { port->setTime(r); });
}

void ConsoleApp::startNetworkOutputs() {
    if (options_.visualizer) (void)startNetworkOutput(NetworkOutput::Visualizer);
    if (options_.vjLink) (void)startNetworkOutput(NetworkOutput::VjLink);
    if (options_.artnet) (void)startNetworkOutput(NetworkOutput::ArtNet);
    if (options_.sacn || startsFromSettings(common::SETTINGS_KEY_SACN))
        (void)startNetworkOutput(NetworkOutput::Sacn);
    if (options_.ola || startsFromSettings(common::SETTINGS_KEY_OLA))
        (void)startNetworkOutput(NetworkOutput::Ola);
}

bool ConsoleApp::startsFromSettings(const char* key) const {
    return userSettings_.readNumber(key, common::SETTING_START_OUTPUT).value_or(0) == 1;
}

links::NetworkSender& ConsoleApp::sender(NetworkOutput which) {
    switch (which) {
        case NetworkOutput::ArtNet:
            return *artnet_;
        case NetworkOutput::VjLink:
            return *vj_;
        case NetworkOutput::Sacn:
            return *sacn_;
        case NetworkOutput::Ola:
            return *ola_;
        case NetworkOutput::Visualizer:
            break;
    }
    return *citp_;
}

bool ConsoleApp::networkOutputStarted(NetworkOutput which) {
    return sender(which).isStarted();
}

bool ConsoleApp::toggleNetworkOutput(NetworkOutput which) {
    if (sender(which).isStarted()) {
        stopNetworkOutput(which);
        return true;
    }
    return startNetworkOutput(which);
}

bool ConsoleApp::startNetworkOutput(NetworkOutput which) {
    links::NetworkSettings settings = options_.network;
    settings.askWhenNoNode = options_.askWhenNoNode;
    int result = 0;
    const char* name = "the Art-Net output";
    switch (which) {
        case NetworkOutput::ArtNet:
            result = artnet_->start(settings, {});
            break;
        case NetworkOutput::VjLink:
            name = "the VJ link";
            result = vj_->start(settings);
            break;
        case NetworkOutput::Visualizer:
            name = "the visualizer link";
            result = citp_->start(settings);
            break;
        case NetworkOutput::Sacn:
            name = "the sACN output";
            result = startSacn(settings);
            break;
        case NetworkOutput::Ola:
            name = "the OLA output";
            result = startOla(settings);
            break;
    }
    if (result != 0) {
        log() << "j4: " << name << " did not start: " << sender(which).startError() << "\n";
        return false;
    }
    (void)engine_->mixer().addOutput(&sender(which));
    return true;
}

int ConsoleApp::startSacn(const links::NetworkSettings& settings) {
    links::LoadedSacnSettings loaded = links::loadSacnSettings(userSettings_);
    for (const std::string& problem : loaded.problems)
        log() << "j4: " << problem << "; the default is used\n";
    return sacn_->start(settings, loaded.settings);
}

int ConsoleApp::startOla(const links::NetworkSettings& settings) {
    const links::LoadedOlaSettings loaded = links::loadOlaSettings(userSettings_);
    for (const std::string& problem : loaded.problems)
        log() << "j4: " << problem << "; the default is used\n";
    return ola_->start(settings, loaded.settings);
}

void ConsoleApp::stopNetworkOutput(NetworkOutput which) {
    // Off the engine's outputs first, so no frame reaches a sender being stopped.
    (void)engine_->mixer().removeOutput(&sender(which));
    sender(which).stop();
}

void ConsoleApp::openInitialShow(const std::string& showPath) {
    const std::string path =
        showPath.empty() ? console::ShowDocument::lastOpenFile(userSettings_) : showPath;
    if (path.empty()) return;
    openShow(path);
}

bool ConsoleApp::saveBeforeDiscard() {
    document_->noteOutsideChanges();
    if (!document_->changed()) return true;
    const auto answer =
        options_.prompt->ask(common::MSG_SAVE_CHANGES, common::STR_APP_CAPTION,
                             common::PromptButtons::YesNoCancel, common::PromptIcon::Question);
    if (answer == common::PromptAnswer::Cancel) return false;
    if (answer != common::PromptAnswer::Yes) return true;
    const std::string path = document_->path();
    if (path.empty()) {
        // Saving an untitled show needs a file name only the windows can ask for.
        log() << "j4: the untitled show has changes and no file to save them to\n";
        return false;
    }
    const console::SaveResult saved = document_->save(path);
    if (!saved.ok()) {
        say(saved.message);
        log() << "j4: " << saved.reason << "\n";
    }
    return saved.ok();
}

bool ConsoleApp::openShow(const std::string& path) {
    if (!saveBeforeDiscard()) {
        log() << "j4: " << path << " was not opened: the current show keeps its changes\n";
        return false;
    }
    const show::ShowReadResult result = session_->openShow(path);
    if (!result.ok()) {
        say(result.message);
        log() << "j4: " << result.reason << "\n";
        return false;
    }
    return true;
}

bool ConsoleApp::confirmExit() {
    return saveBeforeDiscard();
}

void ConsoleApp::serviceMainThread(const std::function<void(const std::string&)>& openRequest) {
    std::vector<std::string> requests;
    {
        std::lock_guard guard(requestsLock_);
        requests.swap(showRequests_);
    }
    // Each Load carries its own path; they are opened in the order they came.
    for (const std::string& path : requests) {
        if (openRequest)
            openRequest(path);
        else
            openShow(path);
    }
    binding_->reportLostCommunication(*options_.prompt);
    reportFailedThreads();
    if (ola_)
        if (const auto news = ola_->takeNews()) log() << "j4: " << *news << "\n";
}

void ConsoleApp::reportFailedThreads() {
    const platform::SignalledThread* threads[] = {&engineThread_, &inputThread_,
                                                  &automationThread_};
    const char* names[] = {"engine", "DMX input", "automation"};
    for (size_t i = 0; i < threadFailureReported_.size(); ++i) {
        if (!threads[i]->failed() || threadFailureReported_[i]) continue;
        threadFailureReported_[i] = true;
        log() << "j4: the " << names[i] << " thread has stopped: it cannot wait for its work ("
              << std::strerror(threads[i]->failure()) << "); restart the console\n";
    }
}

// ---- The threads ---------------------------------------------------------------------

void ConsoleApp::engineTick() {
    const bool read = engine_->tick();
    ticks_.fetch_add(1, std::memory_order_relaxed);
    if (options_.observer) options_.observer->tick(read);
}

void ConsoleApp::readInput() {
    InputChannels in;
    uint32_t masks[2] = {0, 0};
    if (binding_->getChannels(masks, in.levels.data()) != 0) return;
    in.changedLow = masks[0];
    in.changedHigh = masks[1] & 0xFFFFu;  // channels 32..47 only
    dmxInput_->process(in, engine_->mixer().dmxInputSettings().flags);
}

void ConsoleApp::drainAutomation() {
    J4AutoCommand command{};
    for (;;) {
        const int taken = options_.automation->getCommand(command);
        if (taken == J4AUTO_EMPTY) return;
        CommandOutcome outcome = CommandOutcome::Refused;
        if (taken == J4AUTO_OK) outcome = commands_->execute(command);
        if (outcome == CommandOutcome::Refused)
            log() << "j4: automation command " << command.code << " (" << command.argument1 << ", "
                  << command.argument2 << ") refused: malformed\n";
        if (options_.observer) options_.observer->command(command, outcome);
        // After acting, refused ones too: a client waiting for it may go on.
        options_.automation->commandDone();
    }
}

// ---- Shutdown ------------------------------------------------------------------------

void ConsoleApp::shutdown() {
    if (shutDown_) return;
    shutDown_ = true;

    // 0. The performance panel is asked to close (a bounded wait) and its exchange file
    // goes.
    panel_->close();

    // 1. The network senders.
    for (NetworkOutput which : {NetworkOutput::ArtNet, NetworkOutput::VjLink,
                                NetworkOutput::Visualizer, NetworkOutput::Sacn, NetworkOutput::Ola})
        if (artnet_ && sender(which).isStarted()) stopNetworkOutput(which);
    note(ShutdownStep::NetworkOutputsStopped);

    // 2. No more frames, no more input signals.
    if (frameSourceRegistered_) binding_->unregisterFrameSemaphore();
    frameSourceRegistered_ = false;
    note(ShutdownStep::FrameSourceUnregistered);
    if (inputRegistered_) binding_->unregisterInput();
    inputRegistered_ = false;
    note(ShutdownStep::InputUnregistered);

    // 3. The threads: automation, DMX input, engine. Each finishes what it is doing.
    automationThread_.stop();
    note(ShutdownStep::AutomationThreadStopped);
    inputThread_.stop();
    note(ShutdownStep::InputThreadStopped);
    engineThread_.stop();
    note(ShutdownStep::EngineThreadStopped);

    // 4. The driver: the engine thread is gone, so no tick can reach it any more.
    binding_->shutdown();
    note(ShutdownStep::DriverReleased);

    // 5. No companion program to tell (see start-up).

    // 6. Automation clients see the console gone.
    if (automationRegistered_) options_.automation->setEvent(nullptr);
    automationRegistered_ = false;
    note(ShutdownStep::AutomationUnregistered);

    // 7. The scratch folder.
    scratch_.remove();
    note(ShutdownStep::ScratchFolderRemoved);
    // 8. The engine lock, the semaphore and the events go with this object.
}

}  // namespace j4::console
