// The show-file commands' question sequences, with scripted answers and a scripted file
// chooser over a real show document.

#include "ui/main_window/file_commands.h"

#include <gtest/gtest.h>

#include <deque>
#include <filesystem>
#include <functional>

#include "common/string_table.h"
#include "console/tests/show_harness.h"
#include "testing/temp_folder.h"

namespace j4::ui {
namespace {

using common::PromptAnswer;
namespace fs = std::filesystem;

// Answers from a script; `during` runs while a question is open (a dialog is up).
class Prompt final : public common::ScriptedPrompt {
  public:
    std::function<void(int textId)> during;

  protected:
    PromptAnswer show(const common::PromptRequest& request) override {
        if (during) during(request.textId);
        return ScriptedPrompt::show(request);
    }
};

struct Chooser final : FileChooser {
    std::deque<std::optional<std::string>> opens, saves;
    std::optional<std::string> chooseShowToOpen() override { return next(opens); }
    std::optional<std::string> chooseShowToSave() override { return next(saves); }
    static std::optional<std::string> next(std::deque<std::optional<std::string>>& q) {
        if (q.empty()) return std::nullopt;
        auto v = q.front();
        q.pop_front();
        return v;
    }
};

class FileCommandsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        show::testing::buildRichShow(h);
        ASSERT_TRUE(h.document.save(file("rich.j4")).ok());
        h.document.discard();
        ASSERT_TRUE(session.createCue(42));  // the show in memory has changes, no file
    }
    std::string file(const std::string& name) const { return folder / name; }
    bool holdsCue42() const { return h.cues.find(42)->number() == 42; }

    j4::testing::TempFolder folder;
    show::testing::ShowHarness h;
    console::ShowSession session{{h.engine, h.devices, h.cues, h.effects}, h.document};
    Prompt prompt;
    Chooser chooser;
    std::vector<std::string> events;
    FileCommands commands{
        session,
        h.document,
        prompt,
        chooser,
        {[&] { events.push_back("title"); }, [&] { events.push_back("replaced"); },
         [&] {
             events.push_back("editors?");
             return editorsMayClose;
         },
         [&] { events.push_back("refused"); }}};
    bool editorsMayClose = true;
};

TEST_F(FileCommandsTest, NewAsksTwiceAndNeverDropsUnsavedChangesItCouldNotSave) {
    struct Case {
        const char* what;
        std::vector<PromptAnswer> answers;
        std::optional<std::string> saveTo;
        FileResult result;
        std::vector<int> asked;
        bool cleared;
    };
    const Case cases[] = {
        {"No to closing", {PromptAnswer::No}, {}, FileResult::Cancelled, {552}, false},
        {"Cancel to saving",
         {PromptAnswer::Yes, PromptAnswer::Cancel},
         {},
         FileResult::Cancelled,
         {552, 505},
         false},
        {"Yes, then no file chosen",
         {PromptAnswer::Yes, PromptAnswer::Yes},
         std::nullopt,
         FileResult::Cancelled,
         {552, 505},
         false},
        {"Yes, the save fails",
         {PromptAnswer::Yes, PromptAnswer::Yes, PromptAnswer::Ok},
         "/no/such/folder/x.j4",
         FileResult::Cancelled,
         {552, 505, 504},
         false},
        {"No to saving",
         {PromptAnswer::Yes, PromptAnswer::No},
         {},
         FileResult::Done,
         {552, 505},
         true},
    };
    for (const Case& c : cases) {
        SetUp();
        Prompt script;
        for (PromptAnswer a : c.answers) script.queueAnswer(a);
        chooser.saves = {c.saveTo};
        FileCommands newer{session, h.document, script, chooser, {}};
        EXPECT_EQ(newer.newShow(), c.result) << c.what;
        EXPECT_EQ(script.askedTextIds(), c.asked) << c.what;
        EXPECT_EQ(!holdsCue42(), c.cleared) << c.what;
        EXPECT_EQ(h.document.changed(), !c.cleared) << c.what;
    }
}

