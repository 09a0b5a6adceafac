#pragma once
// The seven console calls the panel makes, and nothing else: each chaser's X and Y
// fader cues and levels, the grandmaster and the four aux submasters. The engine calls
// them while it holds the panel lock, from the engine thread and from the threads that
// drive the panel (window, MIDI); an implementation must not call back into the engine.
//
// Each call says whether the console took the command. A level that was not taken is
// sent again at the next tick (change detection compares with what the console has),
// so a console that was briefly unreachable catches up by itself.

#include <cstdint>

namespace j4::panel {

class ConsolePort {
  public:
    virtual ~ConsolePort() = default;
    virtual bool setXCue(int32_t fader, int32_t cue) = 0;
    virtual bool setYCue(int32_t fader, int32_t cue) = 0;
    virtual bool setXLevel(int32_t fader, int32_t level) = 0;
    virtual bool setYLevel(int32_t fader, int32_t level) = 0;
    virtual bool setGrandmasterLevel(int32_t level) = 0;
    virtual bool setAuxSubCue(int32_t auxsub, int32_t cue) = 0;
    virtual bool setAuxSubLevel(int32_t auxsub, int32_t level) = 0;
};

}  // namespace j4::panel
