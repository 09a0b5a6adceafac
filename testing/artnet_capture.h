#pragma once
// Art-Net traffic (UDP 6454) on the private network's loopback, read back through
// Wireshark's Art-Net dissector.

#include "testing/udp_capture.h"

namespace j4::testing {

class ArtNetCapture : public UdpCapture {
  public:
    explicit ArtNetCapture(const std::string& dir, int packets = 0)
        : UdpCapture(dir, 6454, packets) {}
};

}  // namespace j4::testing
