#pragma once
// What the panel's dialog tests share: an engine on a recording console, a fresh
// exchange file in a private folder, settings in that folder and a scripted prompt.

#include <string>
#include <vector>

#include "common/prompt.h"
#include "panel/data/panel_data_file.h"
#include "panel/engine/panel_engine.h"
#include "panel/tests/recording_port.h"
#include "platform/compound/compound_file.h"
#include "platform/settings_store.h"
#include "testing/temp_folder.h"

namespace j4::panel::dialogs::testing {

struct PanelDialogRig {
    j4::testing::TempFolder folder;
    std::string exchange = folder / "exchange.tmp";
    platform::SettingsStore machine{platform::SettingsScope::Machine, folder.path()};
    platform::SettingsStore user{platform::SettingsScope::User, folder.path()};
    panel::testing::RecordingPort console;
    PanelEngine engine{console, [] { return 1000u; }, 7};
    common::ScriptedPrompt prompt;

    PanelDialogRig() {
        auto file = platform::CompoundFile::create(exchange);
        if (file.ok()) (void)file->commit();
    }

    // The texts asked so far.
    std::vector<std::string> asked() const {
        std::vector<std::string> texts;
        for (const auto& r : prompt.asked()) texts.push_back(r.text);
        return texts;
    }

    data::PanelData file() const {
        data::PanelData d;
        EXPECT_TRUE(data::loadPanelData(exchange, d).ok);
        return d;
    }
};

}  // namespace j4::panel::dialogs::testing
