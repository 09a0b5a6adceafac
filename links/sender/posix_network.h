#pragma once
// The sockets of network.h on the system's IPv4 stack. Every socket is close-on-exec;
// sends never raise SIGPIPE.

#include "links/sender/network.h"

namespace j4::links {

class PosixNetwork : public Network {
  public:
    Opened<DatagramSocket> openDatagram(const DatagramOptions& options) override;
    Opened<StreamSocket> openStream() override;
};

}  // namespace j4::links
