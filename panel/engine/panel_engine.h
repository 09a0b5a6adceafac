#pragma once
// PanelEngine: the performance panel's engine. It owns the four chasers, the two
// crossfaders, the grandmaster, the random recall, the four submaster buttons, the bank
// of Sequences and the beat plug-ins, and plays the console only through a ConsolePort
// (the automation library).
//
// Threads and lock. One re-entrant panel lock guards all of it. The engine thread runs
// the 20 ms tick and fetches plug-in events; the window and the MIDI handler call the
// operations through lock(), which holds the panel lock for as long as the Access
// lives (keep it short). A recall inside the tick re-enters the lock. Console calls are
// made with the lock held; the lock order is panel lock -> the automation library's
// queue lock -> the beat semaphore's count lock (leaves). The plug-in's own thread only
// releases the beat semaphore and never takes the panel lock.
//
// The thread waits on its TickTimer (the ticks that fell due, run in turn), the beat
// semaphore (one plug-in event per signal) and the stop event. Tests drive the same code
// without the thread: tick() and fetchBeatEvent() by hand, or serviceOnce() as the
// thread would.
//
// Failure: operations cannot fail; values out of range are limited or ignored (see the
// parts' headers). startThread() reports a thread or timer that cannot be started.

#include <atomic>
#include <cstdint>
#include <functional>
#include <mutex>
#include <thread>

#include "panel/engine/beat_plugins.h"
#include "panel/engine/chaser.h"
#include "panel/engine/console_port.h"
#include "panel/engine/controller_switch.h"
#include "panel/engine/crossfader.h"
#include "panel/engine/grandmaster.h"
#include "panel/engine/random_recall.h"
#include "panel/engine/sequence.h"
#include "panel/engine/submaster_bank.h"
#include "panel/engine/tick_timer.h"
#include "platform/event.h"
#include "platform/semaphore.h"

namespace j4::panel {

// A millisecond count that only moves forward (it may wrap): the time of taps and beats.
using MillisecondClock = std::function<uint32_t()>;
uint32_t steadyMilliseconds();

class PanelEngine {
  public:
    class Access;

    // `clock` times taps and beats; `seed` seeds the random recall.
    PanelEngine(ConsolePort& console, MillisecondClock clock, uint32_t seed);
    // The system's time and a seed from it.
    explicit PanelEngine(ConsolePort& console);
    ~PanelEngine();
    PanelEngine(const PanelEngine&) = delete;
    PanelEngine& operator=(const PanelEngine&) = delete;

    // Holds the panel lock until the Access goes.
    Access lock();

    // One 20 ms pass: grandmaster, random recall (recalling the Sequence it picks),
    // crossfader 0, chasers 0 and 1, crossfader 1, chasers 2 and 3.
    void tick();
    // One plug-in event: a beat steps the BPM-locked, running chasers of its mask.
    void fetchBeatEvent();

    enum class Woke { Tick, Beat, Stop, TimedOut, Failed };
    // Waits for the stop event, the timer's ticks or the beat semaphore (in that order of
    // precedence) and handles what came: what the engine thread does in a loop.
    Woke serviceOnce(int timeoutMs);

    // Starts `timer` and the engine thread (real-time below the console's own threads when
    // the system grants it), which waits on the timer; the timer must outlive the thread.
    // False when either cannot start.
    bool startThread(TickTimer& timer);
    // Unloads the plug-in, switches the four aux submasters off (cue 0, level 0), stops
    // the timer and the thread. The console's X/Y faders and grand master stay as they
    // are. Safe to call twice.
    void shutdown();

    platform::Semaphore& beatSemaphore() { return beats_; }
    // Times the engine thread ran the tick (for tests waiting on the thread).
    uint64_t ticksRun() const { return ticksRun_.load(); }

  private:
    friend class Access;
    void recallLocked(const Sequence& s);

    ConsolePort& console_;
    MillisecondClock clock_;
    std::recursive_mutex lock_;
    platform::Event stopEvent_{platform::Event::Reset::Auto};
    platform::Semaphore beats_{0, QUELVO_PI_SEMAPHORE_MAXIMUM};

    std::array<Chaser, CHASER_COUNT> chasers_;
    std::array<Crossfader, CROSSFADER_COUNT> crossfaders_{};
    Grandmaster grandmaster_;
    RandomRecall random_;
    SubmasterBank submasters_;
    SequenceBank sequences_;
    BeatPlugins plugins_;
    int activeChaser_ = 0;
    bool activeChaserChanged_ = false;
    ControllerSwitch tapSwitch_;
    ControllerSwitch restartSwitch_;

    TickTimer* timer_ = nullptr;
    std::thread thread_;
    std::atomic<uint64_t> ticksRun_{0};
    bool shutDown_ = false;
};

// The engine's state with the panel lock held. Indexes outside their range are limited
// to it (chaser 0..3, crossfader 0..1).
class PanelEngine::Access {
  public:
    Chaser& chaser(int i);
    Chaser& activeChaser() { return chaser(engine_.activeChaser_); }
    int activeChaserIndex() const { return engine_.activeChaser_; }
    // 0..3; another value is ignored.
    void setActiveChaser(int i);
    // Read and clear: the active chaser was changed by a recall (the window shows it).
    bool takeActiveChaserChanged();
    Crossfader& crossfader(int q);
    Grandmaster& grandmaster() { return engine_.grandmaster_; }
    RandomRecall& randomRecall() { return engine_.random_; }
    SubmasterBank& submasters() { return engine_.submasters_; }
    SequenceBank& sequences() { return engine_.sequences_; }
    BeatPlugins& plugins() { return engine_.plugins_; }

    // Tap on a chaser at the engine clock's time.
    void tap(int chaser);
    // A continuous controller's switches (MIDI control changes 16 and 18): they act on
    // the active chaser when the value rises above 64, not again until it fell back.
    void controllerTap(int value);
    void controllerRestart(int value);

    // Recalls the Sequence at a place of the bank: with a saved chaser that chaser
    // becomes the active one; the Sequence is applied to the active chaser. A place
    // outside the bank does nothing.
    void recall(int page, int row, int column);
    // Recalls sequence number 1..48 of the current page.
    void recallNumber(int number);
    // Saves the active chaser into a place of the bank. False for a place outside it.
    bool saveActiveChaser(int page, int row, int column, const SavedValues& saved,
                          std::vector<uint8_t> picture, std::string name);

  private:
    friend class PanelEngine;
    explicit Access(PanelEngine& engine) : engine_(engine), hold_(engine.lock_) {}

    PanelEngine& engine_;
    std::unique_lock<std::recursive_mutex> hold_;
};

}  // namespace j4::panel
