// The console and the panel program end to end, each in its own process: the real
// console (CorvantaJ4 --headless on the simulated interface) and the real Quelvo
// (headless, its command lines standing in for the panel's buttons).

#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <thread>

#include "common/panel_link_names.h"
#include "console/panel_link/panel_link.h"
#include "console/tests/console_process.h"
#include "console/tests/console_show.h"
#include "console/tests/show_harness.h"
#include "panel/data/panel_data_file.h"
#include "platform/lock_file.h"
#include "platform/message_socket.h"
#include "testing/child_process.h"
#include "testing/eventually.h"

extern char** environ;

namespace j4::panel {
namespace {

using console::testing::ConsoleProcess;

Sequence named(const std::string& name) {
    Sequence s;
    s.used = true;
    s.cues = {1, 2};
    s.name = name;
    s.saved.cues = true;
    return s;
}

// Quelvo --headless --commands in a child process, talked to through pipes, or Quelvo
// with its window (on the platform the environment names). Every wait is bounded (a
// fault fails the test instead of hanging it).
enum class Face { Headless, Windowed };

class PanelProcess {
  public:
    PanelProcess(const std::vector<std::string>& env, const std::string& errorFile,
                 Face face = Face::Headless) {
        int in[2], out[2];
        if (::pipe2(in, O_CLOEXEC) != 0 || ::pipe2(out, O_CLOEXEC) != 0) return;
        std::vector<std::string> argv = {QUELVO_PATH};
        if (face == Face::Headless) argv.insert(argv.end(), {"--headless", "--commands"});
        std::vector<char*> args, envp;
        for (auto& a : argv) args.push_back(a.data());
        args.push_back(nullptr);
        std::vector<std::string> envCopy = env;
        for (auto& e : envCopy) envp.push_back(e.data());
        envp.push_back(nullptr);
        pid_ = ::fork();
        if (pid_ == 0) {
            ::dup2(in[0], 0);
            ::dup2(out[1], 1);
            const int err = ::open(errorFile.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0600);
            if (err >= 0) ::dup2(err, 2);
            ::execve(args[0], args.data(), envp.data());
            ::_exit(127);
        }
        ::close(in[0]);
        ::close(out[1]);
        in_ = in[1];
        out_ = out[0];
    }
    ~PanelProcess() {
        if (pid_ > 0) {
            ::kill(pid_, SIGKILL);
            ::waitpid(pid_, nullptr, 0);
        }
        if (in_ >= 0) ::close(in_);
        if (out_ >= 0) ::close(out_);
    }

