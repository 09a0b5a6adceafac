/*
 * Keeps a CITP session with a visualizer: the link thread started by launch loops through cycle,
 * which finds a peer by listening for an announcement (or falls back to loopback) and then runs
 * one TCP session with it. During a session the link thread sends names, channel blocks, patch
 * requests and selections, while a separate receiver thread reads framed messages and keeps the
 * patch list and incoming levels up to date. The two threads and the console's calls to
 * setSelection, status and patchedFixtures share patch_ and selection_ under lock_; the counters
 * and state are read without it. The sessionEnd_ and broken_ events tell each session thread when
 * the other side is done.
 */
#include "links/citp/citp_link.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <system_error>

#include "links/sender/stream_io.h"
#include "platform/thread_setup.h"

namespace j4::links {

namespace {

// Layer and message-type codes compared against incoming headers in handleMessage.
constexpr uint32_t FPTC = fourCc("FPTC"), SDMX = fourCc("SDMX");
constexpr uint32_t PTCH = fourCc("Ptch"), UPTC = fourCc("UPtc"), CHBK = fourCc("ChBk");

}  // namespace

CitpLink::CitpLink(SenderContext& context)
    : NetworkSender(context), port_(context.discoveryPort(CITP_DISCOVERY_PORT)) {
    // Capacity covers the most entries handleMessage lets into patch_; selection_ holds at most
    // one entry per patched fixture, so the same bound fits it.
    patch_.reserve(MAX_FIXTURES);
    selection_.reserve(MAX_FIXTURES);
    selectionCopy_.reserve(MAX_FIXTURES);
    selectMessage_.reserve(28 + 2 * MAX_SELECTION);
}

CitpLink::~CitpLink() {
    stop();
}

int CitpLink::start(const NetworkSettings& settings) {
    // A second start while running is a successful no-op.
    if (isStarted()) return 0;
    char host[256] = {};
    // The buffer is zeroed and one byte is held back, so the name stays terminated even if
    // gethostname truncates it.
    if (::gethostname(host, sizeof host - 1) != 0)
        return refuse("cannot read the computer's host name");
    peerName_ = std::string("Corvanta J4@") + host;
    return launch(settings, {&selectionEvent_, &broken_, &sessionEnd_, &inbox_.ready()}, "link",
                  "j4-citp");
}

void CitpLink::starting() {
    // Counters restart from zero on each start, so status reflects only the current run.
    clearLists();
    frameWakeups_ = blocksSent_ = connections_ = framingLosses_ = messagesRefused_ = 0;
    peer_ = 0;
    state_ = CitpState::Discovering;
}

void CitpLink::stopped() {
    clearLists();
    connected_ = false;
    state_ = CitpState::Stopped;
}

void CitpLink::setSelection(std::span<const int> deviceBaseAddresses) {
    {
        std::lock_guard lock(lock_);
        selection_.clear();
        // Base addresses are matched against the patch, so an address with no patched fixture is
        // dropped, and repeated addresses still yield each fixture once. A fixture at universe u,
        // channel c matches the address u * CHANNELS_PER_UNIVERSE + c.
        for (const Patched& p : patch_) {
            int at = p.universe * common::CHANNELS_PER_UNIVERSE + p.channel;
            if (std::find(deviceBaseAddresses.begin(), deviceBaseAddresses.end(), at) !=
                deviceBaseAddresses.end())
                selection_.push_back(p.fixture);
        }
    }
    // Set after the lock is released; the link thread wakes on it in serve and sends the new
    // selection.
    selectionEvent_.set();
}

CitpStatus CitpLink::status() const {
    CitpStatus s;
    s.started = isStarted();
    s.connected = connected_;
    // A failure reported by the base class overrides whatever state the link last recorded.
    s.state = failed() ? CitpState::Failed : state_.load();
    s.peer = peer_;
    s.frameWakeups = frameWakeups_;
    s.blocksSent = blocksSent_;
    s.connections = connections_;
    s.framingLosses = framingLosses_;
    s.messagesRefused = messagesRefused_;
    s.lastError = lastError_;
    // Only the patch list needs the lock; the other fields were copied above without it.
    std::lock_guard lock(lock_);
    s.patchedFixtures = patch_.size();
    return s;
}

std::vector<uint16_t> CitpLink::patchedFixtures() const {
    std::lock_guard lock(lock_);
    std::vector<uint16_t> ids;
    for (const Patched& p : patch_) ids.push_back(p.fixture);
    return ids;
}

void CitpLink::clearLists() {
    std::lock_guard lock(lock_);
    patch_.clear();
    selection_.clear();
}

bool CitpLink::cycle() {
    state_ = CitpState::Discovering;
    uint32_t peer = 0;
    Ended e = discover(peer);
    if (e == Ended::Found) e = session(peer);
    // Again and Found keep the link cycling and lead to a new discovery, while Stopped and Failed
    // end it.
    return e != Ended::Stopped && e != Ended::Failed;
}

CitpLink::Ended CitpLink::discover(uint32_t& peer) {
    DiscoveryMembership member(port_, inbox_);
    if (member.error() != 0) {
        fail(member.error());
        return Ended::Failed;
    }
    const int64_t deadline = after(settings_.discoveryTimeoutMs);
    for (;;) {
        const Heard heard = nextDatagram(port_, inbox_, received_, deadline);
        switch (heard.kind) {
            case Heard::Stopped:
                return Ended::Stopped;
            case Heard::Failed:
                fail(heard.error);
                return Ended::Failed;
            case Heard::TimedOut:
                // Nobody announced itself: try the visualizer on this computer.
                peer = htonl(INADDR_LOOPBACK);
                return Ended::Found;
            case Heard::Datagram:
                break;
        }
        // Anything but an announcement is passed over; listening goes on, so a stray
        // datagram never costs the announcement right behind it.
        const auto d = received_.view();
        // Requires the four-byte marker and a nonzero sender address; a datagram with an unknown
        // sender is treated like any other stray one.
        if (d.size() >= 4 && std::memcmp(d.data(), "CITP", 4) == 0 && received_.from.address != 0) {
            peer = received_.from.address;
            return Ended::Found;
        }
    }
}

CitpLink::Ended CitpLink::session(uint32_t peer) {
    // Patch and selection from any earlier peer are dropped before the new session starts.
    clearLists();
    state_ = CitpState::Connecting;
    peer_ = peer;
    Opened<StreamSocket> opened = network().openStream();
    if (!opened.socket) {
        fail(opened.error);
        return Ended::Failed;
    }
    StreamSocket& socket = *opened.socket;
    if (const Ended e = connect(socket, peer); e != Ended::Found) return e;
    halfRateToggle_ = false;
    patchTimer_ = 0;
    frameWakeups_ = 0;
    // Both events are reset before the receiver starts, so a signal left over from the previous
    // session cannot end this one at once.
    sessionEnd_.reset();
    broken_.reset();
    try {
        // The receiver holds a reference to socket, which lives in opened until this function
        // returns, after the join below.
        receiver_ = std::thread([this, &socket] { receive(socket); });
    } catch (const std::system_error&) {
        // Failure to create the thread counts as a link failure, reported as EAGAIN.
        fail(EAGAIN);
        return Ended::Failed;
    }
    platform::nameThread(receiver_, "j4-citp-receive");
    ++connections_;
    connected_ = true;
    state_ = CitpState::Connected;
    const Ended e = serve(socket);
    // sessionEnd_ must be set before the join: it is the event that makes the receiver's blocked
    // read return.
    connected_ = false;
    sessionEnd_.set();
    receiver_.join();
    // A connection that broke is made again.
    if (e == Ended::Again) state_ = CitpState::Discovering;
    return e;
}

CitpLink::Ended CitpLink::connect(StreamSocket& socket, uint32_t peer) {
    // A return of EINPROGRESS means the connect is still pending; zero means it completed at once.
    const int started = socket.connect({peer, CITP_SESSION_PORT});
    if (started == 0) return Ended::Found;
    if (started != EINPROGRESS) {
        lastError_ = started;
        return Ended::Again;
    }
    // Result 0 is the stop event and 1 means the socket became writable; any other result is
    // treated as the timeout running out.
    const int w = wait({WaitFor::event(stop_), WaitFor::writable(socket.fd())},
                       after(settings_.discoveryTimeoutMs));
    if (w == 0) return Ended::Stopped;
    // Once the socket is writable, the real outcome of the connect is read from the socket.
    const int error = w == 1 ? socket.connectResult() : ETIMEDOUT;
    if (error != 0) {
        lastError_ = error;
        return Ended::Again;
    }
    return Ended::Found;
}

bool CitpLink::sendBytes(StreamSocket& socket, std::span<const uint8_t> bytes, Ended& ended) {
    // A stop request interrupts a blocked send, and is told apart from a network error so the link
    // is not retried.
    const StreamIo r = sendAll(socket, bytes, stop_, clock());
    if (r.status == StreamIo::Done) return true;
    if (r.status == StreamIo::Stopped) {
        ended = Ended::Stopped;
    } else {
        lastError_ = r.error;
        ended = Ended::Again;  // a failed send ends the connection, not the link
    }
    return false;
}

CitpLink::Ended CitpLink::serve(StreamSocket& socket) {
    Ended ended = Ended::Again;
    auto name = peerNameMessage(peerName_);
    if (!sendBytes(socket, name, ended)) return ended;
    // Each universe k gets the name "Out NN", numbered from 01; eight bytes hold the six
    // characters plus the terminator.
    for (int k = 0; k < common::UNIVERSES; ++k) {
        char text[8];
        std::snprintf(text, sizeof text, "Out %02d", k + 1);
        auto m = universeNameMessage(static_cast<uint8_t>(k), text);
        if (!sendBytes(socket, m, ended)) return ended;
    }
    for (;;) {
        // The result is the position in this list, so the case labels below must follow the same
        // order.
        const int w = wait({WaitFor::event(stop_), WaitFor::event(broken_),
                            WaitFor::event(frames_.frameEvent()), WaitFor::event(selectionEvent_)},
                           NO_DEADLINE);
        switch (w) {
            case 0:
                return Ended::Stopped;
            case 1:
                return Ended::Again;
            case 2:
                if (!sendFrameRound(socket, ended)) return ended;
                break;
            case 3:
                if (!sendSelection(socket, ended)) return ended;
                break;
            default:
                fail(errno);
                return Ended::Failed;
        }
    }
}

bool CitpLink::sendFrameRound(StreamSocket& socket, Ended& ended) {
    ++frameWakeups_;
    // Channel blocks go out on every other frame wakeup: wakeups 1, 3 and 5 send and 2 and 4 only
    // flip the toggle.
    if (halfRateToggle_) {
        halfRateToggle_ = false;
    } else {
        frames_.snapshot(snapshot_);
        for (int k = 0; k < common::UNIVERSES; ++k) {
            int n = lengths_.bytes(k);
            // Universes with a send length of zero are left out of the round.
            if (n == 0) continue;
            size_t size = writeChannelBlock(block_.data(), static_cast<uint8_t>(k),
                                            snapshot_.data() + k * common::CHANNELS_PER_UNIVERSE,
                                            static_cast<uint16_t>(n));
            if (!sendBytes(socket, std::span<const uint8_t>(block_.data(), size), ended))
                return false;
            ++blocksSent_;
        }
        halfRateToggle_ = true;
    }
    // Counted on every wakeup, including the skipped ones. The patch is emptied and asked for
    // again, so fixtures the peer no longer reports drop out as the Ptch replies rebuild the list.
    if (++patchTimer_ >= PATCH_REQUEST_WAKEUPS) {
        patchTimer_ = 0;
        {
            std::lock_guard lock(lock_);
            patch_.clear();
        }
        auto request = patchRequestMessage();
        if (!sendBytes(socket, request, ended)) return false;
    }
    return true;
}

bool CitpLink::sendSelection(StreamSocket& socket, Ended& ended) {
    // Everything is deselected first, so fixtures left out of the new selection do not stay
    // selected on the peer.
    auto deselect = deselectAllMessage();
    if (!sendBytes(socket, deselect, ended)) return false;
    {
        std::lock_guard lock(lock_);
        // Copied under the lock so the message is built and sent without holding it.
        selectionCopy_.assign(selection_.begin(), selection_.end());
    }
    writeSelectMessage(selectMessage_, selectionCopy_);
    return sendBytes(socket, selectMessage_, ended);
}

void CitpLink::receive(StreamSocket& socket) {
    // Reads exactly `size` bytes to `at`. False ends the thread: the session ended, or
    // the connection broke and the link thread is told.
    auto read = [&](uint8_t* at, size_t size) {
        const StreamIo r = receiveAll(socket, std::span<uint8_t>(at, size), sessionEnd_, clock());
        if (r.status == StreamIo::Done) return true;
        if (r.status != StreamIo::Stopped) broken_.set();
        return false;
    };
    for (;;) {
        if (!read(message_.data(), CITP_HEADER_SIZE)) return;
        auto header = parseCitpHeader(std::span<const uint8_t>(message_.data(), CITP_HEADER_SIZE));
        // A bad header or an oversized declared size means the stream can no longer be split into
        // messages, so the connection is given up.
        if (!header || header->size > MAX_SKIPPED_MESSAGE) {
            // Nothing after this point can be trusted to start a message.
            ++framingLosses_;
            broken_.set();
            return;
        }
        size_t rest = header->size - CITP_HEADER_SIZE;
        // A message that is larger than MAX_MESSAGE, but still within MAX_SKIPPED_MESSAGE, is
        // drained in buffer-sized pieces and ignored, so the stream stays aligned.
        if (header->size > MAX_MESSAGE) {
            // Read past a message too big to be one the link knows.
            while (rest > 0) {
                const size_t chunk = std::min(rest, message_.size());
                if (!read(message_.data(), chunk)) return;
                rest -= chunk;
            }
            continue;
        }
        // The rest of the message goes right after the header in the same buffer, so handleMessage
        // sees the whole message from its first byte.
        if (!read(message_.data() + CITP_HEADER_SIZE, rest)) return;
        handleMessage(std::span<const uint8_t>(message_.data(), header->size));
    }
}

void CitpLink::handleMessage(std::span<const uint8_t> m) {
    auto header = parseCitpHeader(m);
    uint32_t type = citpMessageType(m);
    if (header->layer == FPTC && type == UPTC) {
        auto u = parseUnpatch(m);
        if (!u) {
            ++messagesRefused_;
            return;
        }
        std::lock_guard lock(lock_);
        // An unpatch that lists no fixtures clears the whole patch.
        if (u->count() == 0) {
            patch_.clear();
            return;
        }
        for (size_t i = 0; i < u->count(); ++i) {
            uint16_t id = u->at(i);
            std::erase_if(patch_, [id](const Patched& p) { return p.fixture == id; });
        }
    } else if (header->layer == FPTC && type == PTCH) {
        auto p = parsePatch(m);
        if (!p) {
            ++messagesRefused_;
            return;
        }
        std::lock_guard lock(lock_);
        bool known = std::any_of(patch_.begin(), patch_.end(),
                                 [&](const Patched& q) { return q.fixture == p->fixture; });
        // A fixture already patched keeps its first address, and new ones are ignored once
        // MAX_FIXTURES is reached.
        if (!known && patch_.size() < MAX_FIXTURES)
            patch_.push_back({p->fixture, p->universe, p->channel});
    } else if (header->layer == SDMX && type == CHBK) {
        auto b = parseChannelBlock(m);
        if (!b) {
            ++messagesRefused_;
            return;
        }
        if (!b->levels.empty())
            incoming_.push(b->universe * common::CHANNELS_PER_UNIVERSE + b->firstChannel,
                           b->levels.data(), static_cast<int>(b->levels.size()));
    }
}

}  // namespace j4::links
