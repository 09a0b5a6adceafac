// The main window over a running console (no hardware, its clock stepped by hand), on
// the offscreen platform: the keyboard's focus ring and flash keys, the change poll
// picking up what automation changed, and a picture of the window for review.

#include "ui/main_window/main_window.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QScrollArea>
#include <QScrollBar>
#include <QSizeGrip>
#include <QTest>
#include <QTimer>
#include <functional>

#include "common/settings_names.h"
#include "testing/private_folders.h"
#include "ui/cue_editor/cue_editor_window.h"
#include "ui/cue_list/cue_list_window.h"
#include "ui/device_manager/device_manager_window.h"
#include "ui/event_list/event_list_window.h"
#include "ui/framework/command_numbers.h"
#include "ui/framework/tests/test_application.h"
#include "ui/framework/tests/window_console.h"
#include "ui/framework/window_messages.h"
#include "ui/framework/window_placement.h"
#include "ui/widgets/submaster_strip_widget.h"

namespace j4::ui {
namespace {

using testing::TestApplication;

struct NoChooser final : FileChooser {
    std::optional<std::string> chooseShowToOpen() override { return std::nullopt; }
    std::optional<std::string> chooseShowToSave() override { return std::nullopt; }
};

class MainWindowTest : public ::testing::Test {
  protected:
    static void SetUpTestSuite() { application = new TestApplication; }
    // Before exit, while the toolkit's own globals still stand (its font caches are freed
    // with it).
    static void TearDownTestSuite() {
        delete application;
        application = nullptr;
    }
    void SetUp() override {
        std::string error;
        ASSERT_TRUE(running.start("window-show.j4", &error)) << error;
        app = running.app.get();
        window = std::make_unique<MainWindow>(*app, registry, prompt, chooser);
        window->show();
        QApplication::setActiveWindow(window.get());
        ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    }
    // The window goes before the console it shows.
    void TearDown() override { window.reset(); }
    common::Level submasterLevel(int index) {
        return app->engine().mixer().layerLevel(common::submasterLayer(index)).value_or(-1);
    }

