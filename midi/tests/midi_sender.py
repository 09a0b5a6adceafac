#!/usr/bin/python3
"""An independent MIDI sender for the real-path tests and the latency measurement.

    midi_sender.py API CLIENT      API: jack or alsa

Opens an output port named "out" of a client named CLIENT with python-rtmidi, prints
"ready", then obeys one command a line on standard input:
    send HH HH ...     sends one message of these hex bytes (as given: no checking),
                       then waits a millisecond
    flush              prints "sent" once everything before it was sent
    stream COUNT RATE  sends COUNT control changes at RATE a second, numbered in their
                       data bytes (14 bits), printing "t INDEX NANOSECONDS" (the
                       monotonic clock just before each send), then "sent"
    quit               closes the port and ends (as does the end of input)
Prints "no-rtmidi" and exits 3 when python-rtmidi is missing, "no-port REASON" and exits
4 when the port cannot be opened within 10 s.
"""

import sys
import time

try:
    import rtmidi
except ImportError:
    print("no-rtmidi", flush=True)
    sys.exit(3)


def main():
    api = {"jack": rtmidi.API_UNIX_JACK, "alsa": rtmidi.API_LINUX_ALSA}[sys.argv[1]]
    # A server the test has just started may take a moment to accept clients.
    deadline = time.monotonic() + 10
    while True:
        try:
            out = rtmidi.MidiOut(api, sys.argv[2])
            out.open_virtual_port("out")
            break
        except Exception as e:  # the service is not there (yet)
            if time.monotonic() > deadline:
                print("no-port", e, flush=True)
                sys.exit(4)
            time.sleep(0.05)
    print("ready", flush=True)
    for line in sys.stdin:
        words = line.split()
        if not words:
            continue
        if words[0] == "send":
            out.send_message([int(w, 16) for w in words[1:]])
            # python-rtmidi's JACK output crashes when more messages wait than one
            # period's buffer holds; a millisecond apart keeps a few in each period.
            time.sleep(0.001)
        elif words[0] == "flush":
            print("sent", flush=True)
        elif words[0] == "stream":
            count, rate = int(words[1]), float(words[2])
            start = time.monotonic_ns()
            period = int(1e9 / rate)
            times = []
            for i in range(count):
                due = start + i * period
                while time.monotonic_ns() < due:
                    time.sleep(max(0.0, (due - time.monotonic_ns()) / 1e9))
                t = time.monotonic_ns()
                out.send_message([0xB0, (i >> 7) & 0x7F, i & 0x7F])
                times.append(t)
            print("\n".join("t %d %d" % (i, t) for i, t in enumerate(times)), flush=True)
            print("sent", flush=True)
        elif words[0] == "quit":
            break
    out.close_port()
    del out


if __name__ == "__main__":
    main()
