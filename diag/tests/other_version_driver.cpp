// A driver library of another interface version: its DMXDllInitialize writes 0x20000
// and succeeds, as an older library would.

#include <cstdint>

extern "C" {

__attribute__((visibility("default"))) int32_t DMXDllInitialize(int32_t* version) {
    if (version) *version = 0x20000;
    return 0;
}

__attribute__((visibility("default"))) int32_t DMXDllCleanup(void) {
    return 0;
}
}
