#pragma once
// The driver library's functions as the console looks them up by name.

#include <string>

#include "driver/dmx_dll.h"
#include "platform/shared_library.h"

namespace j4::links {

inline constexpr const char* DRIVER_LIBRARY = "libCorvantaJ4Drv.so";

struct DriverFunctions {
    DMXDllInitializeFn initialize = nullptr;
    DMXDllVoidFn cleanup = nullptr;
    DMXDllRegisterFn registerFrame = nullptr;
    DMXDllVoidFn unregisterFrame = nullptr;
    DMXDllRegisterFn registerInput = nullptr;
    DMXDllUnregisterInputFn unregisterInput = nullptr;
    DMXDllInt2Fn setMaximumChannel = nullptr;
    DMXDllIntFn setInputBase = nullptr;
    DMXDllIntPtrFn getInputBase = nullptr;
    DMXDllSetChannelsFn setChannels = nullptr;
    DMXDllGetChannelsFn getChannels = nullptr;
    DMXDllInt2Fn setTime = nullptr;
    DMXDllGetTimeFn getTime = nullptr;
    DMXDllIntFn setTimecodeOffset = nullptr;
    DMXDllIntPtrFn getTimecodeOffset = nullptr;
    DMXDllIntFn setTimecodeAuto = nullptr;
    DMXDllGetTimecodeAutoFn getTimecodeAuto = nullptr;
    DMXDllIntFn setState = nullptr;
    DMXDllIntFn setMode = nullptr;
    DMXDllSetSyncFn setSync = nullptr;
    DMXDllIntPtrFn getUniverseMask = nullptr;
    // Optional: the console runs with hardware without them.
    DMXDllIntFn setAutomationTime = nullptr;
    DMXDllVoidFn hibernate = nullptr;
    DMXDllVoidFn resume = nullptr;
    // The console has no use for them; the diagnostic program needs them.
    DMXDllIntFn setFrameRate = nullptr;
    DMXDllIntPtrFn getFrameRate = nullptr;

    // True when every function but the optional ones is present.
    bool complete() const;
};

// Opens the driver library `name`. A bare name is found beside the program first, then
// in the library folder beside the program's folder (build/lib in the build tree, the
// installation's library folder), then wherever the system looks. The folders are tried
// by path rather than left to the program's run path: the run path applies only when the
// program itself calls dlopen, which a sanitizer's or a profiler's interposed dlopen
// hides.
bool openDriverLibrary(platform::SharedLibrary& library, const std::string& name);

// Looks every function up by name; absent ones stay null.
DriverFunctions lookUpDriverFunctions(const platform::SharedLibrary& library);

}  // namespace j4::links
