/*
 * Drives the panel's chasers, crossfaders, grandmaster, random Sequence recall and beat plug-in
 * from one tick thread. The thread waits on the stop event, the tick timer and the beat semaphore.
 * Each tick and each beat takes the panel lock, and Access, obtained through lock(), reaches the
 * same objects from other threads. shutdown runs once: it unloads the plug-in, clears the aux
 * submasters, stops the timer and joins the thread.
 */
#include "panel/engine/panel_engine.h"

#include <algorithm>
#include <chrono>
#include <system_error>

#include "platform/thread_setup.h"
#include "platform/waitable.h"

namespace j4::panel {

namespace {
// A thread held up longer than this (a suspended machine) starts again from now rather
// than racing through every tick it missed.
constexpr uint64_t MOST_TICKS_CAUGHT_UP = 50;
}  // namespace

// Truncated to 32 bits, the count wraps about every 49.7 days; the chasers measure intervals with
// unsigned differences and so keep working across the wrap.
uint32_t steadyMilliseconds() {
    const auto now = std::chrono::steady_clock::now().time_since_epoch();
    return static_cast<uint32_t>(
        std::chrono::duration_cast<std::chrono::milliseconds>(now).count());
}

PanelEngine::PanelEngine(ConsolePort& console, MillisecondClock clock, uint32_t seed)
    : console_(console),
      clock_(std::move(clock)),
      chasers_{Chaser{0, console}, Chaser{1, console}, Chaser{2, console}, Chaser{3, console}},
      grandmaster_(console),
      random_(seed),
      submasters_(console),
      plugins_(beats_) {}

// The steady clock also seeds random recall, so the seed differs from run to run.
PanelEngine::PanelEngine(ConsolePort& console)
    : PanelEngine(console, steadyMilliseconds, steadyMilliseconds()) {}

PanelEngine::~PanelEngine() {
    shutdown();
}

PanelEngine::Access PanelEngine::lock() {
    return Access(*this);
}

void PanelEngine::tick() {
    std::lock_guard hold(lock_);
    grandmaster_.tick();
    // When a random recall falls due, only the columns of the chosen row whose Sequence is used
    // are offered, and pick may find none.
    if (random_.tick()) {
        const int page = sequences_.currentPage();
        const int row = random_.row();
        std::array<bool, RandomRecall::COLUMNS> used{};
        for (int c = 0; c < RandomRecall::COLUMNS; ++c) used[c] = sequences_.at(page, row, c)->used;
        if (const auto column = random_.pick(used))
            recallLocked(*sequences_.at(page, row, *column));
    }
    // Each chaser ticks after its crossfader, so it gets this tick's share.
    for (int q = 0; q < CROSSFADER_COUNT; ++q) {
        const auto [first, second] = crossfaders_[q].tick();
        chasers_[2 * q].tick(first);
        chasers_[2 * q + 1].tick(second);
    }
}

void PanelEngine::fetchBeatEvent() {
    std::lock_guard hold(lock_);
    const auto mask = plugins_.fetch();
    if (!mask) return;
    const uint32_t now = clock_();
    // Bit i beats chaser i, and every beat of one event shares one clock reading.
    for (int i = 0; i < CHASER_COUNT; ++i)
        if (*mask & (1u << i)) chasers_[i].beat(now);
}

void PanelEngine::recallLocked(const Sequence& s) {
    // Only a Sequence that saved an in-range chaser moves the active chaser, and it flags the
    // display once. Its values then go to whichever chaser is active.
    if (s.saved.chaser && s.chaser >= 0 && s.chaser < CHASER_COUNT && s.chaser != activeChaser_) {
        activeChaser_ = s.chaser;
        activeChaserChanged_ = true;
    }
    applySequence(chasers_[activeChaser_], s);
}

PanelEngine::Woke PanelEngine::serviceOnce(int timeoutMs) {
    // Without a timer (tests driving the engine by hand) only stop and beats wake it.
    platform::Waitable* tickSource = timer_ != nullptr ? static_cast<platform::Waitable*>(timer_)
                                                       : static_cast<platform::Waitable*>(&beats_);
    // waitAny gives the index of the signalled object: 0 is stop, 1 the tick source and 2 beats.
    // Without a timer the semaphore fills slots 1 and 2, and case 1 treats it as a beat.
    switch (platform::waitAny({&stopEvent_, tickSource, &beats_}, timeoutMs)) {
        case 0:
            return Woke::Stop;
        case 1:
            if (tickSource == &beats_) {
                fetchBeatEvent();
                return Woke::Beat;
            }
            // Every tick that fell due while the thread was held up, so chases keep time.
            for (uint64_t n = std::min(timer_->takeAcquired(), MOST_TICKS_CAUGHT_UP); n > 0; --n) {
                tick();
                ++ticksRun_;
            }
            return Woke::Tick;
        case 2:
            fetchBeatEvent();
            return Woke::Beat;
        case platform::WAIT_TIMEOUT:
            return Woke::TimedOut;
        default:
            return Woke::Failed;
    }
}

bool PanelEngine::startThread(TickTimer& timer) {
    // Refused while a thread runs or when either wait object is invalid. The reset keeps an
    // earlier stop from ending the new thread at once.
    if (thread_.joinable() || !stopEvent_.valid() || !beats_.valid()) return false;
    stopEvent_.reset();
    // The thread waits on the timer itself: one wake-up a tick, no timer thread.
    if (!timer.start()) return false;
    timer_ = &timer;
    try {
        thread_ = std::thread([this] {
            for (;;) {
                const Woke woke = serviceOnce(platform::WAIT_FOREVER);
                // A failed wait would fail again at once: end rather than spin.
                if (woke == Woke::Stop || woke == Woke::Failed) return;
            }
        });
    } catch (const std::system_error&) {
        // When the thread cannot be created, the timer is stopped and forgotten, leaving things as
        // before the call.
        timer.stop();
        timer_ = nullptr;
        return false;
    }
    platform::nameThread(thread_, "j4-panel-tick");
    // Refused without a real-time privilege: the thread then runs at normal priority.
    (void)platform::setThreadPriority(thread_, platform::ThreadPriority::Steering);
    return true;
}

void PanelEngine::shutdown() {
    {
        std::lock_guard hold(lock_);
        // The destructor calls shutdown too; later calls return here.
        if (shutDown_) return;
        shutDown_ = true;
        plugins_.unload();
        for (int i = 0; i < SUBMASTER_COUNT; ++i) {
            console_.setAuxSubCue(i, 0);
            console_.setAuxSubLevel(i, 0);
        }
    }
    // This runs outside the lock because the engine thread takes it in tick and fetchBeatEvent, so
    // joining while holding it would never return.
    if (timer_) timer_->stop();
    if (thread_.joinable()) {
        stopEvent_.set();
        thread_.join();
    }
    timer_ = nullptr;  // only the engine thread read it
}

Chaser& PanelEngine::Access::chaser(int i) {
    // Out-of-range indices clamp to the nearest chaser, whereas setActiveChaser ignores them.
    return engine_.chasers_[std::clamp(i, 0, CHASER_COUNT - 1)];
}

void PanelEngine::Access::setActiveChaser(int i) {
    if (i >= 0 && i < CHASER_COUNT) engine_.activeChaser_ = i;
}

bool PanelEngine::Access::takeActiveChaserChanged() {
    return std::exchange(engine_.activeChaserChanged_, false);
}

Crossfader& PanelEngine::Access::crossfader(int q) {
    return engine_.crossfaders_[std::clamp(q, 0, CROSSFADER_COUNT - 1)];
}

void PanelEngine::Access::tap(int i) {
    chaser(i).tap(engine_.clock_());
}

void PanelEngine::Access::controllerTap(int value) {
    if (engine_.tapSwitch_.risingEdge(value)) tap(engine_.activeChaser_);
}

void PanelEngine::Access::controllerRestart(int value) {
    if (engine_.restartSwitch_.risingEdge(value)) activeChaser().restart();
}

void PanelEngine::Access::recall(int page, int row, int column) {
    if (const Sequence* s = engine_.sequences_.at(page, row, column)) engine_.recallLocked(*s);
}

// Numbers count row by row on the current page: with C columns, number C + 2 is row 1, column 1.
void PanelEngine::Access::recallNumber(int number) {
    if (number < 1 || number > SEQUENCES_PER_PAGE) return;
    recall(engine_.sequences_.currentPage(), (number - 1) / SEQUENCE_COLUMNS,
           (number - 1) % SEQUENCE_COLUMNS);
}

bool PanelEngine::Access::saveActiveChaser(int page, int row, int column, const SavedValues& saved,
                                           std::vector<uint8_t> picture, std::string name) {
    Sequence* s = engine_.sequences_.at(page, row, column);
    // A position that at() does not find reports false; a saved slot is marked changed.
    if (!s) return false;
    *s = sequenceFromChaser(activeChaser(), engine_.activeChaser_, saved, std::move(picture),
                            std::move(name));
    engine_.sequences_.markChanged(page, row, column);
    return true;
}

}  // namespace j4::panel
