/*
 * Wraps the driver library. start() loads the library, looks up its functions, initialises one
 * slot and sorts the result into a StartOutcome. Every later driver call goes through call(),
 * which runs the function or yields -1 when the library lacks it. report() then keeps a
 * newline-separated list of failing names and calls the failure or recovery listener. finish()
 * undoes registration and initialisation, and it can be called again because it clears its own
 * flags.
 */
#include "diag/diag_driver.h"

#include "diag/diag_texts.h"

namespace j4::diag {

// Ready has no message of its own, so it falls through to the no-hardware text along with
// NoHardware.
const char* startMessage(StartOutcome outcome) {
    switch (outcome) {
        case StartOutcome::WrongVersion:
            return TEXT_WRONG_VERSION;
        case StartOutcome::InUse:
            return TEXT_IN_USE;
        case StartOutcome::NoHardware:
        case StartOutcome::Ready:
            break;
    }
    return TEXT_NO_HARDWARE;
}

DiagDriver::~DiagDriver() {
    finish();
}

StartOutcome DiagDriver::start(const std::string& library, int slot) {
    if (!links::openDriverLibrary(library_, library)) return StartOutcome::NoHardware;
    f_ = links::lookUpDriverFunctions(library_);
    if (!f_.initialize || !f_.cleanup) return StartOutcome::NoHardware;
    // The same variable carries the slot into the library and the library's version back out.
    int32_t version = slot;
    const int32_t result = f_.initialize(&version);
    // This is set before any check, so finish() cleans up even after a wrong-version or in-use
    // result.
    initialized_ = true;
    // The version is checked first: a library of another version may mean anything by
    // its result.
    if (version != DMX_DLL_VERSION) return StartOutcome::WrongVersion;
    // Only -2 is read as in use. Any other non-zero result counts as no hardware.
    if (result == -2) return StartOutcome::InUse;
    if (result != 0) return StartOutcome::NoHardware;
    return StartOutcome::Ready;
}

void DiagDriver::finish() {
    unregisterFrameSignal();
    if (initialized_) f_.cleanup();
    initialized_ = false;
}

void DiagDriver::setFailureListener(FailureListener failed, RecoveryListener recovered) {
    failed_ = std::move(failed);
    recovered_ = std::move(recovered);
}

template <typename F, typename... Args>
int32_t DiagDriver::call(const char* name, F function, Args... args) {
    // A null function pointer yields -1 without any call, and that -1 is reported like a real
    // failure.
    const int32_t result = function ? function(args...) : -1;
    report(name, result);
    return result;
}

void DiagDriver::report(const char* name, int32_t result) {
    // The trailing newline keeps each name a separate entry in the flat string.
    const std::string entry = std::string(name) + "\n";
    const size_t at = failing_.find(entry);
    if (result != 0) {
        if (at == std::string::npos) failing_ += entry;
        // The listener hears every failing call, not only the first. For example, getTime failing
        // with -1 and then with -3 reaches the listener twice.
        if (failed_) failed_(name, result);
    } else if (at != std::string::npos) {
        failing_.erase(at, entry.size());
        if (recovered_) recovered_(name);
    }
}

int32_t DiagDriver::registerFrameSignal(const DMXDllSignal& signal) {
    const int32_t result = call("DMXDllRegister", f_.registerFrame, &signal);
    // Only a successful registration is remembered, so unregisterFrameSignal calls the library
    // only after one.
    frameRegistered_ = result == 0;
    return result;
}

void DiagDriver::unregisterFrameSignal() {
    // The call is also skipped when the library lacks the function, and the flag is cleared either
    // way.
    if (frameRegistered_ && f_.unregisterFrame) f_.unregisterFrame();
    frameRegistered_ = false;
}

int32_t DiagDriver::setChannels(const uint8_t* frame) {
    // The full DMX_DLL_FRAME_BYTES are always passed, whatever part of the frame changed.
    return call("DMXDllSetChannels", f_.setChannels, 1, DMX_DLL_FRAME_BYTES, frame);
}

int32_t DiagDriver::getChannels(uint32_t* masks, uint8_t* input) {
    return call("DMXDllGetChannels", f_.getChannels, masks, input);
}

int32_t DiagDriver::setTime(int32_t timeMs, int32_t stopTimeMs) {
    return call("DMXDllSetTime", f_.setTime, timeMs, stopTimeMs);
}

int32_t DiagDriver::getTime(int32_t* timeMs, int32_t* mode, int32_t* state,
                            int32_t* timecodeStatus) {
    return call("DMXDllGetTime", f_.getTime, timeMs, mode, state, timecodeStatus);
}

int32_t DiagDriver::setState(int32_t state) {
    return call("DMXDllSetState", f_.setState, state);
}

int32_t DiagDriver::setMode(int32_t mode) {
    return call("DMXDllSetMode", f_.setMode, mode);
}

int32_t DiagDriver::setInputBase(int32_t channel) {
    return call("DMXDllSetInputBase", f_.setInputBase, channel);
}

int32_t DiagDriver::setFrameRate(int32_t code) {
    return call("DMXDllSetFrameRate", f_.setFrameRate, code);
}

int32_t DiagDriver::getFrameRate(int32_t* code) {
    return call("DMXDllGetFrameRate", f_.getFrameRate, code);
}

}  // namespace j4::diag
