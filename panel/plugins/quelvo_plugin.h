#ifndef QUELVO_PLUGIN_H
#define QUELVO_PLUGIN_H
/*
 * What a beat plug-in library offers the performance panel: three C functions, looked
 * up by name. A library lacking any of them is not used.
 *
 *   int32_t QuelvoPIInitialize(int32_t reserved, QuelvoPIBeatSemaphore* semaphore,
 *                              uint32_t* flags);
 *       reserved is 0. flags points to QUELVO_PI_LOADED_AT_START when the panel loads the
 *       plug-in at its start from the saved choice, to 0 when the user has just chosen
 *       it. Returns 0 when the plug-in runs; anything else is a failure (the panel then
 *       unloads it without calling QuelvoPICleanup).
 *   int32_t QuelvoPICleanup(void);
 *       Called before the library is unloaded; after it returns the plug-in never
 *       touches the semaphore again. The result is ignored.
 *   int32_t QuelvoPIGetEventData(uint8_t* buffer);
 *       Fills the QUELVO_PI_EVENT_BUFFER_BYTES buffer with one event and returns 0, or
 *       returns anything else when it has none.
 *
 * After a successful initialisation the plug-in releases the semaphore once for every
 * event it has ready, from any thread; a release never blocks and never fails (the
 * semaphore saturates at QUELVO_PI_SEMAPHORE_MAXIMUM pending signals). The panel
 * fetches one event per signal on its engine thread.
 *
 * Event buffer: bytes 0..3 the event type (int32, little-endian); for a beat
 * (QUELVO_PI_EVENT_BEAT) byte 4 is the chaser mask (bit 0 chaser 1 .. bit 3 chaser 4).
 * The panel ignores every other type and byte.
 */

#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

#define QUELVO_PI_EVENT_BUFFER_BYTES 16392
#define QUELVO_PI_EVENT_BEAT 2
#define QUELVO_PI_LOADED_AT_START 0x80000000u
#define QUELVO_PI_SEMAPHORE_MAXIMUM 100

/* The beat semaphore as the plug-in sees it: call release(context) once per event. */
typedef struct QuelvoPIBeatSemaphore {
    void* context;
    void (*release)(void* context);
} QuelvoPIBeatSemaphore;

typedef int32_t (*QuelvoPIInitializeFunction)(int32_t reserved, QuelvoPIBeatSemaphore* semaphore,
                                              uint32_t* flags);
typedef int32_t (*QuelvoPICleanupFunction)(void);
typedef int32_t (*QuelvoPIGetEventDataFunction)(uint8_t* buffer);

#ifdef __cplusplus
}
#endif

#endif
