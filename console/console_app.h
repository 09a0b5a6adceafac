#pragma once
// The console program's process-wide objects, its start-up and its shutdown.
//
// Start-up (start()) runs in a fixed order: the frame semaphore, the input event, the
// automation event and the three stop events; the driver binding (message 535 for a
// wrong interface version, 536 when the interface is in use, silent end when the user
// declines to go on without hardware); the scratch folder; the Mixer and Event Lists,
// the Template library and the effect library; the engine thread (time-critical), the
// DMX input thread and the automation thread; the front end's opening (the show);
// then the registrations: DMX input event with the driver, automation event with the
// automation library, and last the frame semaphore (driver or software clock), so the
// first engine tick runs only when everything exists.
//
// Shutdown (shutdown(), once, tolerating objects that were never made) runs it down:
// the network senders, the frame source and the input registration, the automation,
// DMX input and engine threads in that order, the driver, the automation registration,
// the scratch folder. No engine tick runs after the driver was released.
//
// Threads: start(), shutdown() and the main-thread services (serviceMainThread, the
// show operations) run on the main thread. The engine thread ticks the engine; the DMX
// input thread and the automation thread act through the engine's locked operations.

#include <array>
#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <ostream>
#include <string>
#include <vector>

#include "common/prompt.h"
#include "console/automation_commands.h"
#include "console/automation_port.h"
#include "console/dmx_input.h"
#include "console/panel_link/panel_link.h"
#include "console/show_document.h"
#include "console/show_session.h"
#include "console/temp_data_folder.h"
#include "engine/engine.h"
#include "links/artnet/artnet_sender.h"
#include "links/binding/driver_binding.h"
#include "links/citp/citp_link.h"
#include "links/ola/ola_sender.h"
#include "links/sacn/sacn_sender.h"
#include "links/sender/network_settings.h"
#include "platform/event.h"
#include "platform/semaphore.h"
#include "platform/settings_store.h"
#include "platform/signalled_thread.h"
#include "show/cue_store.h"
#include "show/device_store.h"
#include "show/effect_library.h"
#include "show/template_store.h"

namespace j4::console {

// The steps of shutdown, in the order they run.
enum class ShutdownStep {
    NetworkOutputsStopped,
    FrameSourceUnregistered,
    InputUnregistered,
    AutomationThreadStopped,
    InputThreadStopped,
    EngineThreadStopped,
    DriverReleased,
    AutomationUnregistered,
    ScratchFolderRemoved,
};
const char* shutdownStepText(ShutdownStep step);

// Watches the console from the inside (tests, traces). Called on the thread that does
// the work: tick() on the engine thread (it must not allocate or block), command() on
// the automation thread, step() on the main thread.
class ConsoleObserver {
  public:
    virtual ~ConsoleObserver() = default;
    virtual void tick(bool /*clockRead*/) {}
    virtual void command(const J4AutoCommand& /*command*/, CommandOutcome /*outcome*/) {}
    virtual void step(ShutdownStep /*step*/) {}
};

struct ConsoleOptions {
    common::Prompt* prompt = nullptr;      // required
    AutomationPort* automation = nullptr;  // required
    std::ostream* log = nullptr;           // details of failures; null: none
    links::DriverBinding::Options driver;  // the library and software-clock pacing
    std::string settingsRoot;              // empty: the environment's settings root
    ConsoleObserver* observer = nullptr;
    // Network outputs started at start-up (each can be started and stopped later with
    // toggleNetworkOutput); they use `network` (loopback by default).
    bool artnet = false;
    bool vjLink = false;
    bool visualizer = false;
    // The sACN and OLA outputs also start when their settings say so (value "Start"
    // of SETTINGS_KEY_SACN / SETTINGS_KEY_OLA); they read the rest of their settings
    // from the user's settings at each start.
    bool sacn = false;
    bool ola = false;
    links::NetworkSettings network;
    // Set by a front end that asks the user when no Art-Net node answers (it polls the
    // senders for the question); otherwise the senders keep searching quietly.
    bool askWhenNoNode = false;
    // The performance panel: started at the end of start-up (--quelvo), and then or
    // later as "Quelvo --headless" by a console without windows.
    bool startPanel = false;
    bool panelHeadless = false;
};

// The console's network outputs. Started ones join the engine's outputs in the order
// they start; at start-up the sACN and OLA outputs come after Art-Net.
enum class NetworkOutput { ArtNet, VjLink, Visualizer, Sacn, Ola };

class ConsoleApp {
  public:
    explicit ConsoleApp(ConsoleOptions options);
    ~ConsoleApp();
    ConsoleApp(const ConsoleApp&) = delete;
    ConsoleApp& operator=(const ConsoleApp&) = delete;

    // Runs start-up. `showPath` is the show to open at the end of it; empty opens the
    // last open file when there is one (a show that fails to open leaves an empty show).
    // False when start-up failed: the caller then runs shutdown().
    bool start(const std::string& showPath);
    void shutdown();

