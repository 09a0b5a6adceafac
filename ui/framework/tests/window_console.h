#pragma once
// A running console for a window's test: no hardware (the user's answer to go on without
// it is given), the software clock ticked only by the test, settings in a private folder
// pointing at the built Template and effect libraries, and the console's small generated
// show opened from `showName` beside them (or a show of the test's own). The test target uses
// j4_use_built_data.

#include <memory>
#include <string>

#include "common/prompt.h"
#include "common/settings_names.h"
#include "console/console_app.h"
#include "console/tests/console_show.h"
#include "console/tests/fake_automation.h"
#include "testing/private_folders.h"

namespace j4::ui::testing {

struct WindowConsole {
    // The Template library the console reads (a test that saves Templates points this at
    // a copy of its own).
    std::string templateLibrary = J4_TEMPLATE_LIBRARY_DIR;
    common::ScriptedPrompt prompt;
    console::testing::FakeAutomation automation;
    std::unique_ptr<console::ConsoleApp> app;

    // False (with `error` set) when the show could not be written or the console did not
    // start.
    bool start(const std::string& showName, std::string* error) {
        const std::string show = j4::testing::usePrivateFolders() + "/" + showName;
        if (!console::writeConsoleShow(show, console::makeConsoleShow(), error)) return false;
        return startOn(show, error);
    }
    // The same on a show the test wrote itself.
    bool startOn(const std::string& showPath, std::string* error) {
        const std::string root = j4::testing::usePrivateFolders() + "/settings";
        platform::SettingsStore machine(platform::SettingsScope::Machine, root);
        machine.writeString(common::SETTINGS_KEY, common::SETTING_TEMPLATE_PATH, templateLibrary);
        machine.writeString(common::SETTINGS_KEY, common::SETTING_EFFECT_PATH,
                            J4_EFFECT_LIBRARY_DIR);
        console::ConsoleOptions o;
        o.prompt = &prompt;
        o.automation = &automation;
        o.settingsRoot = root;
        o.driver.library = "/nonexistent/libCorvantaJ4Drv.so";  // no hardware
        o.driver.manualSoftwareClock = true;
        prompt.queueAnswer(common::PromptAnswer::Ok);  // go on without hardware
        app = std::make_unique<console::ConsoleApp>(o);
        if (app->start(showPath)) return true;
        if (error) *error = "the console did not start";
        return false;
    }
    ~WindowConsole() {
        if (app) app->shutdown();
    }
};

}  // namespace j4::ui::testing
