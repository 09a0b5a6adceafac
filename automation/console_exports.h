#ifndef J4AUTO_CONSOLE_EXPORTS_H
#define J4AUTO_CONSOLE_EXPORTS_H
/*
 * The exports the console links: registration of its wake-up callback, taking the queued
 * commands, confirming each one executed and publishing its clock. Plain C, so that no
 * C++ object crosses the library's boundary. They work on the user's block
 * (SharedBlock::defaultName(), attached on first use). A console that wants another
 * block, or tests, use ConsoleSide directly.
 */

#include <stdint.h>

#include "automation/j4auto.h"

#ifdef __cplusplus
extern "C" {
#endif

/* Called with the registered context whenever a client queues a command. */
typedef void (*J4AutoWake)(void* context);

/* `wake(context)` is called, on a thread of the library, whenever a client queues a
 * command (and once at once if commands are already waiting); it must return quickly and
 * not call back into the library. The console's automation thread then takes commands
 * until the queue is empty. Registering marks the console as connected for clients until
 * AutoDllSetEvent(NULL, NULL) or the process ends; registering again replaces the
 * callback. Once AutoDllSetEvent returns, the previous callback is no longer called, so
 * its context may go.
 * J4AUTO_OK, J4AUTO_IN_USE (another console runs) or J4AUTO_FAILED. */
J4AUTO_API int AutoDllSetEvent(J4AutoWake wake, void* context);

/* J4AUTO_OK: `command` holds a valid command (argument ranges checked; a Load's path
 * checked and terminated). J4AUTO_EMPTY (-1): nothing queued, `command` untouched.
 * J4AUTO_INVALID_COMMAND: a malformed command was taken and discarded; `command` holds
 * its code and arguments for a log and must not be executed. */
J4AUTO_API int AutoDllGetCommand(J4AutoCommand* command);

/* The command AutoDllGetCommand last handed out (J4AUTO_OK or J4AUTO_INVALID_COMMAND) has
 * been executed or discarded: clients waiting for it (or an earlier one) go on. Call it
 * after acting on every command taken, from the thread that takes them. J4AUTO_OK. */
J4AUTO_API int AutoDllCommandDone(void);

/* Called by the engine thread every frame; allocation-free after the first call. */
J4AUTO_API int AutoDllSetTime(int32_t time, int32_t mode, int32_t state, int32_t timecode);

#ifdef __cplusplus
}
#endif

#endif
