/*
 * Runs the OLA output's thread: each cycle opens a session through the connector, connects with a
 * timeout that the stop event can cut short, then serves frames until olad goes away, and after
 * any failure pauses for a doubling delay before the next cycle. The counters are atomics written
 * on the sender thread and read by status() and takeNews() on the UI thread. takeNews() keeps its
 * own told counts, so each outage gives one line and each recovery one line. starting() resets
 * everything at each start.
 */
#include "links/ola/ola_sender.h"

#include <cerrno>
#include <cstring>

#include "links/ola/ola_stream_encoder.h"
#include "links/sender/interface_address.h"

namespace j4::links {

namespace {

// What a message adds to a universe's levels on the connection (its header, the call's
// name and number, the universe and priority fields), counted generously.
constexpr size_t MESSAGE_OVERHEAD = 64;
// Ties the generous estimate to the encoder's exact worst case, so hasRoom() is never asked for
// less than a frame truly needs.
static_assert(MESSAGE_OVERHEAD >= OLA_STREAM_OVERHEAD_MAX);

}  // namespace

OlaSender::OlaSender(OlaConnector& connector, SenderContext& context)
    : NetworkSender(context), connector_(connector) {}

OlaSender::~OlaSender() {
    stop();
}

int OlaSender::start(const NetworkSettings& settings, const OlaSettings& ola) {
    if (isStarted()) return 0;
    // Example: a first pause of 500 with a longest of 8000 passes; a longest of 400 with a first
    // of 500 is refused, because the pauses could not grow.
    if (ola.firstRetryMs <= 0 || ola.longestRetryMs < ola.firstRetryMs || ola.connectTimeoutMs <= 0)
        return refuse("the OLA output's retry pauses must be positive and growing");
    ola_ = ola;
    return launch(settings, {}, "OLA output", "j4-ola");
}

void OlaSender::starting() {
    framesSent_ = framesDropped_ = connections_ = outages_ = 0;
    retryMs_ = 0;
    // Because connected_ starts true, lost() counts the first failed attempt as an outage, so an
    // olad that is missing at start is reported once.
    connected_ = true;  // until an attempt fails: the first failure is an outage too
    toldOutages_ = toldConnections_ = 0;
    connectionsAtLoss_ = 0;
    state_ = OlaState::Connecting;
}

void OlaSender::stopped() {
    state_ = OlaState::Stopped;
}

OlaStatus OlaSender::status() const {
    return {.started = isStarted(),
            .state = failed() ? OlaState::Failed : state_.load(),
            .framesSent = framesSent_,
            .framesDropped = framesDropped_,
            .connections = connections_,
            .outages = outages_,
            .lastError = lastError_,
            .retryMs = retryMs_};
}

std::optional<std::string> OlaSender::takeNews() {
    // Reads each atomic once, so both checks below use the same pair of values.
    const uint64_t outages = outages_, connections = connections_;
    const std::string where = "olad at " + ipv4Text(ola_.server) + ":" + std::to_string(ola_.port);
    if (outages > toldOutages_) {
        toldOutages_ = outages;
        // Setting this to the sessions begun before the loss makes the next session show up as
        // new. Example: 3 sessions, then a loss, so toldConnections_ is 3; a reconnection makes it
        // 4 > 3 and gives the "again" line. A first session with no outage only updates the count
        // and gives no line.
        toldConnections_ = connectionsAtLoss_;
        return "the OLA output cannot reach " + where + " (" + std::strerror(lastError_) +
               "); it keeps trying";
    }
    if (connections > toldConnections_) {
        const bool wasLost = toldOutages_ > 0;
        toldConnections_ = connections;
        if (wasLost) return "the OLA output reaches " + where + " again";
    }
    return std::nullopt;
}

bool OlaSender::cycle() {
    state_ = OlaState::Connecting;
    int error = 0;
    std::unique_ptr<OlaConnection> connection = connector_.open(error);
    // A connector that cannot open counts as a failed attempt with its errno. After this, a
    // negative result means stopped or failed, a positive one an errno, and 0 connected.
    const int attempt = connection ? connect(*connection) : error;
    if (attempt < 0) return false;
    if (attempt > 0) {
        lost(attempt);
        return pause();
    }
    connected_ = true;
    retryMs_ = 0;
    ++connections_;
    state_ = OlaState::Sending;
    const int ended = serve(*connection);
    if (ended < 0) return false;
    lost(ended);
    return pause();
}

int OlaSender::connect(OlaConnection& connection) {
    const int r = connection.connect({ola_.server, ola_.port});
    if (r != EINPROGRESS) return r;
    // A wait result of 0 is the stop event. A timeout becomes ETIMEDOUT, so an olad that never
    // answers is treated like one that refuses.
    const int w = wait({WaitFor::event(stop_), WaitFor::writable(connection.fd())},
                       after(ola_.connectTimeoutMs));
    if (w == 0) return -1;
    if (w == WAIT_TIMED_OUT) return ETIMEDOUT;
    if (w == WAIT_ERROR) {
        fail(errno);
        return -1;
    }
    return connection.established();
}

int OlaSender::serve(OlaConnection& connection) {
    for (;;) {
        const int w = wait({WaitFor::event(stop_), WaitFor::event(frames_.frameEvent()),
                            WaitFor::readable(connection.fd())},
                           NO_DEADLINE);
        if (w == 0) return -1;
        if (w == WAIT_ERROR) {
            fail(errno);
            return -1;
        }
        // Result 1 is a new frame to send; result 2 means olad sent something or closed the
        // connection.
        const int r = w == 1 ? sendRound(connection) : connection.receive();
        if (r != 0) return r;
    }
}

int OlaSender::sendRound(OlaConnection& connection) {
    frames_.snapshot(snapshot_);
    std::array<int, common::UNIVERSES> lengths{};
    size_t bytes = 0;
    for (int k = 0; k < common::UNIVERSES; ++k) {
        // Universes that are not patched and those of zero length add nothing. Each universe that
        // is sent adds its levels plus MESSAGE_OVERHEAD; for example, two full universes need 2 ×
        // (512 + 64) = 1152 bytes.
        lengths[k] = ola_.universes[k] == NOT_SENT ? 0 : lengths_.bytes(k);
        if (lengths[k] > 0) bytes += static_cast<size_t>(lengths[k]) + MESSAGE_OVERHEAD;
    }
    // Room is checked for the whole frame before any of it is sent. A frame with no room is
    // dropped whole and counted, and the session continues.
    if (!connection.hasRoom(bytes)) {
        ++framesDropped_;
        return 0;
    }
    for (int k = 0; k < common::UNIVERSES; ++k) {
        if (lengths[k] == 0) continue;
        // Console universe k's levels start at k × CHANNELS_PER_UNIVERSE in the snapshot.
        const std::span<const uint8_t> levels(snapshot_.data() + k * common::CHANNELS_PER_UNIVERSE,
                                              static_cast<size_t>(lengths[k]));
        if (const int r = connection.send(static_cast<uint32_t>(ola_.universes[k]), levels); r != 0)
            return r;
    }
    ++framesSent_;
    return 0;
}

void OlaSender::lost(int error) {
    lastError_ = error;
    // Counted once an outage: at the loss of a session, or at the first failed attempt.
    if (connected_) {
        // Records the sessions begun before this loss, for takeNews().
        connectionsAtLoss_ = connections_.load();
        ++outages_;
    }
    connected_ = false;
}

bool OlaSender::pause() {
    // With 500 and 8000 the pauses run 500, 1000, 2000, 4000, 8000, 8000 and so on. A success in
    // cycle() resets retryMs_ to 0, so the next outage starts again at 500.
    const int ms = retryMs_ == 0 ? ola_.firstRetryMs : std::min(2 * retryMs_, ola_.longestRetryMs);
    retryMs_ = ms;
    state_ = OlaState::Waiting;
    const int w = wait({WaitFor::event(stop_)}, after(ms));
    if (w == WAIT_ERROR) fail(errno);
    // Only a pause that runs its full length returns true; the stop event or a failed wait ends
    // the thread.
    return w == WAIT_TIMED_OUT;
}

}  // namespace j4::links