    // --- main thread ---
    // Set when the main thread has something to do (a show to open, a message to
    // show); wait on it with the other things the main loop waits for.
    platform::Event& mainWakeUp() { return mainWake_; }
    // Opens the shows automation asked for (through `openRequest` when given: the
    // windows open them their own way; otherwise openShow), shows message 540 once when
    // the interface was lost, reports once on the log a worker thread that ended on a
    // failed wait, and logs the OLA output's losing and finding olad (once an outage).
    void serviceMainThread(const std::function<void(const std::string& path)>& openRequest = {});
    // Opens a show: a changed show is offered for saving first (message 505). Messages
    // 503/554 (and the reason on the log) when it fails.
    bool openShow(const std::string& path);
    // Before exit: a changed show is offered for saving. False when the user cancelled.
    bool confirmExit();

    // --- state ---
    engine::Engine& engine() { return *engine_; }
    links::DriverBinding& binding() { return *binding_; }
    console::ShowDocument& document() { return *document_; }
    // The edit path into the show for every thread but the engine's.
    ShowSession& session() { return *session_; }
    show::DeviceStore& devices() { return devices_; }
    show::CueStore& cues() { return cues_; }
    // The Template library (user-interface thread only, as every library operation).
    show::TemplateStore& templates() { return templates_; }
    // Whether this installation authors certified Templates (read from the machine
    // settings on each call, so it follows a change of the installation).
    show::Authoring authoring() const { return show::Authoring::fromSettings(machineSettings_); }
    const show::TemplateStore& templates() const { return templates_; }
    // The user's settings (window placements, the last open show).
    platform::SettingsStore& userSettings() { return userSettings_; }
    bool noHardware() const { return noHardware_; }
    bool started() const { return started_; }
    int64_t ticks() const { return ticks_.load(std::memory_order_relaxed); }
    const platform::SignalledThread& engineThread() const { return engineThread_; }

    // --- network outputs (main thread) ---
    // Each exists from start-up on and feeds on the engine's frames only while started.
    links::ArtNetSender& artnet() { return *artnet_; }
    links::ArtNetSender& vjLink() { return *vj_; }
    links::CitpLink& visualizer() { return *citp_; }
    links::SacnSender& sacn() { return *sacn_; }
    links::OlaSender& ola() { return *ola_; }
    bool networkOutputStarted(NetworkOutput which);
    // Stops a started output, or starts a stopped one: false when the start failed
    // (the reason is on the log) and the output stays stopped.
    bool toggleNetworkOutput(NetworkOutput which);

    // --- the performance panel (main thread) ---
    // Starts the panel program from the console's own folder (Tools > "Quelvo...").
    bool launchPanel() { return panel_->launchPanel(); }
    panel_link::PanelLink& panelLink() { return *panel_; }

  private:
    bool startUp(const std::string& showPath);
    bool bindDriver();
    bool loadLibraries();
    void connectOutputs();
    void startNetworkOutputs();
    links::NetworkSender& sender(NetworkOutput which);
    bool startNetworkOutput(NetworkOutput which);
    int startSacn(const links::NetworkSettings& settings);
    int startOla(const links::NetworkSettings& settings);
    bool startsFromSettings(const char* key) const;
    void stopNetworkOutput(NetworkOutput which);
    void openInitialShow(const std::string& showPath);
    void reportFailedThreads();
    bool saveBeforeDiscard();

    void engineTick();
    void readInput();
    void drainAutomation();

    void say(int messageId);
    std::ostream& log();
    void note(ShutdownStep step);

    ConsoleOptions options_;
    platform::SettingsStore machineSettings_;
    platform::SettingsStore userSettings_;

    // Created first, in this order; closed last.
    platform::Semaphore frames_{0, 1000};
    platform::Event input_{platform::Event::Reset::Auto};
    platform::Event automationEvent_{platform::Event::Reset::Auto};

    std::unique_ptr<links::DriverBinding> binding_;
    show::CueStore cues_;
    show::DeviceStore devices_;
    show::TemplateStore templates_;
    show::EffectLibrary effects_;
    std::unique_ptr<engine::Engine> engine_;
    std::unique_ptr<console::ShowDocument> document_;
    std::unique_ptr<panel_link::PanelLink> panel_;
    std::unique_ptr<ShowSession> session_;
    std::unique_ptr<DmxInput> dmxInput_;
    std::unique_ptr<AutomationCommands> commands_;

    std::unique_ptr<links::ArtNetSender> artnet_;
    std::unique_ptr<links::ArtNetSender> vj_;
    std::unique_ptr<links::CitpLink> citp_;
    std::unique_ptr<links::SacnSender> sacn_;
    std::unique_ptr<links::OlaSender> ola_;

    platform::SignalledThread engineThread_;
    platform::SignalledThread inputThread_;
    platform::SignalledThread automationThread_;
    TempDataFolder scratch_;

    platform::Event mainWake_{platform::Event::Reset::Auto};
    std::mutex requestsLock_;
    std::vector<std::string> showRequests_;

    bool noHardware_ = false;
    bool started_ = false;
    bool shutDown_ = false;
    bool frameSourceRegistered_ = false;
    bool inputRegistered_ = false;
    bool automationRegistered_ = false;
    std::array<bool, 3> threadFailureReported_{};  // engine, DMX input, automation
    std::atomic<int64_t> ticks_{0};
};

}  // namespace j4::console
