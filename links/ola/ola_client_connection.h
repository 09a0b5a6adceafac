#pragma once
// The real session with olad: OLA's client library (Debian libola-dev) over a TCP
// connection this code opens itself, non-blocking, so a connection attempt to an olad
// that does not answer waits with the sender's stop event instead of inside the
// library. Only this file's implementation sees OLA's headers.
//
// Threads: the OLA sender thread only. SIGPIPE is blocked on that thread while the
// library writes, so an olad that went away costs an EPIPE, never the process.

#include "links/ola/ola_connection.h"

namespace j4::links {

class OlaClientConnector : public OlaConnector {
  public:
    std::unique_ptr<OlaConnection> open(int& error) override;
    // The process's connector; never destroyed.
    static OlaClientConnector& process();
};

}  // namespace j4::links
