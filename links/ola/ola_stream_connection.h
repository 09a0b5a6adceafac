#pragma once
// The real session with olad: a non-blocking TCP connection to olad's RPC port on which
// each universe goes as one streamed "StreamDmxData" call in our own encoding
// (ola_stream_encoder.h). olad answers none of them; whatever it sends is read and
// dropped.
//
// Memory: the connection holds its message buffer (room for a full universe) and its
// read buffer, allocated once when the connector opens it; a send encodes into that
// buffer and writes it with one send(), allocating nothing.
//
// Whole messages only. hasRoom() weighs what the system holds against the socket's
// send buffer, its own overhead included, and counts the new bytes twice; the sender
// asks it for a whole frame before it sends any of it, so every message of the frame
// goes whole. Should one still not go whole, it ends the session (ENOBUFS, and every
// later send says the same without writing): the rest of a torn message could only
// follow on this stream, and waiting for room to finish it would hold the output's
// thread, so the sender starts a fresh session instead, whose stream olad reads from a
// clean start.
//
// Threads: a connection belongs to the OLA sender thread that opened it; the connector
// may be used by any thread. No lock.
// Failure: errno values as OlaConnection says; a send to an olad that went away is an
// EPIPE, never a SIGPIPE.

#include "links/ola/ola_connection.h"

namespace j4::links {

class Network;

class OlaStreamConnector : public OlaConnector {
  public:
    // Opens its TCP sockets on `network`, which outlives the connector.
    explicit OlaStreamConnector(Network& network);
    std::unique_ptr<OlaConnection> open(int& error) override;
    // The process's connector, on the process's network; never destroyed.
    static OlaStreamConnector& process();

  private:
    Network& network_;
};

}  // namespace j4::links
