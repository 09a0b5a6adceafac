#include "links/sender/sender_context.h"

#include "links/sender/posix_network.h"
#include "links/sender/sender_clock.h"

namespace j4::links {

SenderContext::SenderContext(Network& network, SenderClock& clock)
    : network_(network), clock_(clock) {}

SenderContext::~SenderContext() = default;

SenderContext& SenderContext::process() {
    // Never destroyed: a sender owned by a static object may still stop during exit.
    static PosixNetwork* network = new PosixNetwork;
    static MonotonicClock* clock = new MonotonicClock;
    static SenderContext* context = new SenderContext(*network, *clock);
    return *context;
}

DiscoveryPort& SenderContext::discoveryPort(uint16_t port) {
    std::lock_guard lock(lock_);
    std::unique_ptr<DiscoveryPort>& p = ports_[port];
    if (!p) p = std::make_unique<DiscoveryPort>(network_, port);
    return *p;
}

}  // namespace j4::links
