#pragma once
// The installer helper library Osgate: one export an installation calls before it
// installs the suite. EntryPoint1 checks the running system (system_check.h) and returns
// 1 when the suite can run on it; otherwise it shows the refusal (refusal.h) and
// returns 0. The argument is ignored. Nothing crosses the boundary but the two numbers.

#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

__attribute__((visibility("default"))) int32_t EntryPoint1(int32_t ignored);

typedef int32_t (*EntryPoint1Fn)(int32_t);

#ifdef __cplusplus
}
#endif
