/*
 * Finds and opens the driver library and fills a DriverFunctions table from it by symbol name.
 * openDriverLibrary tries fixed folders relative to the program's folder before handing the name
 * to the system loader. lookUpDriverFunctions then reads every symbol and leaves absent ones null.
 * complete() tells whether the required subset is present; the automation-time, hibernate, resume
 * and frame-rate functions are looked up but not required.
 */
#include "links/binding/driver_functions.h"

#include <unistd.h>

#include "platform/file_util.h"

namespace j4::links {

bool openDriverLibrary(platform::SharedLibrary& library, const std::string& name) {
    // Only a bare name is searched for by folder; a name containing a slash is already a path and
    // goes straight to the final open.
    if (name.find('/') == std::string::npos) {
        const std::string folder = platform::programFolder();
        // Candidates in order: the program's folder itself, then lib beside it, then the
        // installation library folder fixed at build time by J4_INSTALL_LIBDIR. For example, a
        // program folder /opt/x/bin gives /opt/x/bin/name, then /opt/x/bin/../lib/name.
        for (const char* sub : {"", "/../lib", "/../" J4_INSTALL_LIBDIR}) {
            const std::string path = folder + sub + "/" + name;
            // An empty folder skips every candidate, so no path rooted at / is tried. The
            // readability check keeps missing files from reaching open. A readable file that fails
            // to open lets the loop go on to the next folder.
            if (!folder.empty() && ::access(path.c_str(), R_OK) == 0 && library.open(path))
                return true;
        }
    }
    // Fallback for both cases: the loader's own search for a bare name, or the literal path.
    return library.open(name);
}

bool DriverFunctions::complete() const {
    // All of these must be non-null; the five optional pointers are left out, so a driver without
    // resume still counts as complete.
    return initialize && cleanup && registerFrame && unregisterFrame && registerInput &&
           unregisterInput && setMaximumChannel && setInputBase && getInputBase && setChannels &&
           getChannels && setTime && getTime && setTimecodeOffset && getTimecodeOffset &&
           setTimecodeAuto && getTimecodeAuto && setState && setMode && setSync && getUniverseMask;
}

// Every pointer is looked up independently, so one missing symbol never stops the others from
// being filled.
DriverFunctions lookUpDriverFunctions(const platform::SharedLibrary& lib) {
    DriverFunctions f;
    f.initialize = lib.function<DMXDllInitializeFn>("DMXDllInitialize");
    f.cleanup = lib.function<DMXDllVoidFn>("DMXDllCleanup");
    f.registerFrame = lib.function<DMXDllRegisterFn>("DMXDllRegister");
    f.unregisterFrame = lib.function<DMXDllVoidFn>("DMXDllUnregister");
    f.registerInput = lib.function<DMXDllRegisterFn>("DMXDllRegisterInput");
    f.unregisterInput = lib.function<DMXDllUnregisterInputFn>("DMXDllUnregisterInput");
    f.setMaximumChannel = lib.function<DMXDllInt2Fn>("DMXDllSetMaximumChannel");
    f.setInputBase = lib.function<DMXDllIntFn>("DMXDllSetInputBase");
    f.getInputBase = lib.function<DMXDllIntPtrFn>("DMXDllGetInputBase");
    f.setChannels = lib.function<DMXDllSetChannelsFn>("DMXDllSetChannels");
    f.getChannels = lib.function<DMXDllGetChannelsFn>("DMXDllGetChannels");
    f.setTime = lib.function<DMXDllInt2Fn>("DMXDllSetTime");
    f.getTime = lib.function<DMXDllGetTimeFn>("DMXDllGetTime");
    f.setAutomationTime = lib.function<DMXDllIntFn>("DMXDllSetAutomationTime");
    f.setTimecodeOffset = lib.function<DMXDllIntFn>("DMXDllSetTimecodeOffset");
    f.getTimecodeOffset = lib.function<DMXDllIntPtrFn>("DMXDllGetTimecodeOffset");
    f.setTimecodeAuto = lib.function<DMXDllIntFn>("DMXDllSetTimecodeAuto");
    f.getTimecodeAuto = lib.function<DMXDllGetTimecodeAutoFn>("DMXDllGetTimecodeAuto");
    f.setState = lib.function<DMXDllIntFn>("DMXDllSetState");
    f.setMode = lib.function<DMXDllIntFn>("DMXDllSetMode");
    f.setSync = lib.function<DMXDllSetSyncFn>("DMXDllSetSync");
    f.hibernate = lib.function<DMXDllVoidFn>("DMXDllHybernate");
    f.resume = lib.function<DMXDllVoidFn>("DMXDllResume");
    f.getUniverseMask = lib.function<DMXDllIntPtrFn>("DMXDllGetUniverseMask");
    f.setFrameRate = lib.function<DMXDllIntFn>("DMXDllSetFrameRate");
    f.getFrameRate = lib.function<DMXDllIntPtrFn>("DMXDllGetFrameRate");
    return f;
}

}  // namespace j4::links
