#pragma once
// The performance panel program's life cycle, without its face: one instance per user
// (a lock file in the private runtime folder), the socket on which the console's
// messages arrive, loading the panel data from the exchange file the console
// published, and the way out the console asks for.
//
//   start      single instance → socket → LoadPanelData (failure: "Error loading show
//              file." and the start fails); when another panel runs, it is asked to
//              come to the front (SHOW) and the start ends
//   SHOW       the window comes to the front
//   RELOAD     LoadPanelData again; a failure is reported and the panel runs on with
//              what it had
//   CLOSE      the open dialogs end (as Cancel), then CLOSE_AGAIN is posted to itself
//   CLOSE_AGAIN  the dialogs end again, then DESTROY is posted
//   DESTROY    the program ends, without the close question
//
// The exchange path is untrusted: only a private file of this user directly in the
// runtime folder is opened, and the panel data reader checks everything it reads.
//
// Threads: one thread (the panel's window thread) calls everything here. Loading takes
// the panel lock only to install what it read (panel/data/panel_data_file.h).

#include <cstdint>
#include <deque>
#include <functional>
#include <string>

#include "panel/engine/panel_engine.h"
#include "platform/lock_file.h"
#include "platform/message_socket.h"
#include "platform/settings_store.h"

namespace j4::panel::program {

struct PanelProgramOptions {
    // Shows a message of the panel (caption "Quelvo", error icon).
    std::function<void(const std::string& text)> report;
    // Ends every open dialog of the panel as if cancelled.
    std::function<void()> endDialogs;
    // Called after every load that succeeded, with the number of Sequences in use.
    std::function<void(int usedSequences)> loaded;
    // A second start asked this panel to come to the front.
    std::function<void()> show;
    int messageTimeoutMs = 1000;
};

class PanelProgram {
  public:
    PanelProgram(PanelEngine& engine, platform::SettingsStore& user, PanelProgramOptions options);
    PanelProgram(const PanelProgram&) = delete;
    PanelProgram& operator=(const PanelProgram&) = delete;

    enum class Start { Running, AlreadyRunning, Failed };
    // Takes the single-instance lock, listens for the console and loads the data.
    Start start();

    // Reads the exchange file named in the user settings into the engine.
    bool loadPanelData();

    // One message from the console or posted to itself.
    void handle(uint32_t message);
    // Takes one message waiting on the socket (if any) and handles it.
    void serviceSocket();
    // Handles the next message the program posted to itself; false when none waits.
    bool servicePosted();
    bool hasPosted() const { return !posted_.empty(); }
    int socketFd() const { return server_.fd(); }
    bool ended() const { return ended_; }

    // The exchange file currently named in the settings, when it is acceptable.
    std::string exchangePath() const;

  private:
    void report(const std::string& text);

    PanelEngine& engine_;
    platform::SettingsStore& user_;
    PanelProgramOptions options_;
    std::string folder_;
    platform::LockFile instance_;
    platform::MessageServer server_;
    std::deque<uint32_t> posted_;
    bool ended_ = false;
};

}  // namespace j4::panel::program
