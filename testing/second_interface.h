#pragma once
// A second network interface inside the test's private namespace: a veth pair whose
// near end ("j4s0") carries a loopback-range address and whose far end ("j4s1") plays
// the wire beyond it. Nothing sent there leaves the namespace: the pair's two ends are
// its only members. Tests use it where loopback is not enough: olad's sACN input takes
// no loopback interface, and a capture on the far end shows what would leave the machine
// by an interface other than the chosen one.
//
// Loopback-range addresses on a non-loopback interface need route_localnet, set here for
// this namespace only.

#include <string>

#include "testing/child_process.h"

namespace j4::testing {

class SecondInterface {
  public:
    static constexpr const char* NEAR = "j4s0";
    static constexpr const char* FAR = "j4s1";

    // `address` (e.g. "127.0.0.2") on the near end; with `defaultRoute` every address
    // without a route of its own (multicast included) goes out by it.
    explicit SecondInterface(const std::string& address, bool defaultRoute = false) {
        ok_ = runCommand({"ip", "link", "add", NEAR, "type", "veth", "peer", "name", FAR}) == 0 &&
              runCommand({"ip", "addr", "add", address + "/32", "dev", NEAR}) == 0 &&
              runCommand({"ip", "link", "set", NEAR, "up"}) == 0 &&
              runCommand({"ip", "link", "set", FAR, "up"}) == 0 &&
              runCommand({"sysctl", "-qw", "net.ipv4.conf.all.route_localnet=1"}) == 0 &&
              runCommand({"sysctl", "-qw",
                          std::string("net.ipv4.conf.") + NEAR + ".route_localnet=1"}) == 0 &&
              (!defaultRoute || runCommand({"ip", "route", "add", "default", "dev", NEAR}) == 0);
    }
    ~SecondInterface() { runCommand({"ip", "link", "del", NEAR}); }
    SecondInterface(const SecondInterface&) = delete;
    SecondInterface& operator=(const SecondInterface&) = delete;

    bool ok() const { return ok_; }

  private:
    bool ok_ = false;
};

}  // namespace j4::testing
