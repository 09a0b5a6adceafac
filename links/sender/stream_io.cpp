#include "links/sender/stream_io.h"

#include "links/sender/network.h"
#include "links/sender/sender_clock.h"
#include "links/sender/sender_wait.h"
#include "platform/event.h"

namespace j4::links {

namespace {

// Moves every byte of `bytes` with `move` (one send or receive), waiting for `ready`
// whenever the socket would block. `nothing` is the outcome of a call that moved no
// byte without an error.
template <class Bytes, class Move>
StreamIo moveAll(Bytes bytes, Move move, StreamIo nothing, const WaitFor& ready,
                 platform::Event& stop, SenderClock& clock) {
    size_t done = 0;
    while (done < bytes.size()) {
        const SocketResult r = move(bytes.subspan(done));
        if (r.ok() && r.bytes == 0) return nothing;
        if (r.ok()) {
            done += r.bytes;
            continue;
        }
        if (!r.wouldBlock()) return {StreamIo::Failed, r.error};
        const int w = waitFirst(clock, {WaitFor::event(stop), ready}, NO_DEADLINE);
        if (w == 0) return {StreamIo::Stopped, 0};
        if (w != 1) return {StreamIo::Failed, errno};
    }
    return {};
}

}  // namespace

StreamIo sendAll(StreamSocket& socket, std::span<const uint8_t> bytes, platform::Event& stop,
                 SenderClock& clock) {
    // A stream that takes nothing without saying why would loop for ever.
    return moveAll(
        bytes, [&](std::span<const uint8_t> b) { return socket.send(b); },
        StreamIo{StreamIo::Failed, EIO}, WaitFor::writable(socket.fd()), stop, clock);
}

StreamIo receiveAll(StreamSocket& socket, std::span<uint8_t> buffer, platform::Event& stop,
                    SenderClock& clock) {
    return moveAll(
        buffer, [&](std::span<uint8_t> b) { return socket.receive(b); },
        StreamIo{StreamIo::Closed, 0}, WaitFor::readable(socket.fd()), stop, clock);
}

}  // namespace j4::links
