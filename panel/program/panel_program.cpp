/*
 * Drives the panel program's life cycle on one thread. start takes the per-user lock, opens the
 * listening socket and performs the first load, in that order. Afterwards the owner's loop calls
 * servicePosted and serviceSocket, both of which feed handle, until ended() is true. Each option
 * callback is optional and is skipped when empty.
 */
#include "panel/program/panel_program.h"

#include "common/panel_link_names.h"
#include "panel/data/panel_data_file.h"
#include "platform/private_runtime.h"

namespace j4::panel::program {

PanelProgram::PanelProgram(PanelEngine& engine, platform::SettingsStore& user,
                           PanelProgramOptions options)
    : engine_(engine), user_(user), options_(std::move(options)) {}

void PanelProgram::report(const std::string& text) {
    if (options_.report) options_.report(text);
}

PanelProgram::Start PanelProgram::start() {
    folder_ = platform::privateRuntimeFolder();
    // With no runtime folder the start fails before any lock or socket exists.
    if (folder_.empty()) return Start::Failed;
    switch (instance_.tryLock(folder_ + "/" + common::PANEL_INSTANCE_LOCK_NAME)) {
        case platform::LockFile::Result::Acquired:
            break;
        case platform::LockFile::Result::InUse:
            // Not answered (a panel that is starting or hung) changes nothing here.
            (void)platform::sendMessage(folder_ + "/" + common::PANEL_SOCKET_NAME,
                                        common::PANEL_MSG_SHOW, options_.messageTimeoutMs);
            // The start ends here whether or not the other panel answered SHOW.
            return Start::AlreadyRunning;
        case platform::LockFile::Result::Failed:
            return Start::Failed;
    }
    // Only the instance holding the lock takes over the socket path.
    if (!server_.listen(folder_ + "/" + common::PANEL_SOCKET_NAME)) return Start::Failed;
    if (!loadPanelData()) {
        // A failed first load is reported and fails the start even though the lock and socket are
        // already held.
        report(common::PANEL_TEXT_ERROR_LOADING);
        return Start::Failed;
    }
    return Start::Running;
}

std::string PanelProgram::exchangePath() const {
    // The path is read from the settings on every call, so a path the console changed is used on
    // the next load or save.
    const std::string path = data::exchangeFilePath(user_);
    // A path that leads anywhere but into this user's private folder is refused.
    return platform::isPrivateEntryIn(folder_, path) ? path : std::string();
}

bool PanelProgram::loadPanelData() {
    const std::string path = exchangePath();
    // A refused path comes back empty and fails the load before any file is opened.
    if (path.empty()) return false;
    const data::PanelDataResult result = data::loadPanelDataInto(path, engine_);
    if (!result.ok) return false;
    // Sequences are counted only when someone listens, and under the panel lock: a grid with 3
    // slots in use reports 3.
    if (options_.loaded) {
        int used = 0;
        auto panel = engine_.lock();
        for (int page = 0; page < SEQUENCE_PAGES; ++page)
            for (int row = 0; row < SEQUENCE_ROWS; ++row)
                for (int column = 0; column < SEQUENCE_COLUMNS; ++column)
                    used += panel.sequences().at(page, row, column)->used ? 1 : 0;
        options_.loaded(used);
    }
    return true;
}

void PanelProgram::handle(uint32_t message) {
    // After DESTROY every message, including posted ones still queued, is ignored.
    if (ended_) return;
    switch (message) {
        case common::PANEL_MSG_RELOAD:
            if (!loadPanelData()) report(common::PANEL_TEXT_ERROR_LOADING);
            break;
        case common::PANEL_MSG_CLOSE:
            if (options_.endDialogs) options_.endDialogs();
            // Closing is split across three handled messages: CLOSE, the posted CLOSE_AGAIN, then
            // the posted DESTROY. ended_ becomes true only on the last.
            posted_.push_back(common::PANEL_MSG_CLOSE_AGAIN);
            break;
        case common::PANEL_MSG_CLOSE_AGAIN:
            // A dialog opened by a message handled in between ends too.
            if (options_.endDialogs) options_.endDialogs();
            posted_.push_back(common::PANEL_MSG_DESTROY);
            break;
        case common::PANEL_MSG_DESTROY:
            ended_ = true;
            // Closing the server stops further socket messages, and ended() now lets the owner's
            // loop exit.
            server_.close();
            break;
        case common::PANEL_MSG_SHOW:
            if (options_.show) options_.show();
            break;
        default:
            break;  // not ours: ignored
    }
}

void PanelProgram::serviceSocket() {
    // If no message arrives within messageTimeoutMs, nothing is handled.
    if (const auto message = server_.receive(options_.messageTimeoutMs)) handle(*message);
}

bool PanelProgram::servicePosted() {
    if (posted_.empty()) return false;
    const uint32_t message = posted_.front();
    // The message is popped before handle, so one it posts is queued behind any others. One
    // message is handled per call, so the caller loops.
    posted_.pop_front();
    handle(message);
    return true;
}

}  // namespace j4::panel::program
