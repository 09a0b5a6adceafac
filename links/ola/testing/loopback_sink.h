#pragma once
// A TCP listener on 127.0.0.1 standing in for olad's RPC port, for the tests and the
// benchmark of the OLA output's own stream: it accepts one connection and then either
// reads only when the test asks (an olad that stopped reading, or reads late), or reads and drops
// everything on a thread of its own (an olad that keeps up). Only loopback: the network tests run
// it inside their private namespace.
//
// Threads: the test's thread makes every call; the draining thread only reads the
// accepted connection and counts. No lock (the count is atomic).
// Failure: listening() and accept() say false; nothing throws.

#include <atomic>
#include <cstdint>
#include <thread>
#include <vector>

#include "links/ola/ola_connection.h"

namespace j4::links::testing {

class LoopbackSink {
  public:
    // receiveBuffer > 0 sets the accepted connection's SO_RCVBUF (set on the listener,
    // so the window is small from the connection's start).
    explicit LoopbackSink(int receiveBuffer = 0);
    ~LoopbackSink();
    LoopbackSink(const LoopbackSink&) = delete;
    LoopbackSink& operator=(const LoopbackSink&) = delete;

    bool listening() const { return listener_ >= 0; }
    Ipv4Endpoint endpoint() const;
    // Accepts the connection that is coming (bounded by a guard); false when none came.
    bool accept(int guardMs = 10'000);
    // What has arrived, without waiting for more.
    std::vector<uint8_t> readAvailable();
    // Everything that arrives until the other end closes the connection (bounded by a
    // guard); with `closed` false when the guard ended it.
    std::vector<uint8_t> readUntilClosed(bool& closed, int guardMs = 10'000);
    // From now on a thread of its own reads and drops all; drained() counts the bytes.
    void startDraining();
    uint64_t drained() const { return drained_; }
    // Closes the accepted connection, as an olad that stops does.
    void closeConnection();

  private:
    // Reads until the other end closes, or until nothing more comes within guardMs
    // (0: nothing more now).
    std::vector<uint8_t> read(bool& closed, int guardMs);
    void stopDraining();

    int listener_ = -1;
    uint16_t port_ = 0;
    int connection_ = -1;
    std::thread drainer_;
    std::atomic<uint64_t> drained_{0};
};

// Connects `connection` to `server` and waits for it (bounded by a guard): 0 or the errno.
[[nodiscard]] int connectAndWait(OlaConnection& connection, Ipv4Endpoint server,
                                 int guardMs = 10'000);

}  // namespace j4::links::testing
