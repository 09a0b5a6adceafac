#ifndef MIDIVANE_H
#define MIDIVANE_H
/*
 * The flat C interface of the MIDI input library, for clients in any language that can
 * call C. The C++ class j4::midi::MidiIn offers the same operations.
 *
 * A client opens a MidivaneIn, selects a port and opens it. Messages are queued by the
 * library's own threads; the client watches midivane_event_fd() in its event loop (it is
 * readable while messages wait) and calls midivane_dispatch() on its own thread, which
 * calls the client's callbacks in arrival order. No callback ever runs on another
 * thread, after midivane_close_port() or after midivane_close().
 *
 * One MidivaneIn is used from one thread. Only one port is open in a process: opening a
 * port closes the one another MidivaneIn has open.
 */

#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

#define MIDIVANE_API __attribute__((visibility("default")))

typedef enum MidivaneResult {
    MIDIVANE_OK = 0,
    MIDIVANE_REFUSED = 1,      /* the system refused to open the port (see midivane_error) */
    MIDIVANE_INVALID_PORT = 2, /* the selected port is not below the port count */
    MIDIVANE_FAILED = -1       /* a bad handle or argument */
} MidivaneResult;

/* The callbacks of midivane_dispatch; any may be NULL. Arguments as the C++
 * MidiListener has them: channel 0-15, data 0-127, pitch wheel 0-16383, time in ms since
 * the port was started. */
typedef struct MidivaneCallbacks {
    void (*raw)(void* user, int status, int byte1, int byte2, uint32_t time_ms);
    void (*note_on)(void* user, int channel, int pitch, int velocity);
    void (*key_pressure)(void* user, int channel, int pitch, int amount);
    void (*control_change)(void* user, int channel, int number, int value);
    void (*program_change)(void* user, int channel, int program);
    void (*channel_pressure)(void* user, int channel, int amount);
    void (*pitch_wheel)(void* user, int channel, int amount);
    void (*note_off)(void* user, int channel, int pitch, int velocity);
    void (*messages_lost)(void* user, uint64_t count);
    void (*port_error)(void* user, const char* reason);
} MidivaneCallbacks;

typedef struct MidivaneIn MidivaneIn;

/* api: "auto" (or NULL), "alsa" or "jack". NULL for an unknown api or no memory. */
MIDIVANE_API MidivaneIn* midivane_open(const char* api);
MIDIVANE_API void midivane_close(MidivaneIn* in);

MIDIVANE_API int32_t midivane_port_count(MidivaneIn* in);
MIDIVANE_API int32_t midivane_get_port(const MidivaneIn* in);
/* Stores the port when 0 <= port < port count: MIDIVANE_OK, else MIDIVANE_INVALID_PORT. */
MIDIVANE_API int midivane_set_port(MidivaneIn* in, int32_t port);
/* Writes the selected port's label (" 2 - name", UTF-8, always terminated, cut to fit)
 * into text; returns the label's full length in bytes, or -1 when the port is not
 * valid (text is then left untouched). */
MIDIVANE_API int midivane_port_name(MidivaneIn* in, char* text, int size);
/* MIDIVANE_OK, MIDIVANE_REFUSED or MIDIVANE_INVALID_PORT. */
MIDIVANE_API int midivane_open_in_port(MidivaneIn* in);
MIDIVANE_API void midivane_close_port(MidivaneIn* in);
MIDIVANE_API int midivane_is_open(const MidivaneIn* in);
/* Why the last open was refused; "" otherwise. Valid until the next call. */
MIDIVANE_API const char* midivane_error(const MidivaneIn* in);

/* Readable while messages wait; -1 for a bad handle. */
MIDIVANE_API int midivane_event_fd(const MidivaneIn* in);
/* Calls the callbacks for what is waiting; returns the number of messages delivered,
 * or -1 for a bad handle. callbacks NULL drops what is waiting. */
MIDIVANE_API int midivane_dispatch(MidivaneIn* in, const MidivaneCallbacks* callbacks, void* user);
/* Counts since this MidivaneIn was made: messages received, lost on a full queue, SysEx
 * skipped, broken messages discarded. Any pointer may be NULL. */
MIDIVANE_API int midivane_stats(const MidivaneIn* in, uint64_t* received, uint64_t* lost,
                                uint64_t* sysex, uint64_t* malformed);

#ifdef __cplusplus
}
#endif

#endif
