#pragma once
// What the network senders of one process share: the network they open sockets on,
// the clock their waits run on, and one DiscoveryPort per UDP port number (so the
// Art-Net output and the VJ link read 6454 through one socket).
//
// Threads: any; the context lock guards the port table only and is a leaf lock.
// Ownership: a context outlives every sender made with it. process() is the real
// network and CLOCK_MONOTONIC, never destroyed; tests make their own with fakes.

#include <cstdint>
#include <map>
#include <memory>
#include <mutex>

#include "links/sender/discovery_port.h"

namespace j4::links {

class Network;
class SenderClock;

class SenderContext {
  public:
    SenderContext(Network& network, SenderClock& clock);
    ~SenderContext();
    SenderContext(const SenderContext&) = delete;
    SenderContext& operator=(const SenderContext&) = delete;

    static SenderContext& process();

    Network& network() const { return network_; }
    SenderClock& clock() const { return clock_; }
    // The one port object for `port`, made at the first call and kept.
    DiscoveryPort& discoveryPort(uint16_t port);

  private:
    Network& network_;
    SenderClock& clock_;
    std::mutex lock_;
    std::map<uint16_t, std::unique_ptr<DiscoveryPort>> ports_;
};

}  // namespace j4::links
