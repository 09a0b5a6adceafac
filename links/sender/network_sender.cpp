/*
 * Runs the sender-thread life shared by the network outputs and hands frames and send lengths to
 * the stores the thread reads. launch() resolves the interface, checks and resets the events,
 * calls the derived starting() and then spawns a thread. That thread repeats the derived cycle()
 * until the stop event is set or a cycle returns false. stop() sets the stop event, joins the
 * thread and calls stopped(). nextDatagram() is the discovery wait the derived senders share:
 * whichever sender finds a shared port readable reads it for every inbox.
 */
#include "links/sender/network_sender.h"

#include <cerrno>
#include <system_error>

#include "links/sender/interface_address.h"
#include "platform/thread_setup.h"

namespace j4::links {

NetworkSender::NetworkSender(SenderContext& context) : context_(context) {}

NetworkSender::~NetworkSender() {
    // The derived destructor has stopped the thread; this only guards a forgotten one.
    if (thread_.joinable()) {
        stop_.set();
        thread_.join();
    }
}

int NetworkSender::sendFrame(int firstChannel, int length, const uint8_t* bytes) {
    return frames_.store(firstChannel, length, bytes);
}

void NetworkSender::setSendLength(int universe, int highestChannel) {
    lengths_.set(universe, highestChannel);
}

int NetworkSender::trySetSendLength(int universe, int highestChannel) {
    return lengths_.set(universe, highestChannel) ? 0 : -1;
}

int NetworkSender::sendLength(int universe) const {
    if (universe < 1 || universe > common::UNIVERSES) return 0;
    return lengths_.bytes(universe - 1);
}

int NetworkSender::refuse(std::string reason) {
    startError_ = std::move(reason);
    return -1;
}

int NetworkSender::launch(const NetworkSettings& settings,
                          std::initializer_list<platform::Event*> events, const char* threadName,
                          const char* systemName) {
    // A second start returns 0 and leaves the running thread and its settings untouched.
    if (started_) return 0;
    startError_.clear();
    auto iface = resolveInterface(settings.interfaceAddress, &startError_);
    if (!iface) return -1;
    bool usable = stop_.valid() && frames_.frameEvent().valid();
    for (const platform::Event* e : events) usable = usable && e->valid();
    if (!usable) return refuse(std::string("cannot create the ") + threadName + "'s events");
    settings_ = settings;
    interface_ = iface->address;
    broadcast_ = iface->broadcast;
    // The resets come only after every check has passed. stop() left stop_ set, so without this
    // reset the new thread would see it at its first check and end at once.
    stop_.reset();
    frames_.frameEvent().reset();
    for (platform::Event* e : events) e->reset();
    lastError_ = 0;
    failed_ = false;
    // starting() runs before the thread exists, so the first state is in place before cycle() can
    // read it.
    starting();
    try {
        thread_ = std::thread([this] { run(); });
    } catch (const std::system_error& e) {
        // The thread never ran, so stopped() undoes starting() here, and started_ stays false so a
        // later start tries again.
        stopped();
        return refuse(std::string("cannot start the ") + threadName + " thread: " + e.what());
    }
    platform::nameThread(thread_, systemName);
    (void)platform::setThreadPriority(thread_, platform::ThreadPriority::Output);
    started_ = true;
    return 0;
}

Heard NetworkSender::nextDatagram(DiscoveryPort& port, DiscoveryInbox& inbox, ReceivedDatagram& out,
                                  int64_t deadlineMs) {
    for (;;) {
        // A datagram that another member already read into this inbox is taken before any wait, so
        // it is not left waiting for the next readable event.
        if (port.take(inbox, out)) return {Heard::Datagram, 0};
        const int w = wait(
            {WaitFor::event(stop_), WaitFor::readable(port.fd()), WaitFor::event(inbox.ready())},
            deadlineMs);
        if (w == 0) return {Heard::Stopped, 0};
        if (w == WAIT_TIMED_OUT) return {Heard::TimedOut, 0};
        // Whoever finds the socket readable reads it for every member.
        const int error = w == WAIT_ERROR ? errno : w == 1 ? port.receive() : 0;
        if (error != 0) return {Heard::Failed, error};
    }
}

void NetworkSender::run() {
    // The body is empty: the condition checks stop_ before each cycle and ends the thread when a
    // cycle returns false.
    while (!stop_.isSet() && cycle()) {
    }
}

void NetworkSender::stop() {
    if (!started_) return;
    stop_.set();
    if (thread_.joinable()) thread_.join();
    // Cleared so that a stopped sender no longer reports the Failed state of its last run.
    failed_ = false;
    stopped();
    started_ = false;
}

}  // namespace j4::links
