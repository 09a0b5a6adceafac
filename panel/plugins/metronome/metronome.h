#pragma once
// The metronome beat plug-in's clock: a thread that produces one beat per period at
// absolute deadlines (beat n at start + n x period, so the tempo never drifts) and
// releases the panel's beat semaphore once per beat. A tempo change takes effect from
// the last beat on.
//
// Beats the panel has not fetched yet are counted, at most as many as the semaphore
// holds (QUELVO_PI_SEMAPHORE_MAXIMUM): a panel that stops fetching never makes the
// plug-in grow or block, and never finds more events than signals.
//
// Threads: start/stop from the panel's thread (its plug-in calls); setTempo from any
// thread; takeBeat from the panel's engine thread. The metronome's own mutex guards its
// fields; the semaphore is released outside it.

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <thread>

#include "panel/plugins/quelvo_plugin.h"

namespace j4::panel::plugins {

class Metronome {
  public:
    // The tempi a chaser can follow: one step per 0.04 s .. 10 s.
    static constexpr int MIN_BPM = 6;
    static constexpr int MAX_BPM = 1500;
    static constexpr int DEFAULT_BPM = 120;
    static constexpr int MAX_PENDING = QUELVO_PI_SEMAPHORE_MAXIMUM;

    ~Metronome() { stop(); }

    // False when it already runs or the thread cannot start.
    bool start(QuelvoPIBeatSemaphore semaphore, int bpm, uint8_t chaserMask);
    // No release happens after it returns.
    void stop();
    // False (nothing changes) for a tempo outside MIN_BPM..MAX_BPM.
    bool setTempo(int bpm);
    int tempo() const;
    // One pending beat: true with the chaser mask, false when there is none.
    bool takeBeat(uint8_t& chaserMask);
    int pending() const;

  private:
    void run();

    mutable std::mutex mutex_;
    std::condition_variable wake_;
    std::thread thread_;
    QuelvoPIBeatSemaphore semaphore_{};
    bool stopping_ = false;
    int bpm_ = DEFAULT_BPM;
    uint8_t mask_ = 0x0F;
    int pending_ = 0;
    std::chrono::steady_clock::time_point lastBeat_;
};

}  // namespace j4::panel::plugins
