#pragma once
// The console's side of the performance-panel link: the exchange file's life (created
// at start-up, renewed on every New and Open, deleted at exit), its path published in
// the user settings ("J4 Temp-File" under the panel's key), the show's "Extra Data"
// copied out to the panel and back into every save, the panel's change flag, the
// messages RELOAD and CLOSE to the panel's socket, and starting the panel program.
//
// As the show's ShowExtraData it is called by ShowDocument: replaced() after New and
// Open (export, then RELOAD), writeInto() inside every save, before the new show file
// is committed (the show and the panel's data are committed together), saved() after it
// (the panel's "Info" cleared), changedOutside() before the save-changes question.
//
// Never blocks on the panel: a message waits at most `messageTimeoutMs` for the panel's
// echo, and a save waits at most `busyWaitMs` for an exchange file the panel is
// writing (the panel holds it for one short operation). A panel that does not answer
// CLOSE is left to end on its own. A save during which the panel's data cannot be read
// fails (message 504, the old show file stays), so a save never drops the panel's data.
//
// Threads: the console's main thread (the thread of the show operations). No console
// lock is held while it works, and it takes none.

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "console/panel_link/exchange_file.h"
#include "console/show_extra_data.h"
#include "platform/settings_store.h"

namespace j4::console::panel_link {

struct PanelLinkOptions {
    std::string programFolder;  // where the panel program lives (the console's folder)
    bool headless = false;      // start the panel as "Quelvo --headless"
    int messageTimeoutMs = 1000;
    int busyWaitMs = 2000;
    std::ostream* log = nullptr;
};

class PanelLink final : public ShowExtraData {
  public:
    PanelLink(platform::SettingsStore& user, PanelLinkOptions options);
    ~PanelLink() override;
    PanelLink(const PanelLink&) = delete;
    PanelLink& operator=(const PanelLink&) = delete;

    // Start-up: the first exchange file, published. False when the runtime folder or the
    // file cannot be made (the panel then has no data to load; the console runs on).
    bool start();
    // Starts the panel program from the console's folder, detached; false when it could
    // not be started (the console does not wait for it or watch it).
    bool launchPanel();
    // Exit: CLOSE to the panel (bounded wait), then the exchange file is deleted.
    void close();

    const std::string& exchangePath() const { return path_; }
    std::string socketPath() const;

    // --- ShowExtraData ---
    bool writeInto(platform::Storage& root, std::string* error) override;
    void saved(bool committed) override;
    void replaced(const platform::Storage* root) override;
    bool changedOutside() override;

  private:
    // A new exchange file in place of the old one, published; false when none.
    bool renew();
    void notify(uint32_t message);
    // Runs `step` again while the panel holds the file, up to busyWaitMs.
    ExchangeResult retryWhileBusy(const std::function<ExchangeResult()>& step);
    std::ostream& log();

    platform::SettingsStore& user_;
    PanelLinkOptions options_;
    std::string folder_;
    std::string path_;
    bool copied_ = false;
    FileVersion copiedVersion_;
};

}  // namespace j4::console::panel_link
