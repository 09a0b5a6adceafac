// The batch send every datagram socket has: one send after the other. The system's
// socket replaces it with a single call (posix_network.cpp).
#include "links/sender/network.h"

namespace j4::links {

BatchResult DatagramSocket::sendBatch(std::span<const std::span<const uint8_t>> datagrams,
                                      Ipv4Endpoint to) {
    BatchResult result;
    size_t i = 0;
    for (; i < datagrams.size() && i < MAX_BATCH; ++i) {
        const SocketResult r = sendTo(datagrams[i], to);
        if (r.ok()) {
            ++result.sent;
        } else {
            ++result.refused;
            result.lastError = r.error;
        }
    }
    if (i < datagrams.size()) {
        result.refused += static_cast<int>(datagrams.size() - i);
        result.lastError = EMSGSIZE;
    }
    return result;
}

}  // namespace j4::links