TEST_F(FileCommandsTest, OpenSaveAndSaveAs) {
    prompt.queueAnswer(PromptAnswer::No);  // do not save the changes
    chooser.opens = {file("rich.j4")};
    EXPECT_EQ(commands.openShow(), FileResult::Done);
    EXPECT_EQ(h.devices.count(), 6);
    EXPECT_EQ(commands.title(), "rich.j4 - Corvanta J4");
    EXPECT_EQ(events, (std::vector<std::string>{"replaced", "title"}));

    // An untitled show saves through Save As.
    h.document.discard();
    ASSERT_TRUE(session.createCue(7));
    chooser.saves = {file("new.j4")};
    EXPECT_EQ(commands.save(), FileResult::Done);
    EXPECT_TRUE(fs::exists(file("new.j4")));
    EXPECT_FALSE(h.document.changed());
    EXPECT_EQ(commands.title(), "new.j4 - Corvanta J4");

    // Open cancelled in the chooser: the windows are still told, the show stays.
    events.clear();
    EXPECT_EQ(commands.openShow(), FileResult::Cancelled);
    EXPECT_EQ(events, (std::vector<std::string>{"replaced", "title"}));
    EXPECT_EQ(h.document.path(), file("new.j4"));
}

// The editors are asked before the show is cleared; one that refuses keeps the show.
TEST_F(FileCommandsTest, ExitAsksTheEditorsBeforeClearing) {
    editorsMayClose = false;
    for (PromptAnswer a : {PromptAnswer::Yes, PromptAnswer::No}) prompt.queueAnswer(a);
    EXPECT_EQ(commands.exit(), FileResult::Cancelled);
    EXPECT_TRUE(holdsCue42()) << "the show is still there";
    editorsMayClose = true;
    for (PromptAnswer a : {PromptAnswer::Yes, PromptAnswer::No}) prompt.queueAnswer(a);
    EXPECT_EQ(commands.exit(), FileResult::Done);
    EXPECT_FALSE(holdsCue42());
    EXPECT_EQ(prompt.askedTextIds(), (std::vector<int>{551, 505, 551, 505}));
}

// A show path from automation and a second file command while a dialog is up: the
// command is refused, the path waits, and the show is swapped only after the dialog.
TEST_F(FileCommandsTest, NothingSwapsTheShowUnderAnOpenDialog) {
    std::vector<FileResult> meanwhile;
    int devicesDuringDialog = -1;
    prompt.during = [&](int textId) {
        if (textId != common::MSG_SAVE_CHANGES) return;
        meanwhile.push_back(commands.openPath(file("rich.j4")));
        meanwhile.push_back(commands.newShow());
        devicesDuringDialog = h.devices.count();
    };
    prompt.queueAnswer(PromptAnswer::Yes);     // close the show
    prompt.queueAnswer(PromptAnswer::Cancel);  // but not without saving: cancelled
    EXPECT_EQ(commands.newShow(), FileResult::Cancelled);
    EXPECT_EQ(meanwhile, (std::vector<FileResult>{FileResult::Deferred, FileResult::Refused}));
    EXPECT_EQ(devicesDuringDialog, 0) << "not swapped under the dialog";
    EXPECT_EQ(h.devices.count(), 6) << "opened once the command was over";
    EXPECT_EQ(std::count(events.begin(), events.end(), "refused"), 1);
}

// Automation opens a path without asking, discarding unsaved changes.
TEST_F(FileCommandsTest, AutomationOpensWithoutAQuestion) {
    EXPECT_EQ(commands.openPath(file("rich.j4")), FileResult::Done);
    EXPECT_TRUE(prompt.askedTextIds().empty());
    EXPECT_EQ(h.devices.count(), 6);
    EXPECT_EQ(commands.openPath(file("missing.j4")), FileResult::Failed);
    EXPECT_EQ(prompt.askedTextIds(), (std::vector<int>{503}));
}

}  // namespace
}  // namespace j4::ui
