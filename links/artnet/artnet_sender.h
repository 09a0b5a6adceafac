#pragma once
// An Art-Net sender: finds a node with ArtPoll, then sends the frames the engine hands
// it as ArtDmx, from its own thread. Two roles share the code:
//   - the Art-Net output sends all 16 universes (port address k for console
//     universe k+1) to the first node that answers;
//   - the VJ link sends one universe to the node whose short name is the target
//     ("ArKaos VJ"); the node's SubSwitch and SwOut pick the universe.
//
// Built on NetworkSender (links/sender): the engine thread calls sendFrame (copy, set
// an event, return; no allocation), the patch code calls setSendLength, the UI thread
// calls start, stop, status and answerNoNode. The sender thread waits on its events
// and sockets together, so stop() never depends on a socket time-out.
//
// Discovery listens on the process's shared 6454 port (DiscoveryPort): the Art-Net
// output and the VJ link may discover at the same time, and a node's reply to this
// computer's address reaches only one socket bound to the port, so both read every
// reply through one socket. The ArtDmx go out of a socket of their own.
//
// When no node answers, the sender does not ask anyone itself: it parks in
// AwaitingAnswer and the console's UI thread asks the question (ids below) through
// the prompt service and passes the answer to answerNoNode(). Headless
// (askWhenNoNode false) it keeps searching quietly.

#include <array>
#include <atomic>
#include <cstdint>
#include <string>
#include <string_view>

#include "common/string_table.h"
#include "links/artnet/artnet_packets.h"
#include "links/sender/discovery_port.h"
#include "links/sender/network_sender.h"
#include "platform/event.h"

namespace j4::links {

enum class SenderRole { AllUniverses, VjNode };

enum class SenderState {
    Stopped,         // not started
    Discovering,     // polling for a node
    AwaitingAnswer,  // no node answered; waiting for answerNoNode()
    Sending,         // sending ArtDmx to `destination`
    Failed           // the thread ended on a socket error; stop() clears it
};

// The short name the VJ link looks for.
inline constexpr std::string_view VJ_TARGET_NAME = "ArKaos VJ";

struct SenderStatus {
    bool started = false;
    SenderState state = SenderState::Stopped;
    uint32_t destination = 0;  // IPv4, network byte order; valid while Sending
    uint16_t portAddress = 0;  // VJ link: the node's port address
    uint64_t framesSent = 0;   // frame rounds sent
    uint64_t packetsSent = 0;  // ArtDmx datagrams sent
    uint64_t sendErrors = 0;   // datagrams the system refused (kept going)
    uint64_t searches = 0;     // discoveries that found no node
    int lastError = 0;         // errno of the last socket failure
};

class ArtNetSender : public NetworkSender {
  public:
    // Sockets and time come from `context` (the real network and clock unless a test
    // passes its own).
    explicit ArtNetSender(SenderRole role, SenderContext& context = SenderContext::process());
    ~ArtNetSender() override;

    // 0 when started (or already running); -1 when the interface address names no
    // local interface, the target name cannot fit a short name (17 characters), or
    // the thread cannot be created. The VJ link uses `targetName` (empty: any node).
    int start(const NetworkSettings& settings, std::string_view targetName = VJ_TARGET_NAME);

    SenderStatus status() const;
    SenderRole role() const { return role_; }
    // While AwaitingAnswer: the text id of the question to ask (caption
    // STR_ARTNET_ERROR_CAPTION, Yes/No; see askNoNodeQuestion()).
    int questionTextId() const {
        return role_ == SenderRole::VjNode ? common::MSG_ARKAOS_NOT_FOUND
                                           : common::MSG_ARTNET_NOT_FOUND;
    }
    // Yes (keepSearching): search again after a pause. No: send to this machine
    // (127.0.0.1; the VJ link as port address 15). Ignored unless AwaitingAnswer.
    void answerNoNode(bool keepSearching);

  private:
    struct Target {
        uint32_t address = 0;
        uint16_t portAddress = 0;
    };
    enum class Found { Node, NoNode, Stopped, Failed };
    enum class Ended { Stopped, Rediscover, Failed };

    void starting() override;
    bool cycle() override;
    void stopped() override;
    Found discover(Target& target);
    bool accepts(std::span<const uint8_t> datagram, Target& target) const;
    Ended sendLoop(const Target& target);
    void sendRound(DatagramSocket& socket, const Target& target);

    const SenderRole role_;
    std::string targetName_;
    DiscoveryPort& port_;

    platform::Event answerEvent_{platform::Event::Reset::Auto};
    std::atomic<bool> keepSearching_{false};

    std::atomic<SenderState> state_{SenderState::Stopped};
    std::atomic<uint32_t> destination_{0};
    std::atomic<uint16_t> portAddress_{0};
    std::atomic<uint64_t> framesSent_{0};
    std::atomic<uint64_t> packetsSent_{0};
    std::atomic<uint64_t> sendErrors_{0};
    std::atomic<uint64_t> searches_{0};

    // Sender-thread working memory, allocated once with the sender.
    DiscoveryInbox inbox_;
    ReceivedDatagram received_;
    common::DmxFrame snapshot_{};
    // A tick's packets, one a universe, sent with one batch.
    std::array<std::array<uint8_t, ARTDMX_MAX_SIZE>, common::UNIVERSES> packets_{};
    std::array<std::span<const uint8_t>, common::UNIVERSES> batch_{};
};

}  // namespace j4::links
