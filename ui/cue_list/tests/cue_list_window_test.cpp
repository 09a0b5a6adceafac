// The Cue List window over a running console, on the offscreen platform: the numbers
// its dialog proposes and refuses, renaming and describing in place, deleting a range
// of rows, Edit Cue, the menus' states, its title and place, a 10 000-Cue show, and a
// picture of the window on the demo show.

#include "ui/cue_list/cue_list_window.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QHeaderView>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QScrollBar>
#include <QTest>
#include <QTimer>
#include <functional>

#include "common/layers.h"
#include "common/settings_names.h"
#include "common/string_table.h"
#include "testing/private_folders.h"
#include "ui/cue_list/cue_list_commands.h"
#include "ui/cue_list/tests/running_console.h"
#include "ui/dialogs/snapshot_number_dialog.h"
#include "ui/framework/tests/test_application.h"
#include "ui/framework/window_messages.h"
#include "ui/framework/window_placement.h"

namespace j4::ui::cue_list {
namespace {

using testing::Broadcast;
using testing::BroadcastLog;
using testing::RecordedShared;
using testing::RunningConsole;

// What the Enter Cue Number dialog is given, one OK at a time.
struct Entry {
    QString number, name, description;
};

class CueListWindowTest : public ::testing::Test {
  protected:
    static void SetUpTestSuite() { application = new ui::testing::TestApplication; }
    static void TearDownTestSuite() {
        delete application;
        application = nullptr;
    }
    void SetUp() override { open(); }
    void TearDown() override {
        delete window.data();
        console.reset();
    }
    void open(const std::string& show = {}) {
        console = std::make_unique<RunningConsole>(show);
        ASSERT_TRUE(console->started());
        registry.add(&log);
        openWindow();
    }
    void openWindow() {
        window = new CueListWindow(app(), registry, shared, console->prompt);
        window->show();
        QApplication::setActiveWindow(window);
        ASSERT_TRUE(QTest::qWaitForWindowActive(window));
    }
    console::ConsoleApp& app() { return console->app(); }
    CueTable& table() { return window->table(); }

    // A show of exactly these Cues (named "Cue n"), as the windows learn after New.
    void makeShow(const std::vector<common::CueNumber>& cues) {
        app().session().newShow();
        for (const common::CueNumber n : cues)
            ASSERT_TRUE(app().session().createCue(n, "Cue " + std::to_string(n)));
        registry.broadcast(UM_SHOW_REPLACED);
        log.heard.clear();
    }
    // Saves the show, so that the next edit is seen to change it.
    void saveShow() {
        ASSERT_TRUE(app().session().saveShow(j4::testing::usePrivateFolders() + "/saved.j4").ok());
        ASSERT_FALSE(app().document().changed());
    }
    std::string nameOf(common::CueNumber n) {
        return app().session().read([n](const console::ShowObjects& o) {
            return o.cues.exists(n) ? o.cues.find(n)->name() : std::string("(none)");
        });
    }
    std::vector<common::CueNumber> cueNumbers() {
        return app().session().read([](const console::ShowObjects& o) { return o.cues.numbers(); });
    }

