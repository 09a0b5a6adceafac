#pragma once
// Whole messages over a non-blocking stream socket: the sender's thread writes a
// message completely (or learns why not) and a receive thread reads exactly the
// bytes it asks for, each waiting for the socket together with a stop event.
//
// Threads: the thread that owns the call; the socket may be sent on by one thread and
// received on by another at the same time.
// Failure: a value (Stopped, Closed, Failed with the errno); nothing throws.

#include <cstddef>
#include <cstdint>
#include <span>

namespace j4::platform {
class Event;
}

namespace j4::links {

class SenderClock;
class StreamSocket;

struct [[nodiscard]] StreamIo {
    enum Status { Done, Stopped, Closed, Failed };
    Status status = Done;
    int error = 0;  // errno, with Failed
};

// Sends every byte, waiting for room as needed, until `stop` is set.
StreamIo sendAll(StreamSocket& socket, std::span<const uint8_t> bytes, platform::Event& stop,
                 SenderClock& clock);
// Reads exactly `buffer.size()` bytes; Closed when the peer closes first.
StreamIo receiveAll(StreamSocket& socket, std::span<uint8_t> buffer, platform::Event& stop,
                    SenderClock& clock);

}  // namespace j4::links
