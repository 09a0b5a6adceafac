#pragma once
// The OLA output's session with olad, as an interface: the real one
// (ola_stream_connection.h) streams each universe to olad's RPC port over TCP in our
// own encoding of olad's protocol; the fake (testing/fake_ola.h) records what is sent
// and plays an olad that refuses, accepts or goes away, so reconnection runs in tests
// without olad.
//
// Threads: a connection belongs to the sender thread that opened it; a connector may be
// used by any number of threads.
// Failure: every call returns an errno as a value; none throws, none blocks (the caller
// waits on fd() with its stop event).

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>

#include "links/sender/network.h"

namespace j4::links {

class OlaConnection {
  public:
    virtual ~OlaConnection() = default;
    // Starts connecting: 0 when connected at once, EINPROGRESS (wait until fd() is
    // writable, then ask established()), or the errno of the refusal.
    [[nodiscard]] virtual int connect(Ipv4Endpoint server) = 0;
    // After fd() turned writable: 0 when the session with olad is up, else the errno.
    [[nodiscard]] virtual int established() = 0;
    // Writable once connected; readable when olad sent something or went away.
    virtual int fd() const = 0;
    // Whether `bytes` more can be queued now without waiting for olad to read.
    virtual bool hasRoom(size_t bytes) = 0;
    // Hands the levels of one OLA universe to olad: 0, or the errno that ended the
    // session (EPIPE when olad went away).
    [[nodiscard]] virtual int send(uint32_t universe, std::span<const uint8_t> levels) = 0;
    // fd() was readable: reads what olad sent. 0 while the session lasts; ECONNRESET
    // when olad closed it, or another errno.
    [[nodiscard]] virtual int receive() = 0;
};

class OlaConnector {
  public:
    virtual ~OlaConnector() = default;
    // A fresh, unconnected session; null with the errno when none can be made.
    virtual std::unique_ptr<OlaConnection> open(int& error) = 0;
};

}  // namespace j4::links
