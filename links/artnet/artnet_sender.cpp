/*
 * Runs an Art-Net sender's thread. Each cycle polls for a node through the shared discovery port,
 * deals with a missing node by a question or a pause, then sends ArtDmx rounds to the target until
 * a stop or a failed route check. The atomic state and counters are written by the sender thread
 * and read by status() from any thread.
 */
#include "links/artnet/artnet_sender.h"

#include <arpa/inet.h>
#include <netinet/in.h>

#include <cerrno>
#include <cstring>

namespace j4::links {

namespace {

// Datagrams a discovery reads before it gives up (its own poll counts too).
constexpr int MAX_DISCOVERY_DATAGRAMS = 100;
// Where "No" sends: this machine, and for the VJ link universe 15 of subnet 0.
constexpr uint16_t LOCAL_VJ_PORT_ADDRESS = 15;

}  // namespace

// port_ is the process-wide discovery port for ARTNET_PORT, through which both roles read replies.
ArtNetSender::ArtNetSender(SenderRole role, SenderContext& context)
    : NetworkSender(context), role_(role), port_(context.discoveryPort(ARTNET_PORT)) {}

ArtNetSender::~ArtNetSender() {
    stop();
}

int ArtNetSender::start(const NetworkSettings& settings, std::string_view targetName) {
    if (isStarted()) return 0;
    // The name must be shorter than SHORT_NAME_BYTES because parsePollReply gives a short name
    // only when a zero falls within its 18 bytes, so at most 17 characters can ever match.
    if (role_ == SenderRole::VjNode && targetName.size() >= SHORT_NAME_BYTES)
        return refuse("the target name is longer than a short name (17 characters)");
    targetName_ = role_ == SenderRole::VjNode ? std::string(targetName) : std::string();
    return launch(settings, {&answerEvent_, &inbox_.ready()}, "sender",
                  role_ == SenderRole::VjNode ? "j4-vj-link" : "j4-artnet");
}

void ArtNetSender::starting() {
    // The counters restart on each start, so status() after a restart reports only the current
    // run.
    framesSent_ = packetsSent_ = sendErrors_ = searches_ = 0;
    destination_ = 0;
    portAddress_ = 0;
    state_ = SenderState::Discovering;
}

void ArtNetSender::stopped() {
    state_ = SenderState::Stopped;
}

SenderStatus ArtNetSender::status() const {
    // A failed thread reports Failed, whatever state_ last held.
    return {.started = isStarted(),
            .state = failed() ? SenderState::Failed : state_.load(),
            .destination = destination_,
            .portAddress = portAddress_,
            .framesSent = framesSent_,
            .packetsSent = packetsSent_,
            .sendErrors = sendErrors_,
            .searches = searches_,
            .lastError = lastError_};
}

void ArtNetSender::answerNoNode(bool keepSearching) {
    if (state_ != SenderState::AwaitingAnswer) return;
    // The answer is stored before the event is set, so cycle() reads it only after its wait
    // returns.
    keepSearching_ = keepSearching;
    answerEvent_.set();
}

bool ArtNetSender::cycle() {
    state_ = SenderState::Discovering;
    Target target;
    const Found found = discover(target);
    if (found == Found::Stopped || found == Found::Failed) return false;
    if (found == Found::NoNode) {
        ++searches_;
        bool keepSearching = true;
        if (settings_.askWhenNoNode) {
            // The event is cleared before entering AwaitingAnswer; answerNoNode ignores calls made
            // outside that state, so only an answer given from here on wakes the wait.
            answerEvent_.reset();
            state_ = SenderState::AwaitingAnswer;
            const int w = wait({WaitFor::event(stop_), WaitFor::event(answerEvent_)}, NO_DEADLINE);
            if (w == WAIT_ERROR) fail(errno);
            // Index 1 is the answer; a stop (0) or a failed wait ends the cycles.
            if (w != 1) return false;
            keepSearching = keepSearching_;
        }
        if (keepSearching) {
            // A frame also ends the pause early, as the console always did.
            const int w = wait({WaitFor::event(stop_), WaitFor::event(frames_.frameEvent())},
                               after(settings_.retryDelayMs));
            if (w == WAIT_ERROR) fail(errno);
            // Returns true on a frame (1) or when the pause runs out, so another discovery
            // follows; returns false on a stop or a failed wait.
            return w != 0 && w != WAIT_ERROR;
        }
        target.address = htonl(INADDR_LOOPBACK);
        target.portAddress = role_ == SenderRole::VjNode ? LOCAL_VJ_PORT_ADDRESS : 0;
    }
    return sendLoop(target) == Ended::Rediscover;
}

ArtNetSender::Found ArtNetSender::discover(Target& target) {
    // The membership lasts only for this discovery; the tests show the shared port closing once no
    // sender is discovering.
    DiscoveryMembership member(port_, inbox_);
    if (member.error() != 0) {
        fail(member.error());
        return Found::Failed;
    }
    // The poll goes only to the broadcast address of the chosen interface.
    const auto poll = artPollPacket();
    if (const SocketResult r = port_.sendTo(poll, {broadcast_, ARTNET_PORT}); !r.ok())
        lastError_ = r.error;  // nothing will answer; the wait below times out
    // The limit makes a steady stream of unrelated Art-Net traffic end the search as NoNode.
    for (int received = 0; received < MAX_DISCOVERY_DATAGRAMS; ++received) {
        // The time-out runs from the poll and again from every datagram read.
        const Heard heard =
            nextDatagram(port_, inbox_, received_, after(settings_.discoveryTimeoutMs));
        if (heard.kind == Heard::Stopped) return Found::Stopped;
        if (heard.kind == Heard::TimedOut) return Found::NoNode;
        if (heard.kind == Heard::Failed) {
            fail(heard.error);
            return Found::Failed;
        }
        if (received_.from.address != 0 && accepts(received_.view(), target)) {
            target.address = received_.from.address;
            return Found::Node;
        }
    }
    return Found::NoNode;
}

bool ArtNetSender::accepts(std::span<const uint8_t> datagram, Target& target) const {
    auto reply = parsePollReply(datagram);
    if (!reply) return false;
    if (role_ == SenderRole::AllUniverses) return true;
    // The VJ link needs the fields that give its port address.
    if (!reply->hasSubSwitch || !reply->hasSwOut) return false;
    if (!targetName_.empty() && (!reply->shortName || *reply->shortName != targetName_))
        return false;
    // SubSwitch gives the high nibble and SwOut's low nibble the universe: SubSwitch 1 with SwOut
    // 0x23 makes 16 + 3 = 0x13.
    target.portAddress = static_cast<uint16_t>(reply->subSwitch * 16 + (reply->swOut & 15));
    return true;
}

ArtNetSender::Ended ArtNetSender::sendLoop(const Target& target) {
    Opened<DatagramSocket> opened = network().openDatagram(DatagramOptions{});
    if (!opened.socket) {
        fail(opened.error);
        return Ended::Failed;
    }
    // No route to the node: search again.
    if (const int error = opened.socket->checkRoute({target.address, ARTNET_PORT}); error != 0) {
        lastError_ = error;
        // cycle() returns true for Rediscover, so polling starts again at once.
        return Ended::Rediscover;
    }
    // Destination and port address are published only after the route check passes, just before
    // the state turns Sending.
    destination_ = target.address;
    portAddress_ = target.portAddress;
    state_ = SenderState::Sending;
    for (;;) {
        const int w =
            wait({WaitFor::event(stop_), WaitFor::event(frames_.frameEvent())}, NO_DEADLINE);
        if (w == 0) return Ended::Stopped;
        if (w != 1) {
            fail(errno);
            return Ended::Failed;
        }
        sendRound(*opened.socket, target);
    }
}

void ArtNetSender::sendRound(DatagramSocket& socket, const Target& target) {
    frames_.snapshot(snapshot_);
    size_t count = 0;
    for (int k = 0; k < common::UNIVERSES; ++k) {
        // The VJ link sends only the universe named by the low nibble of its port address; 0x13
        // sends universe index 3.
        if (role_ == SenderRole::VjNode && k != (target.portAddress & 15)) continue;
        const int n = lengths_.bytes(k);
        if (n == 0) continue;
        const uint16_t port =
            role_ == SenderRole::VjNode ? target.portAddress : static_cast<uint16_t>(k);
        uint8_t* packet = packets_[count].data();
        const size_t size = writeArtDmxHeader(packet, static_cast<uint8_t>(k), port, n);
        std::memcpy(packet + ARTDMX_HEADER_SIZE,
                    snapshot_.data() + k * common::CHANNELS_PER_UNIVERSE, n);
        // Each packet has its own buffer because all of them must stay intact until the single
        // batch call below.
        batch_[count++] = std::span<const uint8_t>(packet, size);
    }
    // A refused datagram (an ICMP error from a node that went away, a full buffer) costs
    // one packet, not the whole output: count it and go on.
    const BatchResult r =
        socket.sendBatch(std::span(batch_.data(), count), {target.address, ARTNET_PORT});
    packetsSent_ += static_cast<uint64_t>(r.sent);
    if (r.refused > 0) {
        sendErrors_ += static_cast<uint64_t>(r.refused);
        lastError_ = r.lastError;
    }
    // A round counts as sent even when some or all of its datagrams were refused.
    ++framesSent_;
}

}  // namespace j4::links
