#pragma once
// A running console for the Cue List's tests and picture: no hardware, the software
// clock stepped by hand, the built-in libraries of the build tree, private settings,
// and a show opened at start-up. Also the other ends a window talks to: the main
// window's shared commands (recorded) and a window that records every broadcast.

#include <memory>
#include <string>
#include <vector>

#include "common/prompt.h"
#include "console/console_app.h"
#include "ui/framework/shared_menus.h"
#include "ui/framework/tests/window_console.h"
#include "ui/framework/window_registry.h"

namespace j4::ui::cue_list::testing {

// The main window's side of the shared menus: every command enabled, each run recorded.
struct RecordedShared final : SharedCommands {
    void runShared(int command) override { run.push_back(command); }
    bool sharedEnabled(int) const override { return true; }
    bool sharedChecked(int) const override { return false; }
    std::vector<int> run;
};

struct Broadcast {
    int message;
    intptr_t wparam, lparam;
    bool operator==(const Broadcast&) const = default;
};

// Registered first, it hears every broadcast the windows send.
struct BroadcastLog final : RegisteredWindow {
    void onBroadcast(int message, intptr_t wparam, intptr_t lparam) override {
        heard.push_back({message, wparam, lparam});
    }
    bool heardMessage(int message) const;
    std::vector<Broadcast> heard;
};

class RunningConsole {
  public:
    // Starts the console on `show` (a path), or on the console tests' small show of three
    // Cues written to the private folder when `show` is empty. Check started().
    explicit RunningConsole(const std::string& show = {})
        : started_(show.empty() ? running_.start("cue-list-show.j4", nullptr)
                                : running_.startOn(show, nullptr)) {}

    bool started() const { return started_; }
    console::ConsoleApp& app() { return *running_.app; }

  private:
    ui::testing::WindowConsole running_;
    bool started_;

  public:
    common::ScriptedPrompt& prompt = running_.prompt;
};

}  // namespace j4::ui::cue_list::testing
