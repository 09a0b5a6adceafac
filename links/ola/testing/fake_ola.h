#pragma once
// An olad for the OLA output's tests: it opens no socket. It logs every attempt and
// every universe sent ("connect 127.0.0.1:9010", "refused 111", "send 3 <hex>",
// "close"), takes scripted answers to connection attempts, and goes away on request,
// as an olad that stops does.
//
// Each connection's descriptor is an eventfd: writable once connected (never, for an
// attempt scripted to hang), readable once olad went away, so the sender's waits work
// unchanged.
//
// Threads: the sender thread connects and sends, the test thread scripts and reads the
// log; one lock (a leaf) guards it all.

#include <condition_variable>
#include <deque>
#include <mutex>
#include <string>
#include <vector>

#include "links/ola/ola_connection.h"

namespace j4::links::testing {

class FakeOlad : public OlaConnector {
  public:
    // An attempt that never completes (the sender's connect time-out ends it).
    static constexpr int HANG = -1;

    std::unique_ptr<OlaConnection> open(int& error) override;

    // How the next attempts end, in order: 0 accepted, HANG, or the errno of a refusal.
    // Afterwards every attempt is accepted.
    void scriptAttempts(const std::vector<int>& results);
    // The connected session ends as when olad stops: readable, then sends fail.
    void goAway();
    // Whether olad has room for more (a slow olad has none).
    void setRoom(bool room);

    std::vector<std::string> log() const;
    // Waits until the log has at least `lines` lines (bounded by a guard).
    bool waitForLog(size_t lines, int guardMs = 10'000);
    // Waits until a line equal to `line` is in the log from line `from` on.
    bool waitForLine(const std::string& line, size_t from = 0, int guardMs = 10'000);

  private:
    friend class FakeOlaConnection;
    void write(const std::string& line);  // expects lock_ held

    mutable std::mutex lock_;
    std::condition_variable changed_;
    std::vector<std::string> log_;
    std::deque<int> attempts_;
    bool room_ = true;
    int current_ = -1;   // eventfd of the connected session, -1 when none
    bool gone_ = false;  // the connected session was ended by olad
};

}  // namespace j4::links::testing
