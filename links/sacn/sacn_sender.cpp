/*
 * Implements SacnSender on top of NetworkSender. start() checks the settings and keeps a copy,
 * then launches the thread. starting() resets the per-run state. cycle() opens one datagram socket
 * bound to the multicast interface, then loops: on each frame event it snapshots the frame and
 * sends one round. On stop it sends TERMINATION_PACKETS rounds marked stream-terminated.
 * sendRound() writes each universe's packet into packets_ and its address into batch_. send()
 * hands the batch to the socket once for multicast, or once for each unicast receiver.
 */
#include "links/sacn/sacn_sender.h"

#include <cerrno>
#include <cstring>

namespace j4::links {

SacnSender::SacnSender(SenderContext& context) : NetworkSender(context) {}

SacnSender::~SacnSender() {
    stop();
}

int SacnSender::start(const NetworkSettings& settings, const SacnSettings& sacn) {
    if (isStarted()) return 0;
    if (sacn.priority > SACN_MAX_PRIORITY) return refuse("the sACN priority is above 200");
    if (sacn.receivers.size() > MAX_SACN_RECEIVERS) return refuse("too many sACN receivers");
    for (long u : sacn.universes)
        if (u != NOT_SENT && (u < SACN_LOWEST_UNIVERSE || u > SACN_HIGHEST_UNIVERSE))
            return refuse("sACN universe " + std::to_string(u) + " is outside 1..63999");
    sacn_ = sacn;
    // Cut to at most 63 bytes without splitting a UTF-8 character, so every packet built from
    // sacn_ carries the same name.
    sacn_.sourceName = std::string(sourceNamePrefix(sacn.sourceName));
    return launch(settings, {}, "sACN sender", "j4-sacn");
}

void SacnSender::starting() {
    // Zeroed on each start so status() counts only the current run.
    framesSent_ = packetsSent_ = sendErrors_ = 0;
    // Each universe's sequence starts at 0 and wraps from 255 to 0, since the entries are uint8_t.
    sequence_.fill(0);
    // Cleared so that the termination rounds after this run cover only universes this run actually
    // sent.
    sent_.fill(false);
    state_ = SacnState::Sending;
}

void SacnSender::stopped() {
    state_ = SacnState::Stopped;
}

SacnStatus SacnSender::status() const {
    return {.started = isStarted(),
            .state = failed() ? SacnState::Failed : state_.load(),
            .framesSent = framesSent_,
            .packetsSent = packetsSent_,
            .sendErrors = sendErrors_,
            .lastError = lastError_};
}

bool SacnSender::cycle() {
    DatagramOptions options;
    options.multicastInterface = interface_;
    Opened<DatagramSocket> opened = network().openDatagram(options);
    if (!opened.socket) {
        fail(opened.error);
        return false;
    }
    for (;;) {
        const int w =
            wait({WaitFor::event(stop_), WaitFor::event(frames_.frameEvent())}, NO_DEADLINE);
        // The result is the index of the event that fired: 0 is stop_ and 1 is a new frame. Any
        // other value is an error reported through errno.
        if (w == 0) break;
        if (w != 1) {
            fail(errno);
            return false;
        }
        frames_.snapshot(snapshot_);
        sendRound(*opened.socket, 0);
        ++framesSent_;
    }
    // Stopped: receivers learn it now rather than after their time-out. The last levels
    // go with it, so a receiver that still shows them shows what was sent.
    for (int i = 0; i < TERMINATION_PACKETS; ++i) sendRound(*opened.socket, SACN_STREAM_TERMINATED);
    return false;
}

void SacnSender::sendRound(DatagramSocket& socket, uint8_t options) {
    const bool terminating = options & SACN_STREAM_TERMINATED;
    const SacnSource source{sacn_.cid, sacn_.sourceName, sacn_.priority};
    size_t count = 0;
    for (int k = 0; k < common::UNIVERSES; ++k) {
        const long universe = sacn_.universes[k];
        const int n = lengths_.bytes(k);
        // Terminate exactly the streams that were sent, whatever the patch says now.
        if (universe == NOT_SENT || (terminating ? !sent_[k] : n == 0)) continue;
        uint8_t* packet = packets_[count].data();
        // Post-increment: the packet carries the current number and the next round gets one more.
        const size_t size = writeSacnHeader(packet, source, static_cast<uint16_t>(universe),
                                            sequence_[k]++, options, n);
        // Console universe k's levels start at k * CHANNELS_PER_UNIVERSE in the snapshot.
        std::memcpy(packet + SACN_HEADER_SIZE, snapshot_.data() + k * common::CHANNELS_PER_UNIVERSE,
                    n);
        // count indexes packets_ and batch_ together, so skipped universes leave no gaps in the
        // batch.
        batch_[count++] = {std::span<const uint8_t>(packet, size),
                           {sacnGroup(static_cast<uint16_t>(universe)), SACN_PORT}};
        sent_[k] = true;
    }
    send(socket, count);
}

void SacnSender::send(DatagramSocket& socket, size_t count) {
    if (count == 0) return;
    const auto result = [&](const BatchResult& r) {
        packetsSent_ += static_cast<uint64_t>(r.sent);
        if (r.refused > 0) {
            sendErrors_ += static_cast<uint64_t>(r.refused);
            lastError_ = r.lastError;
        }
    };
    if (sacn_.receivers.empty()) {
        result(socket.sendBatchTo(std::span(batch_.data(), count)));
        return;
    }
    // Unicast: the same packets (one stream, one sequence) to every receiver.
    for (uint32_t receiver : sacn_.receivers) {
        // Only the destinations are rewritten. Each receiver gets the same packets with the same
        // sequence numbers.
        for (size_t i = 0; i < count; ++i) batch_[i].to = {receiver, SACN_PORT};
        result(socket.sendBatchTo(std::span(batch_.data(), count)));
    }
}

}  // namespace j4::links
