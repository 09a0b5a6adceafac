/*
 * Runs a worker thread that sleeps until each beat is due, counts the beat and releases the
 * semaphore, while the panel drains the count through takeBeat. The beat fields are guarded by
 * mutex_. run holds it except while waiting and while calling release. start must come first, and
 * stop joins the thread before it clears the count.
 */
#include "panel/plugins/metronome/metronome.h"

#include <system_error>

namespace j4::panel::plugins {

namespace {
std::chrono::nanoseconds periodOf(int bpm) {
    // One minute in nanoseconds divided by the tempo: 120 bpm gives 500,000,000 ns, half a second.
    // bpm_ is always clamped or checked to MIN_BPM..MAX_BPM before it gets here, so the divisor is
    // never zero.
    return std::chrono::nanoseconds(60'000'000'000LL / bpm);
}
}  // namespace

bool Metronome::start(QuelvoPIBeatSemaphore semaphore, int bpm, uint8_t chaserMask) {
    std::lock_guard hold(mutex_);
    // A second start while the thread runs, or a semaphore with no release function, is refused
    // before any field changes.
    if (thread_.joinable() || !semaphore.release) return false;
    semaphore_ = semaphore;
    // Unlike setTempo, an out-of-range tempo falls back to DEFAULT_BPM instead of failing: 3 bpm
    // runs at 120.
    bpm_ = bpm >= MIN_BPM && bpm <= MAX_BPM ? bpm : DEFAULT_BPM;
    mask_ = chaserMask;
    pending_ = 0;
    stopping_ = false;
    lastBeat_ = std::chrono::steady_clock::now();
    try {
        // The thread starts while mutex_ is held, so run's first lock waits until start returns
        // and every field is set.
        thread_ = std::thread([this] { run(); });
    } catch (const std::system_error&) {
        return false;
    }
    return true;
}

void Metronome::stop() {
    {
        std::lock_guard hold(mutex_);
        if (!thread_.joinable()) return;
        stopping_ = true;
    }
    wake_.notify_all();
    // The join happens outside the lock because run needs mutex_ to see stopping_ and exit.
    thread_.join();
    std::lock_guard hold(mutex_);
    // Unfetched beats are dropped, so takeBeat returns false until the next start.
    pending_ = 0;
}

bool Metronome::setTempo(int bpm) {
    if (bpm < MIN_BPM || bpm > MAX_BPM) return false;
    {
        std::lock_guard hold(mutex_);
        bpm_ = bpm;
    }
    // Wakes run so its predicate notices the moved deadline and recomputes it from lastBeat_.
    wake_.notify_all();
    return true;
}

int Metronome::tempo() const {
    std::lock_guard hold(mutex_);
    return bpm_;
}

bool Metronome::takeBeat(uint8_t& chaserMask) {
    std::lock_guard hold(mutex_);
    if (pending_ == 0) return false;
    --pending_;
    chaserMask = mask_;
    return true;
}

int Metronome::pending() const {
    std::lock_guard hold(mutex_);
    return pending_;
}

void Metronome::run() {
    std::unique_lock hold(mutex_);
    while (!stopping_) {
        // Recomputed after every wake-up, so a new tempo counts from the last beat.
        const auto due = lastBeat_ + periodOf(bpm_);
        // This is true only when stopping or when the deadline moved. A plain timeout falls
        // through and emits the beat.
        if (wake_.wait_until(hold, due,
                             [&] { return stopping_ || lastBeat_ + periodOf(bpm_) != due; }))
            continue;
        // After a long stall (a suspended machine) the beats that were missed are
        // dropped rather than delivered in a burst.
        const auto now = std::chrono::steady_clock::now();
        // The next deadline is normally the scheduled one, which keeps beats drift-free. At 120
        // bpm, waking 2 s late is more than one period past due, so counting restarts from now.
        lastBeat_ = now - due > periodOf(bpm_) ? now : due;
        // The count saturates at MAX_PENDING, as the semaphore does, so events never outnumber
        // signals.
        if (pending_ < MAX_PENDING) ++pending_;
        // Copied under the lock because the release runs with mutex_ unlocked, so a callback that
        // calls takeBeat cannot block on it.
        const QuelvoPIBeatSemaphore semaphore = semaphore_;
        hold.unlock();
        semaphore.release(semaphore.context);
        hold.lock();
    }
}

}  // namespace j4::panel::plugins
