#pragma once
// Names and scheduling classes of the suite's own threads. A name (at most 15
// characters, the kernel's limit) shows in top, perf and /proc/PID/task/*/comm, so a
// busy thread can be told apart from the others. The real-time classes need a privilege;
// without it a thread stays at normal priority, which is no reason to stop.

#include <thread>

namespace j4::platform {

enum class ThreadPriority {
    Normal,
    // The network outputs: real-time, just below the engine, so a frame the engine has
    // handed over goes on the wire before any ordinary thread runs.
    Output,
    // The engine thread: it paces the show and must win against every other thread of
    // ours. A middle real-time priority, not the highest: the kernel's own real-time
    // threads must still come first.
    TimeCritical,
    // A program that steers the console from outside (the performance panel's tick):
    // real-time so a busy desktop cannot stall a chase, below the console's engine and
    // outputs, and left on any processor.
    Steering,
};

// Sets the thread's name, cut to 15 characters.
void nameThread(std::thread& thread, const char* name);
// Whether the priority was granted (Normal always is: nothing changes). The engine and
// output classes also keep the thread on the frame processor (below).
bool setThreadPriority(std::thread& thread, ThreadPriority priority);

// The processor the engine and the outputs share: the highest-numbered one the process
// may run on, chosen once (the kernel's own housekeeping favours the first). Handing a
// frame to a sender on the same processor costs a plain switch once the engine sleeps;
// on another processor the wake-up must first wake that processor, which costs several
// times as much CPU and adds a tenth of a millisecond before the send on the machines
// we measured. -1 when the process may run on one processor only (nothing to choose).
int frameProcessor();

}  // namespace j4::platform
