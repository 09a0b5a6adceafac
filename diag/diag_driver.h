#pragma once
// The driver library as the diagnostic program uses it: loaded by name at start (the
// same search as the console's: beside the program, the library folder beside it, then
// the system's), its functions looked up by name, one device slot initialised.
//
// Unlike the console, the program reports every driver call that fails: each call goes
// through here, and a non-zero result is handed to the failure listener with the
// function's name; the listener hears again once that function succeeds (the failure
// is over). A call whose function the library lacks fails with -1 like any other.
//
// Thread: the user-interface thread only. The frame signal registered through
// registerFrameSignal() is called on the driver's frame thread (see driver/dmx_dll.h).

#include <array>
#include <cstdint>
#include <functional>
#include <string>

#include "driver/dmx_dll.h"
#include "links/binding/driver_functions.h"
#include "platform/shared_library.h"

namespace j4::diag {

enum class StartOutcome {
    Ready,         // the slot is ours; the pages may run
    NoHardware,    // no library, no interface in that slot or any other failure
    WrongVersion,  // the library speaks another interface version
    InUse,         // another process owns the slot
};

// The message text for an outcome other than Ready (shown with the caption
// "Fatal Error").
const char* startMessage(StartOutcome outcome);

class DiagDriver {
  public:
    using FailureListener = std::function<void(const std::string& function, int32_t result)>;
    using RecoveryListener = std::function<void(const std::string& function)>;

    DiagDriver() = default;
    ~DiagDriver();
    DiagDriver(const DiagDriver&) = delete;
    DiagDriver& operator=(const DiagDriver&) = delete;

    // Loads `library` (a bare name or a path) and initialises `slot`. Whatever the
    // outcome, the library is cleaned up by finish() or the destructor: a failed
    // initialisation may leave the slot's lock behind otherwise.
    StartOutcome start(const std::string& library, int slot);
    // Unregisters the frame signal and cleans the driver up; nothing when not started.
    void finish();

    void setFailureListener(FailureListener failed, RecoveryListener recovered);

    // The signal is called once per interface frame until unregisterFrameSignal().
    int32_t registerFrameSignal(const DMXDllSignal& signal);
    void unregisterFrameSignal();
    int32_t setChannels(const uint8_t* frame);  // the whole 8192-byte frame
    int32_t getChannels(uint32_t* masks, uint8_t* input);
    int32_t setTime(int32_t timeMs, int32_t stopTimeMs);
    int32_t getTime(int32_t* timeMs, int32_t* mode, int32_t* state, int32_t* timecodeStatus);
    int32_t setState(int32_t state);
    int32_t setMode(int32_t mode);
    int32_t setInputBase(int32_t channel);
    int32_t setFrameRate(int32_t code);
    int32_t getFrameRate(int32_t* code);

  private:
    // Calls `function` (or fails with -1 when the library lacks it) and reports.
    template <typename F, typename... Args>
    int32_t call(const char* name, F function, Args... args);
    void report(const char* name, int32_t result);

    platform::SharedLibrary library_;
    links::DriverFunctions f_;
    bool initialized_ = false;
    bool frameRegistered_ = false;
    FailureListener failed_;
    RecoveryListener recovered_;
    std::string failing_;  // functions currently failing, each followed by '\n'
};

}  // namespace j4::diag