    static TestApplication* application;
    testing::WindowConsole running;
    common::ScriptedPrompt& prompt = running.prompt;
    console::ConsoleApp* app = nullptr;
    WindowRegistry registry;
    NoChooser chooser;
    std::unique_ptr<MainWindow> window;
};
TestApplication* MainWindowTest::application = nullptr;

TEST_F(MainWindowTest, FocusRingAndFlashKeys) {
    EXPECT_EQ(window->focus(), (FocusTarget{FocusTarget::GrandMaster, 0}));
    QTest::keyClick(window.get(), Qt::Key_Tab);
    EXPECT_EQ(window->focus().kind, FocusTarget::XYPad);
    QTest::keyClick(window.get(), Qt::Key_Right);
    EXPECT_EQ(window->focus(), (FocusTarget{FocusTarget::Submaster, 0}));
    QTest::keyClick(window.get(), Qt::Key_End);
    EXPECT_EQ(window->focus(), (FocusTarget{FocusTarget::Submaster, 23}));
    QTest::keyClick(window.get(), Qt::Key_PageUp);  // the focused strip to full
    EXPECT_EQ(submasterLevel(23), common::FULL_LEVEL);
    QTest::keyClick(window.get(), Qt::Key_Home);
    EXPECT_EQ(window->focus().kind, FocusTarget::GrandMaster);

    // Flash key "2" holds submaster 2 at full until it comes up.
    app->engine().live().setSubmasterLevel(2, 1000);
    QTest::keyPress(window.get(), Qt::Key_2);
    EXPECT_EQ(submasterLevel(1), common::FULL_LEVEL);
    QTest::keyRelease(window.get(), Qt::Key_2);
    EXPECT_EQ(submasterLevel(1), 1000);
}

// Automation (or the DMX input) sets a level and a Cue: the next poll shows them.
TEST_F(MainWindowTest, ThePollShowsWhatAutomationChanged) {
    app->engine().live().setSubmasterLevel(4, 4096);
    app->engine().live().assignSubmasterCue(4, 2);
    window->pollChanges();
    EXPECT_EQ(window->submaster(3).model()->value(), 4096);
    EXPECT_EQ(window->submaster(3).model()->bumpText(), "2");
    EXPECT_EQ(window->windowTitle().toStdString(), "window-show.j4 - Corvanta J4");
}

// Assign Cue: grayed with the grand master focused; on a submaster the dialog's number
// is assigned and the show marked changed; a number of no Cue is refused (531).
TEST_F(MainWindowTest, AssignCueToTheFocusedSubmaster) {
    QAction* assign = nullptr;
    for (QAction* a : window->findChildren<QAction*>())
        if (a->shortcut() == QKeySequence("Ctrl+G")) assign = a;
    ASSERT_NE(assign, nullptr);
    EXPECT_FALSE(assign->isEnabled()) << "the grand master is focused";
    QTest::keyClick(window.get(), Qt::Key_Tab);
    QTest::keyClick(window.get(), Qt::Key_Tab);  // submaster 1
    ASSERT_TRUE(assign->isEnabled());

    prompt.queueAnswer(common::PromptAnswer::Ok);  // the refusal of Cue 77
    int typed = 0;
    std::function<void()> type = [&] {
        QWidget* dialog = QApplication::activeModalWidget();
        if (!dialog) {
            QTimer::singleShot(10, type);
            return;
        }
        // First a number no Cue has (refused, the dialog stays), then Cue 2.
        auto* field = dialog->findChild<QLineEdit*>();
        ASSERT_NE(field, nullptr);
        QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(field, typed++ == 0 ? "77" : "2");
        QTest::keyClick(field, Qt::Key_Return);
        if (typed < 2) QTimer::singleShot(0, type);
    };
    QTimer::singleShot(0, type);
    const bool changedBefore = app->document().changed();
    assign->trigger();
    EXPECT_FALSE(changedBefore);
    EXPECT_EQ(prompt.askedTextIds().back(), common::MSG_CUE_NOT_FOUND);
    EXPECT_EQ(app->engine().mixer().layerCueNumber(common::submasterLayer(0)), 2);
    EXPECT_TRUE(app->document().changed());
}

// The window comes back where it was closed.
TEST_F(MainWindowTest, KeepsItsPlaceBetweenRuns) {
    window->setGeometry(40, 50, 700, 500);
    window->closeWithoutQuestions();
    const auto stored = loadPlacement(app->userSettings(), common::SETTING_POS_MAIN_WINDOW);
    ASSERT_TRUE(stored.has_value());
    EXPECT_EQ(stored->width(), 700);
    MainWindow again(*app, registry, prompt, chooser);
    EXPECT_EQ(again.geometry().size(), QSize(700, 500));
}

// A picture for review: the show's levels, submaster 5 focused, submaster 3 latched.
TEST_F(MainWindowTest, Picture) {
    for (int s = 1; s <= 12; ++s) app->engine().live().setSubmasterLevel(s, 700 * s);
    app->engine().live().assignSubmasterCue(1, 1);
    app->engine().live().assignSubmasterCue(2, 2);
    app->engine().live().assignSubmasterCue(3, 3);
    window->pollChanges();
    window->selectBumpMode(live::BumpMode::Latch);
    window->submaster(2).model()->pressByKey(true);
    window->submaster(2).model()->pressByKey(false);
    QTest::keyClick(window.get(), Qt::Key_End);
    for (int i = 0; i < 19; ++i) QTest::keyClick(window.get(), Qt::Key_Left);
    window->pollChanges();
    window->resize(766, 566 + window->height() - window->centralWidget()->height());
    const QImage picture = window->grab().toImage();
    EXPECT_FALSE(picture.isNull());
    picture.save("main_window.png");
}

// A window narrower or lower than the content scrolls; the size grip sits between the
// bars only when both show; enlarging the window again scrolls back to the origin.
TEST_F(MainWindowTest, ScrollsWhenSmallerThanItsContent) {
    QScrollArea& area = window->scrollArea();
    // Tall enough for the content and a horizontal bar below it.
    window->resize(400, 900);
    QApplication::processEvents();
    EXPECT_TRUE(area.horizontalScrollBar()->isVisible());
    EXPECT_FALSE(area.verticalScrollBar()->isVisible());
    EXPECT_FALSE(window->sizeGrip().isVisible());
    EXPECT_EQ(area.horizontalScrollBar()->singleStep(), 10);
    area.horizontalScrollBar()->setValue(area.horizontalScrollBar()->maximum());

    window->resize(400, 300);
    QApplication::processEvents();
    EXPECT_TRUE(area.verticalScrollBar()->isVisible());
    EXPECT_TRUE(window->sizeGrip().isVisible());

    window->resize(1000, 900);
    QApplication::processEvents();
    EXPECT_FALSE(area.horizontalScrollBar()->isVisible());
    EXPECT_FALSE(area.verticalScrollBar()->isVisible());
    EXPECT_EQ(area.widget()->pos(), QPoint(0, 0));
}

// The context menu (right button, or the menu key at the client origin) carries the
// preset menus, Assign Cue and the three Clear commands.
TEST_F(MainWindowTest, ContextMenu) {
    QContextMenuEvent key(QContextMenuEvent::Keyboard, QPoint(0, 0),
                          window->mapToGlobal(QPoint(0, 0)));
    QApplication::sendEvent(window.get(), &key);
    QMenu& menu = window->contextMenu();
    EXPECT_TRUE(menu.isVisible());
    QStringList texts;
    for (QAction* a : menu.actions())
        if (!a->isSeparator()) texts << a->text();
    EXPECT_EQ(texts,
              (QStringList{"Load Preset", "Save Preset", "Assi&gn Cue...", "&Clear All Assignments",
                           "&Clear Submaster Assignments", "&Clear XY-Fader Assignments"}));
    menu.hide();

    // Clear All through it: the submasters and the crossfaders lose their Cues.
    for (QAction* a : menu.actions())
        if (a->text() == "&Clear All Assignments") a->trigger();
    const engine::Mixer& mixer = app->engine().mixer();
    for (int i = 0; i < common::SUBMASTER_COUNT; ++i)
        EXPECT_EQ(mixer.layerCueNumber(common::submasterLayer(i)).value_or(-1), common::NONE_CUE);
    EXPECT_TRUE(app->document().changed());
}

// Another window renames or deletes a Cue and says so: the strips show the new names.
TEST_F(MainWindowTest, StripsFollowCueChangesOtherWindowsAnnounce) {
    ASSERT_TRUE(app->session().assignSubmasterCue(4, 2));
    window->pollChanges();
    ASSERT_EQ(window->submaster(3).model()->cueName(), "Cool");
    ASSERT_TRUE(app->session().renameCue(2, "Blue wash"));
    registry.broadcast(UM_CUES_CHANGED);
    EXPECT_EQ(window->submaster(3).model()->cueName(), "Blue wash");
    ASSERT_TRUE(app->session().deleteCues(2, 2));
    registry.broadcast(UM_CUE_DELETED);
    EXPECT_EQ(window->submaster(3).model()->cueName(), "");
}

// Ctrl+3, Ctrl+4 and Ctrl+2 open the Cue List, the Event List and the Device Manager
// once each; asking again brings
// the same window forward; a window closed by the user can be opened again.
TEST_F(MainWindowTest, OpensTheCueListAndTheEventList) {
    QTest::keyClick(window.get(), Qt::Key_3, Qt::ControlModifier);
    cue_list::CueListWindow* cues = window->cueList();
    ASSERT_NE(cues, nullptr);
    EXPECT_TRUE(cues->isVisible());
    window->runShared(CMD_CUE_LIST);
    EXPECT_EQ(window->cueList(), cues);

    window->runShared(CMD_EVENT_LIST);
    event_list::EventListWindow* events = window->eventList();
    ASSERT_NE(events, nullptr);
    EXPECT_TRUE(events->isVisible());
    EXPECT_TRUE(registry.contains(events));

    QTest::keyClick(window.get(), Qt::Key_2, Qt::ControlModifier);
    ASSERT_NE(window->deviceManager(), nullptr);
    EXPECT_TRUE(window->deviceManager()->isVisible());

    // A window asks for a Cue in the editor: it opens once the broadcast is over.
    EXPECT_FALSE(window->sharedEnabled(CMD_CUE_EDITOR));
    registry.broadcast(UM_EDIT_CUE, 2);
    QApplication::processEvents();
    cue_editor::CueEditorWindow* editor = window->cueEditor();
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->cue(), 2);
    EXPECT_TRUE(window->sharedEnabled(CMD_CUE_EDITOR));
    registry.broadcast(UM_EDIT_CUE, 3);  // the open editor goes to Cue 3
    QApplication::processEvents();
    EXPECT_EQ(window->cueEditor(), editor);
    EXPECT_EQ(editor->cue(), 3);

