#pragma once
// The OLA output: the console as a client of olad (a local or a remote one). Each
// patched console universe goes to the OLA universe of the settings, a frame at a time,
// from the output's own thread; the engine only hands the frame over.
//
// olad may be missing, may stop and may restart: the thread then tries again after a
// pause that doubles from the first to the longest (the settings), and the console
// hears of each outage once (takeNews()), not of every attempt. Frames that come
// meanwhile are only kept (the newest one goes out once olad is back). A frame olad has
// no room for yet (it reads slower than we send) is dropped whole, never half sent, so
// the thread never waits for olad.
//
// Built on NetworkSender (links/sender): the engine thread calls sendFrame (copy, set an
// event, return; no allocation), the patch code calls setSendLength, the UI thread calls
// start, stop, status and takeNews. The session with olad runs only on the output's
// thread, which allocates nothing per frame either (the real session encodes each
// universe into memory it took when it connected).
//
// Failure: start() refuses settings it cannot use (-1, startError()); a wait that fails
// ends the thread (Failed until stop). Everything olad does is an outage, not a failure.

#include <atomic>
#include <cstdint>
#include <optional>
#include <string>

#include "links/ola/ola_connection.h"
#include "links/ola/ola_settings.h"
#include "links/sender/network_sender.h"

namespace j4::links {

enum class OlaState {
    Stopped,
    Connecting,  // an attempt is under way
    Waiting,     // olad could not be reached; the next attempt follows a pause
    Sending,     // connected; frames go to olad
    Failed       // the thread could not wait; stop() clears it
};

struct OlaStatus {
    bool started = false;
    OlaState state = OlaState::Stopped;
    uint64_t framesSent = 0;     // frames handed to olad whole
    uint64_t framesDropped = 0;  // frames olad had no room for
    uint64_t connections = 0;    // sessions begun since start
    uint64_t outages = 0;        // times olad was found missing or lost since start
    int lastError = 0;           // errno of the last attempt or loss
    int retryMs = 0;             // the pause before the next attempt, while Waiting
};

class OlaSender : public NetworkSender {
  public:
    explicit OlaSender(OlaConnector& connector, SenderContext& context = SenderContext::process());
    ~OlaSender() override;

    // 0 when started (or already running); -1 when the interface setting names no local
    // interface, a retry pause is not positive or the thread cannot be created.
    int start(const NetworkSettings& settings, const OlaSettings& ola);

    OlaStatus status() const;
    // UI thread: a line for the log when olad was lost (or never found) or is reached
    // again since the last call; nothing otherwise. One line an outage, however many
    // attempts it takes.
    std::optional<std::string> takeNews();

  private:
    void starting() override;
    bool cycle() override;
    void stopped() override;
    // Connects; 0, the errno of the failed attempt, or -1 when stopped.
    int connect(OlaConnection& connection);
    // Serves a session until olad goes away (its errno) or the stop (-1).
    int serve(OlaConnection& connection);
    int sendRound(OlaConnection& connection);
    void lost(int error);
    // The pause after a failure: true to try again, false when stopped.
    bool pause();

    OlaConnector& connector_;
    OlaSettings ola_;

    std::atomic<OlaState> state_{OlaState::Stopped};
    std::atomic<uint64_t> framesSent_{0};
    std::atomic<uint64_t> framesDropped_{0};
    std::atomic<uint64_t> connections_{0};
    std::atomic<uint64_t> outages_{0};
    std::atomic<int> retryMs_{0};
    std::atomic<uint64_t> connectionsAtLoss_{0};  // sessions begun before the last outage
    bool connected_ = false;                      // sender thread: the last attempt succeeded
    // UI thread: what takeNews() has told.
    uint64_t toldOutages_ = 0;
    uint64_t toldConnections_ = 0;

    common::DmxFrame snapshot_{};  // sender-thread working memory
};

}  // namespace j4::links
