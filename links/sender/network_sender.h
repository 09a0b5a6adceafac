#pragma once
// The base of every network output (the Art-Net output, the VJ link, the visualizer
// link): the frame sink and send-length listener the engine and the patch code call,
// the copy of the latest frame, and the life of the sender thread (start, stop, the
// stop event).
//
// The sender thread repeats the derived sender's cycle() (find the peer, then serve
// it) until the stop event or until a cycle ends the thread. A cycle waits only
// through wait() (its events and sockets, a deadline on the context's clock), so
// stop() always wakes it, and it opens sockets only through network(), so a test can
// hand it a fake network and a hand-stepped clock.
//
// Threads: the engine thread calls sendFrame (copy under the frame store's short
// lock, set an event, return; no allocation); the patch code calls setSendLength; the
// UI thread calls start and stop, never both at once. cycle() runs on the sender
// thread.
// Failure: a start that fails returns -1 and says why in startError(); a cycle that
// fails calls fail() (lastError, the Failed state until stop) and ends the thread.
//
// A derived class's destructor must call stop(): the thread runs the derived cycle().

#include <atomic>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <thread>

#include "common/frame_sink.h"
#include "links/sender/frame_store.h"
#include "links/sender/network_settings.h"
#include "links/sender/send_lengths.h"
#include "links/sender/sender_clock.h"
#include "links/sender/sender_context.h"
#include "links/sender/sender_wait.h"
#include "platform/event.h"

namespace j4::links {

// What a wait for the next discovery datagram brought.
struct Heard {
    enum Kind { Datagram, Stopped, TimedOut, Failed };
    Kind kind = Datagram;
    int error = 0;  // errno, with Failed
};

class NetworkSender : public common::FrameSink, public common::SendLengthListener {
  public:
    ~NetworkSender() override;
    NetworkSender(const NetworkSender&) = delete;
    NetworkSender& operator=(const NetworkSender&) = delete;

    // Copies the range into the frame store and wakes the sender; -1 for a first
    // channel below 1, a negative length or a range past channel 8192.
    int sendFrame(int firstChannel, int length, const uint8_t* bytes) final;
    // Refused (ignored) for a universe outside 1..16 or a channel outside 0..512.
    void setSendLength(int universe, int highestChannel) final;
    // The same, telling whether it was taken: 0, or -1 when refused.
    int trySetSendLength(int universe, int highestChannel);
    // Bytes sent of universe 1..16 (0 outside).
    int sendLength(int universe) const;

    bool isStarted() const { return started_.load(); }
    // Why the last start failed.
    const std::string& startError() const { return startError_; }
    // Wakes the thread, waits for it and clears the started flag. Safe at any state.
    void stop();

  protected:
    explicit NetworkSender(SenderContext& context);

    // The start every sender shares: 0 when started (or already running); -1 when the
    // interface address names no local interface, an event is unusable or the thread
    // cannot be created. `events` are the derived sender's own events (checked and
    // reset); `threadName` names its thread in startError(), `systemName` in the
    // system's thread list (15 characters). The thread runs at the outputs' real-time
    // priority, just below the engine's, where the privilege allows it.
    int launch(const NetworkSettings& settings, std::initializer_list<platform::Event*> events,
               const char* threadName, const char* systemName);
    // A start the derived sender refuses before launch(): -1, with the reason kept.
    int refuse(std::string reason);

    // Before the thread starts (UI thread): clear counters, enter the first state.
    virtual void starting() = 0;
    // One round of the thread: find the peer, then serve it. True: search again; false:
    // end the thread (stopped, or failed).
    virtual bool cycle() = 0;
    // After the thread ended or could not start (UI thread): enter the stopped state.
    virtual void stopped() = 0;

    // Waits on the context's clock; see waitFirst().
    [[nodiscard]] int wait(std::initializer_list<WaitFor> items, int64_t deadlineMs) {
        return waitFirst(context_.clock(), items, deadlineMs);
    }
    // The next datagram of `inbox` into `out`, reading the port's socket whenever it is
    // readable, until the stop event or the deadline.
    [[nodiscard]] Heard nextDatagram(DiscoveryPort& port, DiscoveryInbox& inbox,
                                     ReceivedDatagram& out, int64_t deadlineMs);
    // The thread ends on a failure: records it for the status (see failed()).
    void fail(int error) {
        lastError_ = error;
        failed_ = true;
    }
    // The thread ended on a failure; cleared by stop() and start.
    bool failed() const { return failed_.load(); }

    // The deadline `ms` from now.
    int64_t after(int ms) const { return context_.clock().nowMs() + ms; }

    SenderContext& context() const { return context_; }
    Network& network() const { return context_.network(); }
    SenderClock& clock() const { return context_.clock(); }

    // Kept by launch() for the thread: the settings, the chosen interface's address and
    // its broadcast address (network byte order).
    NetworkSettings settings_;
    uint32_t interface_ = 0;
    uint32_t broadcast_ = 0;
    FrameStore frames_;
    SendLengths lengths_;
    platform::Event stop_{platform::Event::Reset::Manual};
    std::atomic<int> lastError_{0};

  private:
    void run();

    SenderContext& context_;
    std::string startError_;
    std::thread thread_;
    std::atomic<bool> started_{false};
    std::atomic<bool> failed_{false};
};

}  // namespace j4::links
