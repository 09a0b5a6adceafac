#include "ui/cue_list/tests/running_console.h"

#include <algorithm>

#include "common/settings_names.h"
#include "console/tests/console_show.h"
#include "platform/settings_store.h"
#include "testing/private_folders.h"

namespace j4::ui::cue_list::testing {

bool BroadcastLog::heardMessage(int message) const {
    return std::any_of(heard.begin(), heard.end(),
                       [message](const Broadcast& b) { return b.message == message; });
}

RunningConsole::RunningConsole(const std::string& show) {
    const std::string root = j4::testing::usePrivateFolders() + "/settings";
    platform::SettingsStore machine(platform::SettingsScope::Machine, root);
    machine.writeString(common::SETTINGS_KEY, common::SETTING_TEMPLATE_PATH,
                        J4_TEMPLATE_LIBRARY_DIR);
    machine.writeString(common::SETTINGS_KEY, common::SETTING_EFFECT_PATH, J4_EFFECT_LIBRARY_DIR);
    std::string path = show;
    if (path.empty()) {
        path = root + "/../cue-list-show.j4";
        if (!console::writeConsoleShow(path, console::makeConsoleShow(), nullptr)) return;
    }
    console::ConsoleOptions o;
    o.prompt = &prompt;
    o.automation = &automation_;
    o.settingsRoot = root;
    o.driver.library = "/nonexistent/libCorvantaJ4Drv.so";  // no hardware
    o.driver.manualSoftwareClock = true;
    prompt.queueAnswer(common::PromptAnswer::Ok);  // go on without hardware
    app_ = std::make_unique<console::ConsoleApp>(o);
    started_ = app_->start(path);
}

RunningConsole::~RunningConsole() {
    if (app_) app_->shutdown();
}

}  // namespace j4::ui::cue_list::testing
