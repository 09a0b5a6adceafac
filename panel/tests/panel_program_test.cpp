// The panel program's life cycle without other processes: the console's close request
// runs CLOSE → CLOSE_AGAIN → DESTROY, a reload that fails is reported and keeps the
// data, and a second instance is refused and brings the running one to the front.

#include "panel/program/panel_program.h"

#include <gtest/gtest.h>
#include <poll.h>
#include <stdlib.h>
#include <sys/stat.h>

#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "common/panel_link_names.h"
#include "console/panel_link/tests/link_test_folder.h"
#include "panel/data/panel_data_file.h"
#include "panel/tests/recording_port.h"
#include "platform/compound/compound_file.h"
#include "platform/private_runtime.h"

namespace j4::panel::program {
namespace {

class PanelProgramTest : public console::panel_link::testing::LinkFolderTest {
  protected:
    void SetUp() override {
        LinkFolderTest::SetUp();
        user_ = std::make_unique<platform::SettingsStore>(platform::SettingsScope::User, dir_);
        exchange_ = runtime_ + "/exchange";
        {
            auto file = platform::CompoundFile::create(exchange_);
            ASSERT_TRUE(file.ok() && file->commit().ok());
        }
        ::chmod(exchange_.c_str(), 0600);
        ASSERT_TRUE(user_->writeString(common::PANEL_SETTINGS_KEY, common::SETTING_EXCHANGE_FILE,
                                       exchange_));
        Sequence s;
        s.used = true;
        s.name = "Kept";
        ASSERT_TRUE(data::saveSequence(exchange_, 1, 0, 0, s).ok);
    }
    PanelProgramOptions options() {
        PanelProgramOptions o;
        o.report = [this](const std::string& text) { reports_.push_back(text); };
        o.endDialogs = [this] { ++dialogsEnded_; };
        return o;
    }

    std::string exchange_;
    std::unique_ptr<platform::SettingsStore> user_;
    testing::RecordingPort port_;
    PanelEngine engine_{port_};
    std::vector<std::string> reports_;
    int dialogsEnded_ = 0;
};

TEST_F(PanelProgramTest, CloseEndsTheDialogsTwiceThenTheProgram) {
    PanelProgram program(engine_, *user_, options());
    ASSERT_EQ(program.start(), PanelProgram::Start::Running);
    EXPECT_EQ(engine_.lock().sequences().at(1, 0, 0)->name, "Kept");

    program.handle(common::PANEL_MSG_CLOSE);
    EXPECT_EQ(dialogsEnded_, 1);
    EXPECT_FALSE(program.ended());
    ASSERT_TRUE(program.servicePosted());  // CLOSE_AGAIN
    EXPECT_EQ(dialogsEnded_, 2);
    EXPECT_FALSE(program.ended());
    ASSERT_TRUE(program.servicePosted());  // DESTROY
    EXPECT_TRUE(program.ended());
    EXPECT_FALSE(program.servicePosted());
    EXPECT_TRUE(reports_.empty());  // no close question, no message
}

TEST_F(PanelProgramTest, AFailedReloadIsReportedAndTheDataStays) {
    PanelProgram program(engine_, *user_, options());
    ASSERT_EQ(program.start(), PanelProgram::Start::Running);
    // The console published a path the panel must not follow, then one that is gone.
    for (const std::string& path : {dir_ + "/outside", exchange_ + "-gone"}) {
        SCOPED_TRACE(path);
        reports_.clear();
        ASSERT_TRUE(
            user_->writeString(common::PANEL_SETTINGS_KEY, common::SETTING_EXCHANGE_FILE, path));
        program.handle(common::PANEL_MSG_RELOAD);
        EXPECT_EQ(reports_, std::vector<std::string>{common::PANEL_TEXT_ERROR_LOADING});
        EXPECT_EQ(engine_.lock().sequences().at(1, 0, 0)->name, "Kept");
    }
    program.handle(4711);  // not a message of the panel: nothing happens
    EXPECT_FALSE(program.ended());
}

TEST_F(PanelProgramTest, ASecondInstanceIsRefusedAndAStartWithoutDataFails) {
    {
        PanelProgram first(engine_, *user_, options());
        ASSERT_EQ(first.start(), PanelProgram::Start::Running);
        PanelProgram second(engine_, *user_, options());
        EXPECT_EQ(second.start(), PanelProgram::Start::AlreadyRunning);
    }
    // The first one ended (its lock went with it); the next start finds no data.
    ASSERT_TRUE(user_->deleteValue(common::PANEL_SETTINGS_KEY, common::SETTING_EXCHANGE_FILE));
    PanelProgram third(engine_, *user_, options());
    EXPECT_EQ(third.start(), PanelProgram::Start::Failed);
    EXPECT_EQ(reports_, std::vector<std::string>{common::PANEL_TEXT_ERROR_LOADING});
}

TEST_F(PanelProgramTest, ASecondStartBringsTheRunningPanelToTheFront) {
    int shown = 0;
    PanelProgramOptions o = options();
    o.show = [&shown] { ++shown; };
    PanelProgram first(engine_, *user_, o);
    ASSERT_EQ(first.start(), PanelProgram::Start::Running);
    std::thread second([this] {
        PanelProgram p(engine_, *user_, options());
        EXPECT_EQ(p.start(), PanelProgram::Start::AlreadyRunning);
    });
    // The running panel takes the second start's message (bounded wait).
    for (int i = 0; i < 50 && shown == 0; ++i) {
        pollfd p{first.socketFd(), POLLIN, 0};
        if (::poll(&p, 1, 100) == 1) first.serviceSocket();
    }
    second.join();
    EXPECT_EQ(shown, 1);
    EXPECT_FALSE(first.ended());
}

}  // namespace
}  // namespace j4::panel::program
