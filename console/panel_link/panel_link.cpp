#include "console/panel_link/panel_link.h"

#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <thread>

#include "common/panel_link_names.h"
#include "platform/message_socket.h"
#include "platform/private_runtime.h"

namespace j4::console::panel_link {

namespace {

std::ostream& nullLog() {
    static std::ostream none(nullptr);
    return none;
}

}  // namespace

PanelLink::PanelLink(platform::SettingsStore& user, PanelLinkOptions options)
    : user_(user), options_(std::move(options)) {}

PanelLink::~PanelLink() = default;

std::ostream& PanelLink::log() {
    return options_.log ? *options_.log : nullLog();
}

std::string PanelLink::socketPath() const {
    return folder_.empty() ? std::string() : folder_ + "/" + common::PANEL_SOCKET_NAME;
}

bool PanelLink::start() {
    folder_ = platform::privateRuntimeFolder();
    if (folder_.empty()) {
        log() << "j4: the runtime folder cannot be made private: the panel link is off\n";
        return false;
    }
    return renew();
}

bool PanelLink::renew() {
    if (folder_.empty()) return false;
    if (!path_.empty()) deleteExchangeFile(folder_, path_);
    path_ = createExchangeFile(folder_);
    copied_ = false;
    if (path_.empty()) {
        log() << "j4: no exchange file for the panel can be made in " << folder_ << "\n";
        return false;
    }
    // The key is created when missing; a failure leaves the old value (the panel then
    // fails to find it and says so).
    if (!user_.writeString(common::PANEL_SETTINGS_KEY, common::SETTING_EXCHANGE_FILE, path_))
        log() << "j4: the exchange file's path could not be published\n";
    return true;
}

void PanelLink::notify(uint32_t message) {
    const std::string socket = socketPath();
    if (socket.empty()) return;
    // No panel running is the usual case: nothing to tell.
    if (platform::sendMessage(socket, message, options_.messageTimeoutMs) ==
        platform::SendResult::NoAnswer)
        log() << "j4: the panel did not answer message " << message << "\n";
}

ExchangeResult PanelLink::retryWhileBusy(const std::function<ExchangeResult()>& step) {
    const auto deadline =
        std::chrono::steady_clock::now() + std::chrono::milliseconds(options_.busyWaitMs);
    for (;;) {
        ExchangeResult r = step();
        if (!r.inUse() || std::chrono::steady_clock::now() >= deadline) return r;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
}

void PanelLink::replaced(const platform::Storage* root) {
    if (!renew()) return;
    const ExchangeResult r = retryWhileBusy([&] { return exportExtraData(path_, root); });
    if (!r.ok) log() << "j4: the panel's data could not be handed over: " << r.error << "\n";
    // Also after a failed copy: the panel then finds an empty file.
    notify(common::PANEL_MSG_RELOAD);
}

bool PanelLink::changedOutside() {
    if (path_.empty()) return false;
    return readChangeFlag(path_).value_or(0) == 1;
}

bool PanelLink::writeInto(platform::Storage& root, std::string* error) {
    copied_ = false;
    if (path_.empty()) return true;  // no link: the show is saved as it is
    const ExchangeResult r =
        retryWhileBusy([&] { return copyExtraDataInto(path_, root, &copiedVersion_); });
    if (!r.ok) {
        if (error) *error = "the performance panel's data could not be read: " + r.error;
        return false;
    }
    copied_ = true;
    return true;
}

void PanelLink::saved(bool committed) {
    if (!committed || !copied_) return;
    copied_ = false;
    const ExchangeResult r = retryWhileBusy([&] { return clearChangeFlag(path_, copiedVersion_); });
    if (!r.ok) log() << "j4: the panel's change flag stays set: " << r.error << "\n";
}

bool PanelLink::launchPanel() {
    if (options_.programFolder.empty()) return false;
    const std::string program = options_.programFolder + "/Quelvo";
    if (::access(program.c_str(), X_OK) != 0) {
        log() << "j4: the panel program " << program << " cannot be started\n";
        return false;
    }
    // Everything the children need is made before fork: after it only async-signal-safe
    // calls run (this process has threads).
    std::vector<const char*> argv = {program.c_str()};
    if (options_.headless) argv.push_back("--headless");
    argv.push_back(nullptr);
    const char* folder = options_.programFolder.c_str();
    // Twice forked: the panel is nobody's child here, so it never waits as a zombie for
    // a console that does not watch it.
    const pid_t child = ::fork();
    if (child < 0) return false;
    if (child == 0) {
        ::setsid();
        if (::fork() == 0) {
            if (::chdir(folder) != 0) ::_exit(127);
            ::execv(argv[0], const_cast<char* const*>(argv.data()));
            ::_exit(127);
        }
        ::_exit(0);
    }
    int status = 0;
    while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

void PanelLink::close() {
    notify(common::PANEL_MSG_CLOSE);
    if (!path_.empty()) deleteExchangeFile(folder_, path_);
    path_.clear();
}

}  // namespace j4::console::panel_link