    // The Device Manager asks for a Template in the editor.
    EXPECT_FALSE(window->sharedEnabled(CMD_TEMPLATE_EDITOR));
    registry.broadcast(UM_EDIT_TEMPLATE, 0, 0);
    QApplication::processEvents();
    ASSERT_NE(window->templateEditor(), nullptr);
    EXPECT_TRUE(window->sharedEnabled(CMD_TEMPLATE_EDITOR));

    events->close();  // deletes itself
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(window->eventList(), nullptr);
    window->runShared(CMD_EVENT_LIST);
    EXPECT_NE(window->eventList(), nullptr);
}

QAction* menuItem(QMenuBar& bar, int command) {
    for (QAction* top : bar.actions())
        if (QMenu* menu = top->menu())
            for (QAction* a : menu->actions())
                if (a->data().toInt() == command) return a;
    return nullptr;
}

// The Tools menu starts and stops the network outputs; each item is checked while its
// output runs. (The test runs in a private network namespace: loopback only.)
TEST_F(MainWindowTest, ToolsMenuSwitchesTheNetworkOutputs) {
    for (const auto& [command, output] :
         {std::pair{CMD_ARTNET_OUTPUT, console::NetworkOutput::ArtNet},
          std::pair{CMD_VJ_LINK, console::NetworkOutput::VjLink},
          std::pair{CMD_VISUALIZER_LINK, console::NetworkOutput::Visualizer},
          std::pair{CMD_SACN_OUTPUT, console::NetworkOutput::Sacn},
          std::pair{CMD_OLA_OUTPUT, console::NetworkOutput::Ola}}) {
        QAction* item = menuItem(*window->menuBar(), command);
        ASSERT_NE(item, nullptr) << command;
        QMenu* tools = qobject_cast<QMenu*>(item->parent());
        ASSERT_NE(tools, nullptr);
        item->trigger();
        EXPECT_TRUE(app->networkOutputStarted(output)) << command;
        emit tools->aboutToShow();
        EXPECT_TRUE(item->isChecked()) << command;
        item->trigger();
        EXPECT_FALSE(app->networkOutputStarted(output)) << command;
        emit tools->aboutToShow();
        EXPECT_FALSE(item->isChecked()) << command;
    }
    // "Quelvo..." starts the panel from the console's folder; without a panel program
    // there nothing happens and nothing is said.
    QAction* panel = menuItem(*window->menuBar(), CMD_PANEL);
    ASSERT_NE(panel, nullptr);
    emit qobject_cast<QMenu*>(panel->parent())->aboutToShow();
    EXPECT_TRUE(panel->isEnabled());
    panel->trigger();
}

}  // namespace
}  // namespace j4::ui
