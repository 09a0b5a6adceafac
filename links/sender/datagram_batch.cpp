// The batch sends every datagram socket has: one send after the other. The system's
// socket replaces them with a single call (posix_network.cpp).
#include "links/sender/network.h"

namespace j4::links {

namespace {

// Sends datagram i of `count` with send(i); at most MAX_BATCH, the rest refused.
template <class Send>
BatchResult oneByOne(size_t count, Send send) {
    BatchResult result;
    size_t i = 0;
    for (; i < count && i < DatagramSocket::MAX_BATCH; ++i) {
        const SocketResult r = send(i);
        if (r.ok()) {
            ++result.sent;
        } else {
            ++result.refused;
            result.lastError = r.error;
        }
    }
    if (i < count) {
        result.refused += static_cast<int>(count - i);
        result.lastError = EMSGSIZE;
    }
    return result;
}

}  // namespace

BatchResult DatagramSocket::sendBatch(std::span<const std::span<const uint8_t>> datagrams,
                                      Ipv4Endpoint to) {
    return oneByOne(datagrams.size(), [&](size_t i) { return sendTo(datagrams[i], to); });
}

BatchResult DatagramSocket::sendBatchTo(std::span<const AddressedDatagram> datagrams) {
    return oneByOne(datagrams.size(),
                    [&](size_t i) { return sendTo(datagrams[i].bytes, datagrams[i].to); });
}

}  // namespace j4::links
