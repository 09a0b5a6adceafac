#include "links/sender/stream_io.h"

#include "links/sender/network.h"
#include "links/sender/sender_clock.h"
#include "links/sender/sender_wait.h"
#include "platform/event.h"

namespace j4::links {

namespace {

// Waits until the socket can go on; Done when it can.
StreamIo waitFor(const WaitFor& socket, platform::Event& stop, SenderClock& clock) {
    const int w = waitFirst(clock, {WaitFor::event(stop), socket}, NO_DEADLINE);
    if (w == 0) return {StreamIo::Stopped, 0};
    if (w != 1) return {StreamIo::Failed, errno};
    return {StreamIo::Done, 0};
}

}  // namespace

StreamIo sendAll(StreamSocket& socket, std::span<const uint8_t> bytes, platform::Event& stop,
                 SenderClock& clock) {
    size_t done = 0;
    while (done < bytes.size()) {
        const SocketResult r = socket.send(bytes.subspan(done));
        // A stream that takes nothing without saying why would loop for ever.
        if (r.ok() && r.bytes == 0) return {StreamIo::Failed, EIO};
        if (r.ok()) {
            done += r.bytes;
            continue;
        }
        if (!r.wouldBlock()) return {StreamIo::Failed, r.error};
        const StreamIo w = waitFor(WaitFor::writable(socket.fd()), stop, clock);
        if (w.status != StreamIo::Done) return w;
    }
    return {};
}

StreamIo receiveAll(StreamSocket& socket, std::span<uint8_t> buffer, platform::Event& stop,
                    SenderClock& clock) {
    size_t done = 0;
    while (done < buffer.size()) {
        const SocketResult r = socket.receive(buffer.subspan(done));
        if (r.ok() && r.bytes == 0) return {StreamIo::Closed, 0};
        if (r.ok()) {
            done += r.bytes;
            continue;
        }
        if (!r.wouldBlock()) return {StreamIo::Failed, r.error};
        const StreamIo w = waitFor(WaitFor::readable(socket.fd()), stop, clock);
        if (w.status != StreamIo::Done) return w;
    }
    return {};
}

}  // namespace j4::links