    QPoint cellPoint(int row, Column column) {
        const CellRect r = table().rows().cellRect(row, column);
        return {r.left + r.width / 2 - table().horizontalScrollBar()->value(),
                r.top + r.height / 2};
    }
    void click(int row, Column column, Qt::MouseButton button = Qt::LeftButton) {
        QTest::mouseClick(table().viewport(), button, {}, cellPoint(row, column));
    }
    // Closes the window as its Close item does and lets the deferred delete run.
    void closeWindow() {
        window->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    void typeIntoEditor(const QString& text, Qt::Key finish) {
        QLineEdit* editor = table().editor();
        ASSERT_TRUE(table().editorVisible());
        ASSERT_TRUE(editor->hasFocus());
        QTest::keyClick(editor, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(editor, text);
        QTest::keyClick(editor, finish);
    }

    // Runs `command` and answers the Enter Cue Number dialog it opens with `entries`, one
    // OK each, then Cancel if it is still open. Returns the number it proposed.
    QString answeringDialog(const std::function<void()>& command, std::vector<Entry> entries) {
        QString proposed;
        size_t next = 0;
        std::function<void()> step = [&] {
            auto* dialog =
                dynamic_cast<dialogs::SnapshotNumberDialog*>(QApplication::activeModalWidget());
            if (!dialog) {
                QTimer::singleShot(10, step);
                return;
            }
            if (next == 0) proposed = dialog->numberField()->text();
            if (next == entries.size()) {
                dialog->reject();
                return;
            }
            const Entry& e = entries[next++];
            dialog->numberField()->setText(e.number);
            dialog->nameField()->setText(e.name);
            dialog->descriptionField()->setText(e.description);
            dialog->accept();
            if (dialog->isVisible()) QTimer::singleShot(0, step);  // refused: it stays
        };
        QTimer::singleShot(0, step);
        command();
        return proposed;
    }

    static ui::testing::TestApplication* application;
    std::unique_ptr<RunningConsole> console;
    WindowRegistry registry;
    BroadcastLog log;
    RecordedShared shared;
    QPointer<CueListWindow> window;
};
ui::testing::TestApplication* CueListWindowTest::application = nullptr;

// Insert proposes the lowest free number, Duplicate the first free one above the
// selected Cue; a used or invalid number is refused with 530 and the dialog stays.
TEST_F(CueListWindowTest, InsertAndDuplicateProposeFreeNumbers) {
    struct Case {
        std::vector<common::CueNumber> show;
        int duplicateRow;  // -1: Insert
        const char* proposed;
    };
    for (const Case& c : {Case{{}, -1, "1"}, Case{{1, 2, 4}, -1, "3"}, Case{{3, 4}, -1, "1"},
                          Case{{1, 2, 3, 5}, 1, "4"}, Case{{1, 2, 5}, 2, "6"}}) {
        makeShow(c.show);
        QAction* command = window->action(c.duplicateRow < 0 ? CMD_INSERT_CUE : CMD_DUPLICATE_CUE);
        if (c.duplicateRow >= 0) click(c.duplicateRow, Column::Number);
        ASSERT_TRUE(command->isEnabled());
        EXPECT_EQ(answeringDialog([&] { command->trigger(); }, {}), c.proposed)
            << "row " << c.duplicateRow << " of " << c.show.size() << " Cues";
        EXPECT_FALSE(log.heardMessage(UM_CUES_CHANGED)) << "Cancel creates nothing";
    }

    makeShow({1, 2, 3, 5});
    app().session().read([](const console::ShowObjects& o) {
        o.cues.find(2)->values()[10] = 77;  // the copy must carry the values
        return 0;
    });
    saveShow();
    click(1, Column::Marker);
    const int refusalsBefore = static_cast<int>(console->prompt.askedTextIds().size());
    for (int i = 0; i < 3; ++i) console->prompt.queueAnswer(common::PromptAnswer::Ok);
    answeringDialog([&] { window->action(CMD_DUPLICATE_CUE)->trigger(); },
                    {{"3", "Taken", ""},
                     {"0", "Zero", ""},
                     {"1000001", "Too high", ""},
                     {"1000000", "Copy of 2", "the last number"}});
    const auto asked = console->prompt.askedTextIds();
    ASSERT_EQ(static_cast<int>(asked.size()), refusalsBefore + 3);
    for (size_t i = static_cast<size_t>(refusalsBefore); i < asked.size(); ++i)
        EXPECT_EQ(asked[i], common::MSG_CUE_NUMBER_INVALID);
    EXPECT_EQ(cueNumbers(), (std::vector<common::CueNumber>{1, 2, 3, 5, 1000000}));
    app().session().read([](const console::ShowObjects& o) {
        EXPECT_EQ(o.cues.nameAndDescription(1000000),
                  (std::pair<std::string, std::string>{"Copy of 2", "the last number"}));
        EXPECT_EQ(o.cues.find(1000000)->values()[10], 77);
        return 0;
    });
    // Creating a Cue is a change of the show: closing unsaved must ask.
    EXPECT_TRUE(app().document().changed());
    EXPECT_TRUE(log.heardMessage(UM_CUES_CHANGED));
    EXPECT_EQ(table().rows().rowCount(), 5);

    log.heard.clear();
    saveShow();
    answeringDialog([&] { window->action(CMD_INSERT_CUE)->trigger(); }, {{"9", "New", "empty"}});
    EXPECT_EQ(nameOf(9), "New");
    EXPECT_TRUE(app().document().changed());
    EXPECT_TRUE(log.heardMessage(UM_CUES_CHANGED));
    EXPECT_EQ(table().cueAt(4), 9);
}

// Names and descriptions are edited in place; committed text goes through the session
// and every window hears of it; Escape drops what was typed.
TEST_F(CueListWindowTest, RenameAndDescribeInPlace) {
    // The console's show: Cues 1 "Warm", 2 "Cool", 3 "Full".
    ASSERT_EQ(table().rows().rowCount(), 3);
    ASSERT_FALSE(app().document().changed());
    click(0, Column::Name);
    ASSERT_TRUE(table().editorVisible());
    EXPECT_EQ(table().editor()->text(), "Warm");
    EXPECT_TRUE(window->action(CMD_COPY)->isEnabled());
    EXPECT_FALSE(window->action(CMD_EDIT_CUE)->isEnabled());

    typeIntoEditor("Amber", Qt::Key_Return);
    EXPECT_EQ(nameOf(1), "Amber");
    EXPECT_TRUE(app().document().changed());
    EXPECT_TRUE(log.heardMessage(UM_CUES_CHANGED));
    EXPECT_TRUE(log.heardMessage(UM_LIVE_REFRESH)) << "submaster strips show Cue names";
    // Enter moved the editor to the same column of the next row.
    EXPECT_EQ(table().rows().selection(), (Selection{SelectionMode::Name, 1, 1}));
    EXPECT_EQ(table().editor()->text(), "Cool");

    // An unchanged commit is no edit.
    log.heard.clear();
    const uint64_t revision = app().session().revision();
    QTest::keyClick(table().editor(), Qt::Key_Tab);
    EXPECT_EQ(app().session().revision(), revision);
    EXPECT_TRUE(log.heard.empty());
    EXPECT_EQ(table().rows().selection(), (Selection{SelectionMode::Description, 1, 1}));

    saveShow();
    typeIntoEditor("blue wash", Qt::Key_Tab);
    EXPECT_TRUE(app().document().changed());
    app().session().read([](const console::ShowObjects& o) {
        EXPECT_EQ(o.cues.find(2)->description(), "blue wash");
        return 0;
    });
    EXPECT_TRUE(log.heardMessage(UM_CUES_CHANGED));
    EXPECT_FALSE(log.heardMessage(UM_LIVE_REFRESH));
    EXPECT_EQ(table().rows().selection(), (Selection{SelectionMode::Name, 2, 1}));

    typeIntoEditor("Never stored", Qt::Key_Escape);
    EXPECT_EQ(nameOf(3), "Full");
    EXPECT_FALSE(table().editorVisible());
    EXPECT_EQ(table().rows().selection(), Selection{});

    // Text typed before the window closes is kept.
    click(2, Column::Name);
    QTest::keyClicks(table().editor(), "Bright");
    closeWindow();
    EXPECT_TRUE(window.isNull()) << "the window deletes itself when closed";
    EXPECT_EQ(nameOf(3), "Bright");
}

// A range of rows is deleted without a question: layers playing those Cues fall back to
// the none Cue, the show is changed and every window hears of it.
TEST_F(CueListWindowTest, DeleteARangeOfRows) {
    makeShow({1, 2, 3, 4, 5, 6});
    ASSERT_TRUE(app().session().assignSubmasterCue(1, 3));
    ASSERT_TRUE(app().session().assignSubmasterCue(2, 6));
    saveShow();
    EXPECT_FALSE(window->action(CMD_DELETE)->isEnabled());

    // Dragging from the number of Cue 2 to the row of Cue 4 selects those rows.
    QTest::mousePress(table().viewport(), Qt::LeftButton, {}, cellPoint(1, Column::Number));
    QTest::mouseMove(table().viewport(), cellPoint(3, Column::Description));
    QTest::mouseRelease(table().viewport(), Qt::LeftButton, {}, cellPoint(3, Column::Description));
    EXPECT_EQ(table().rows().selection(), (Selection{SelectionMode::Rows, 1, 3}));
    EXPECT_EQ(table().selectedCues(), (std::vector<common::CueNumber>{2, 3, 4}));
    EXPECT_FALSE(window->action(CMD_EDIT_CUE)->isEnabled()) << "three rows";
    ASSERT_TRUE(window->action(CMD_DELETE)->isEnabled());

    const size_t questions = console->prompt.asked().size();
    QTest::keyClick(table().viewport(), Qt::Key_Delete);
    EXPECT_EQ(console->prompt.asked().size(), questions) << "no confirmation";
    EXPECT_EQ(cueNumbers(), (std::vector<common::CueNumber>{1, 5, 6}));
    EXPECT_EQ(table().rows().rowCount(), 3);
    EXPECT_EQ(table().rows().selection(), Selection{});
    const engine::Mixer& mixer = app().engine().mixer();
    EXPECT_EQ(mixer.layerCueNumber(common::submasterLayer(0)), common::NONE_CUE);
    EXPECT_EQ(mixer.layerCueNumber(common::submasterLayer(1)), 6);
    EXPECT_TRUE(app().document().changed());
    EXPECT_EQ(log.heard.at(0), (Broadcast{UM_CUE_DELETED, 2, 4}));
    EXPECT_TRUE(log.heardMessage(UM_CUES_CHANGED));

    // With the editor open, Delete clears the editor's selected text only.
    click(0, Column::Name);
    table().editor()->setSelection(0, 2);
    window->action(CMD_DELETE)->trigger();
    EXPECT_EQ(table().editor()->text(), "e 1");
    EXPECT_EQ(cueNumbers().size(), 3u);
}

// Edit Cue asks the main window for the Cue Editor, from the menu or a double click.
TEST_F(CueListWindowTest, EditCueBroadcastsTheCueNumber) {
    click(1, Column::Marker);
    ASSERT_TRUE(window->action(CMD_EDIT_CUE)->isEnabled());
    EXPECT_EQ(window->editMenu()->defaultAction(), window->action(CMD_EDIT_CUE));
    window->action(CMD_EDIT_CUE)->trigger();
    EXPECT_EQ(log.heard.back(), (Broadcast{UM_EDIT_CUE, 2, 0}));
    log.heard.clear();
    click(2, Column::Number);
    QTest::mouseDClick(table().viewport(), Qt::LeftButton, {}, cellPoint(2, Column::Number));
    EXPECT_EQ(log.heard.back(), (Broadcast{UM_EDIT_CUE, 3, 0}));
}

// The right button selects what it is on (keeping a selection it hits) and opens the
// context menu; on a cell its editor opens first, for Cut, Copy and Paste.
TEST_F(CueListWindowTest, ContextMenu) {
    click(0, Column::Number);
    QTest::mouseClick(table().viewport(), Qt::RightButton, {}, cellPoint(0, Column::Name));
    EXPECT_TRUE(window->contextMenu()->isVisible());
    EXPECT_EQ(table().rows().selection(), (Selection{SelectionMode::Rows, 0, 1}));
    EXPECT_EQ(window->contextMenu()->defaultAction(), window->action(CMD_EDIT_CUE));
    window->contextMenu()->hide();

    QTest::mouseClick(table().viewport(), Qt::RightButton, {}, cellPoint(1, Column::Description));
    EXPECT_TRUE(window->contextMenu()->isVisible());
    EXPECT_TRUE(table().editorVisible());
    EXPECT_TRUE(window->action(CMD_PASTE)->isEnabled());
    EXPECT_FALSE(window->action(CMD_DUPLICATE_CUE)->isEnabled());
    window->contextMenu()->hide();

    // With Ctrl held no menu appears.
    QTest::mouseClick(table().viewport(), Qt::RightButton, Qt::ControlModifier,
                      cellPoint(2, Column::Number));
    EXPECT_FALSE(window->contextMenu()->isVisible());
}

// The window's own entry of the Window menu is grayed; the shared items go to the main
// window; File's Close closes this window only.
TEST_F(CueListWindowTest, MenusAndTitle) {
    QMenu* windowMenu = nullptr;
    for (QAction* a : window->menuBar()->actions())
        if (a->text() == "&Window") windowMenu = a->menu();
    ASSERT_NE(windowMenu, nullptr);
    emit windowMenu->aboutToShow();
    for (QAction* a : windowMenu->actions()) {
        EXPECT_EQ(a->isEnabled(), a->data().toInt() != CMD_CUE_LIST) << a->text().toStdString();
        if (a->data().toInt() == CMD_MAIN) a->trigger();
    }
    EXPECT_EQ(shared.run, std::vector<int>{CMD_MAIN});

    EXPECT_EQ(window->windowTitle().toStdString(), "cue-list-show.j4 - Cue List");
    app().session().newShow();
    registry.broadcast(UM_TITLE_CHANGED);
    EXPECT_EQ(window->windowTitle().toStdString(), "Untitled Show - Cue List");
    EXPECT_EQ(window->objectName(), "CueListWindow");

    QAction* close = nullptr;
    for (QAction* a : window->menuBar()->actions().front()->menu()->actions())
        if (a->data().toInt() == CMD_CLOSE_WINDOW) close = a;
    ASSERT_NE(close, nullptr);
    const int registered = registry.count();
    close->trigger();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(window.isNull());
    EXPECT_EQ(registry.count(), registered - 1);
}

// The window comes back where it was closed.
TEST_F(CueListWindowTest, KeepsItsPlace) {
    window->setGeometry(60, 70, 640, 300);
    closeWindow();
    const auto stored = loadPlacement(app().userSettings(), common::SETTING_POS_CUE_LIST);
    ASSERT_TRUE(stored.has_value());
    EXPECT_EQ(stored->width(), 640);
    openWindow();
    EXPECT_EQ(window->geometry().size(), QSize(640, 300));
}

// The show replaced under the window: selection and editor go, the rows are the new
// show's; a change nobody announced is read at the next poll.
TEST_F(CueListWindowTest, FollowsTheShow) {
    click(2, Column::Description);
    ASSERT_TRUE(table().editorVisible());
    makeShow({7, 8});
    EXPECT_FALSE(table().editorVisible());
    EXPECT_EQ(table().rows().selection(), Selection{});
    EXPECT_EQ(table().cueAt(0), 7);

    click(1, Column::Name);
    ASSERT_TRUE(app().session().createCue(1, "Unannounced"));
    table().reloadIfChanged();
    EXPECT_EQ(table().rows().rowCount(), 3);
    // The editor follows its Cue to its new row.
    EXPECT_EQ(table().rows().selection(), (Selection{SelectionMode::Name, 2, 1}));
    EXPECT_EQ(table().editor()->text(), "Cue 8");
}

// A show of 10 000 Cues opens, pages and deletes, and each paint reads only the rows
// it shows.
TEST_F(CueListWindowTest, TenThousandCues) {
    delete window.data();
    app().session().newShow();
    for (common::CueNumber n = 1; n <= 10000; ++n)
        ASSERT_TRUE(app().session().createCue(n, "Cue " + std::to_string(n), "a look"));
    openWindow();
    window->resize(760, 400);
    EXPECT_FALSE(window->grab().isNull());
    const int page = table().rows().pageRows();
    EXPECT_EQ(table().rows().rowCount(), 10000);
    EXPECT_GT(table().rowsReadByLastPaint(), 0);
    EXPECT_LE(table().rowsReadByLastPaint(), page + 1);

    table().setFocus();
    QTest::keyClick(&table(), Qt::Key_End, Qt::ControlModifier);
    EXPECT_EQ(table().rows().topRow(), 10000 - page);
    EXPECT_EQ(table().verticalScrollBar()->value(), 10000 - page);
    (void)window->grab();
    EXPECT_LE(table().rowsReadByLastPaint(), page + 1);

    click(9999, Column::Name);
    EXPECT_EQ(table().editor()->text(), "Cue 10000");
    typeIntoEditor("Last", Qt::Key_Return);
    EXPECT_EQ(nameOf(10000), "Last");

    QTest::keyClick(&table(), Qt::Key_Home, Qt::ControlModifier);
    QTest::mousePress(table().viewport(), Qt::LeftButton, {}, cellPoint(5, Column::Number));
    QTest::mouseMove(table().viewport(), cellPoint(7, Column::Number));
    QTest::mouseRelease(table().viewport(), Qt::LeftButton, {}, cellPoint(7, Column::Number));
    window->deleteSelection();
    EXPECT_EQ(table().rows().rowCount(), 9997);
    EXPECT_EQ(table().cueAt(5), 9);
}

// A picture for review: the demo show with a row selected.
TEST_F(CueListWindowTest, Picture) {
    delete window.data();
    console.reset();
    open(J4_DEMO_SHOW);
    window->resize(780, 330);
    click(2, Column::Number);
    EXPECT_GT(table().rows().rowCount(), 5);
    const QImage picture = window->grab().toImage();
    EXPECT_FALSE(picture.isNull());
    picture.save("cue_list.png");
}

}  // namespace
}  // namespace j4::ui::cue_list
