#pragma once
// The sACN output: sends the frames the engine hands it as sACN (E1.31) data packets,
// one a patched console universe a frame, from its own thread. Each console universe
// goes to the sACN universe of the settings; by multicast to that universe's group
// (239.255.hi.lo) on the chosen interface, or by unicast to each listed receiver.
// Every packet carries the source's CID, name and priority and the universe's own
// sequence number; on stop each universe that was sent gets three packets with the
// stream-terminated option, so receivers drop the source at once instead of waiting
// for it to time out.
//
// Network safety: the socket is opened with IP_MULTICAST_IF set to the chosen
// interface's address (loopback by default), and the output does not start when the
// system refuses it, so a multicast never takes the default route.
//
// Built on NetworkSender (links/sender): the engine thread calls sendFrame (copy, set an
// event, return; no allocation), the patch code calls setSendLength, the UI thread
// calls start, stop and status. A frame's packets leave in one sendBatchTo (one
// sendmmsg), one batch a receiver with unicast. The sender thread allocates nothing
// once started.
//
// Failure: start() refuses settings it cannot send with (-1, startError()); a socket
// the system refuses ends the thread (Failed until stop); a datagram the stack refuses
// is counted and the round goes on.

#include <array>
#include <atomic>
#include <cstdint>
#include <string>

#include "links/sacn/sacn_settings.h"
#include "links/sender/network_sender.h"

namespace j4::links {

enum class SacnState {
    Stopped,
    Sending,
    Failed  // the socket could not be opened; stop() clears it
};

struct SacnStatus {
    bool started = false;
    SacnState state = SacnState::Stopped;
    uint64_t framesSent = 0;   // frame rounds sent
    uint64_t packetsSent = 0;  // data packets sent (stream-terminated ones included)
    uint64_t sendErrors = 0;   // packets the system refused (kept going)
    int lastError = 0;         // errno of the last socket failure
};

class SacnSender : public NetworkSender {
  public:
    // Stream-terminated packets sent for each universe on stop.
    static constexpr int TERMINATION_PACKETS = 3;

    explicit SacnSender(SenderContext& context = SenderContext::process());
    ~SacnSender() override;

    // 0 when started (or already running); -1 when the interface address names no local
    // interface, the priority is above 200 or the thread cannot be created.
    int start(const NetworkSettings& settings, const SacnSettings& sacn);

    SacnStatus status() const;

  private:
    void starting() override;
    bool cycle() override;
    void stopped() override;
    // Builds this frame's packets (snapshot_ must hold the frame) and sends them.
    void sendRound(DatagramSocket& socket, uint8_t options);
    void send(DatagramSocket& socket, size_t count);

    SacnSettings sacn_;

    std::atomic<SacnState> state_{SacnState::Stopped};
    std::atomic<uint64_t> framesSent_{0};
    std::atomic<uint64_t> packetsSent_{0};
    std::atomic<uint64_t> sendErrors_{0};

    // Sender-thread working memory, allocated once with the sender.
    common::DmxFrame snapshot_{};
    std::array<uint8_t, common::UNIVERSES> sequence_{};  // the next one of each universe
    std::array<bool, common::UNIVERSES> sent_{};         // sent since start
    std::array<std::array<uint8_t, SACN_MAX_SIZE>, common::UNIVERSES> packets_{};
    std::array<AddressedDatagram, common::UNIVERSES> batch_{};
};

}  // namespace j4::links