    // The next line of its output ("" when none came within ten seconds).
    std::string line() {
        for (;;) {
            if (const auto end = buffer_.find('\n'); end != std::string::npos) {
                std::string l = buffer_.substr(0, end);
                buffer_.erase(0, end + 1);
                return l;
            }
            pollfd p{out_, POLLIN, 0};
            if (::poll(&p, 1, 10'000) != 1) return "";
            char chunk[1024];
            const ssize_t n = ::read(out_, chunk, sizeof chunk);
            if (n <= 0) return "";
            buffer_.append(chunk, static_cast<size_t>(n));
        }
    }
    std::string ask(const std::string& command) {
        const std::string text = command + "\n";
        if (::write(in_, text.data(), text.size()) != static_cast<ssize_t>(text.size())) return "";
        return line();
    }
    // The exit status once it ended by itself (-1 when it runs on for ten seconds).
    int waitForExit() {
        for (int i = 0; i < 10'000; ++i) {
            int status = 0;
            if (::waitpid(pid_, &status, WNOHANG) == pid_) {
                pid_ = -1;
                return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return -1;
    }

  private:
    pid_t pid_ = -1;
    int in_ = -1;
    int out_ = -1;
    std::string buffer_;
};

std::string readPanelData(const std::string& path) {
    std::string out;
    (void)j4::testing::runCommand({"/usr/bin/python3", PANEL_READ_DATA_SCRIPT, path}, &out);
    return out;
}

TEST(PanelLinkProcessTest, TheConsoleAndThePanelShareTheSequencesThroughTheShowFile) {
    ConsoleProcess console{console::makeConsoleShow()};
    // The show's "Extra Data" holds a Sequence.
    ASSERT_TRUE(data::saveSequence(console.showPath(), 0, 1, 2, named("Opening")).ok);
    ASSERT_TRUE(console.start());
    ASSERT_TRUE(console.waitConnected()) << console.errors();

    // The panel loads it.
    PanelProcess panel(console.environment(), console.folder() + "/panel-errors.txt");
    ASSERT_EQ(panel.line(), "loaded 1");
    EXPECT_EQ(panel.ask("list"), "sequence 0 1 2 1,2 Opening");
    EXPECT_EQ(panel.line(), "end");

    // A second panel refuses to start.
    {
        PanelProcess second(console.environment(), console.folder() + "/second-errors.txt");
        EXPECT_EQ(second.waitForExit(), 3);
        const std::string text = j4::testing::readFile(console.folder() + "/second-errors.txt");
        EXPECT_NE(text.find(common::PANEL_TEXT_ALREADY_RUNNING), std::string::npos) << text;
    }

    // The panel stores a Sequence; the console's next save (before it opens another show
    // on an automation client's word) writes it into the show file.
    EXPECT_EQ(panel.ask("save 3 2 1 7,8,9 Stored"), "saved");
    std::string error;
    ASSERT_TRUE(console::writeConsoleShow(console.folder() + "/plain.j4",
                                          console::makeConsoleShow(), &error));
    EXPECT_EQ(console.j4ctl({"load", console.folder() + "/plain.j4"}), 0);
    // The other show has no panel data: the panel is told and finds none.
    EXPECT_EQ(panel.line(), "loaded 0");

    const std::string saved = readPanelData(console.showPath());
    EXPECT_NE(saved.find("Info 0\n"), std::string::npos) << saved;
    EXPECT_NE(saved.find("Page 0/Sequence 9 "), std::string::npos) << saved;
    EXPECT_NE(saved.find("Page 3/Sequence 6 "), std::string::npos) << saved;
    EXPECT_NE(saved.find("name=Stored"), std::string::npos) << saved;
    const std::string backup = readPanelData(console.showPath() + ".bak");
    EXPECT_NE(backup.find("name=Opening"), std::string::npos) << backup;
    EXPECT_EQ(backup.find("name=Stored"), std::string::npos) << backup;

    // The console closing closes the panel.
    EXPECT_EQ(console.stop(), 0) << console.errors();
    EXPECT_EQ(panel.waitForExit(), 0);
    // The exchange file went with the console.
    const std::string runtime = console.folder() + "/run/corvanta-j4";
    for (const auto& entry : std::filesystem::directory_iterator(runtime))
        EXPECT_EQ(entry.path().filename().string().find(common::EXCHANGE_FILE_PREFIX),
                  std::string::npos)
            << entry.path();
}

TEST(PanelLinkProcessTest, QuelvoOnTheCommandLineStartsThePanelAndExitEndsIt) {
    ConsoleProcess console{console::makeConsoleShow()};
    ASSERT_TRUE(data::saveSequence(console.showPath(), 0, 0, 0, named("A")).ok);
    ASSERT_TRUE(console.start({"--quelvo"}));
    ASSERT_TRUE(console.waitConnected()) << console.errors();
    const std::string lock =
        console.folder() + "/run/corvanta-j4/" + common::PANEL_INSTANCE_LOCK_NAME;
    EXPECT_TRUE(j4::testing::eventually([&] { return platform::LockFile::isHeld(lock); }))
        << console.errors();
    EXPECT_EQ(console.stop(), 0) << console.errors();
    // The panel ended: its single-instance lock is free again.
    EXPECT_TRUE(j4::testing::eventually([&] { return !platform::LockFile::isHeld(lock); }));
}

TEST(PanelLinkProcessTest, TheWindowedPanelStartsOnTheBuiltInSkinAndEndsWithTheConsole) {
    ConsoleProcess console{console::makeConsoleShow()};
    ASSERT_TRUE(data::saveSequence(console.showPath(), 0, 0, 0, named("A")).ok);
    ASSERT_TRUE(console.start());
    ASSERT_TRUE(console.waitConnected()) << console.errors();
    std::vector<std::string> env = console.environment();
    env.push_back("QT_QPA_PLATFORM=offscreen");
    const std::string errors = console.folder() + "/window-errors.txt";
    PanelProcess panel(env, errors, Face::Windowed);
    const std::string lock =
        console.folder() + "/run/corvanta-j4/" + common::PANEL_INSTANCE_LOCK_NAME;
    EXPECT_TRUE(j4::testing::eventually([&] { return platform::LockFile::isHeld(lock); }))
        << j4::testing::readFile(errors);

    // The console's close request ends it without the close question.
    EXPECT_EQ(console.stop(), 0) << console.errors();
    EXPECT_EQ(panel.waitForExit(), 0) << j4::testing::readFile(errors);
    const std::string text = j4::testing::readFile(errors);
    EXPECT_EQ(text.find(common::PANEL_TEXT_ERROR_LOADING_SKIN), std::string::npos) << text;
    EXPECT_EQ(text.find(common::PANEL_TEXT_ERROR_LOADING), std::string::npos) << text;
}

TEST(PanelLinkProcessTest, NewEmptiesThePanelAndAPathOutsideTheRuntimeFolderIsRefused) {
    // The console's show document and panel link in this process, the real panel beside.
    ConsoleProcess folders{console::makeConsoleShow()};
    const std::vector<std::string> env = folders.environment();
    ::setenv("J4_SETTINGS_ROOT", (folders.folder() + "/settings").c_str(), 1);
    ASSERT_TRUE(data::saveSequence(folders.showPath(), 0, 1, 2, named("Opening")).ok);
    show::testing::ShowHarness h;
    platform::SettingsStore user(platform::SettingsScope::User, folders.folder() + "/settings");
    console::panel_link::PanelLink link(user, {"", true, 2000, 2000});
    ASSERT_TRUE(link.start());
    h.document.setExtraData(&link);
    ASSERT_TRUE(h.document.open(folders.showPath()).ok());

    PanelProcess panel(env, folders.folder() + "/panel-errors.txt");
    ASSERT_EQ(panel.line(), "loaded 1");
    h.document.discard();  // New
    EXPECT_EQ(panel.line(), "loaded 0");
    ASSERT_TRUE(h.document.open(folders.showPath()).ok());
    EXPECT_EQ(panel.line(), "loaded 1");

    // A path outside the runtime folder published in the settings: the panel refuses
    // to load it, reports it and runs on with what it has.
    const std::string outside = folders.folder() + "/elsewhere.cfb";
    std::filesystem::copy_file(link.exchangePath(), outside);
    ASSERT_TRUE(
        user.writeString(common::PANEL_SETTINGS_KEY, common::SETTING_EXCHANGE_FILE, outside));
    EXPECT_EQ(platform::sendMessage(link.socketPath(), common::PANEL_MSG_RELOAD, 2000),
              platform::SendResult::Delivered);
    EXPECT_EQ(panel.ask("list"), "sequence 0 1 2 1,2 Opening");
    EXPECT_EQ(panel.line(), "end");
    const std::string text = j4::testing::readFile(folders.folder() + "/panel-errors.txt");
    EXPECT_NE(text.find(common::PANEL_TEXT_ERROR_LOADING), std::string::npos) << text;

    link.close();
    EXPECT_EQ(panel.waitForExit(), 0);
}

}  // namespace
}  // namespace j4::panel
