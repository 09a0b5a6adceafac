// The Template Editor window over a running console, on the offscreen platform: opening
// the built-in moving head, the tool strip and menus, insertion and drags by the mouse,
// Select All + Delete and the close question, closing when its Template or folder is
// deleted, Save and Save As through the window, and the picture for the README.

#include "ui/template_editor/template_editor_window.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QComboBox>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QScrollBar>
#include <QTest>
#include <QToolBar>
#include <filesystem>
#include <fstream>

#include "common/string_table.h"
#include "show/fader_control.h"
#include "show/new_identity.h"
#include "show/template_file.h"
#include "ui/framework/command_numbers.h"
#include "ui/framework/window_messages.h"
#include "ui/template_editor/dialogs/save_as_dialog.h"
#include "ui/template_editor/dialogs/select_properties_dialog.h"
#include "ui/template_editor/tests/editor_console.h"
#include "ui/template_editor/tests/rect_printing.h"

namespace j4::ui::template_editor {
namespace {

using common::PromptAnswer;
using testing::BroadcastLog;
using testing::EditorConsole;
using testing::RecordedShared;

class TemplateEditorWindowTest : public ::testing::Test {
  protected:
    // The log joins the registry before any window exists, so every broadcast a window sends, such
    // as the one after Save As, lands in log.heard.
    void SetUp() override {
        ASSERT_TRUE(console.started()) << console.error();
        registry.add(&log);
    }
    // window is a QPointer, so it is already null when the window was deleted through a deferred
    // close, and deleting null does nothing; otherwise the window is destroyed here, before the
    // console it refers to.
    void TearDown() override { delete window.data(); }

    // Opens the window on a Template of the private library.
    void open(const std::string& folder, const std::string& name) {
        const int f = console.folder(folder);
        ASSERT_GE(f, 0) << folder;
        const int t = console.templateIn(f, name);
        ASSERT_GE(t, 0) << name;
        // The window is built from the console's application, the shared registry, the recorded
        // main-window hooks and the prompt, for the Template chosen by folder index and Template
        // index.
        window = new TemplateEditorWindow(console.app(), registry, shared, console.prompt, {f, t});
        ASSERT_TRUE(window->opened());
        window->show();
        // Processing events lets show and its layout pass finish before the view's geometry is
        // used for clicks.
        QApplication::processEvents();
    }
    QWidget* area() { return window->view().viewport(); }
    // Clicks are given in layout content coordinates and mapped through the view, so they still
    // hit the right control once the area has scrolled.
    QPoint at(Point content) { return window->view().viewportAt(content); }
    void click(Point p, Qt::KeyboardModifiers m = {}) {
        QTest::mouseClick(area(), Qt::LeftButton, m, at(p));
    }
    void drag(Point from, Point to) {
        QTest::mousePress(area(), Qt::LeftButton, {}, at(from));
        // The move is sent by hand with the left button reported as held, so the view takes it as
        // the continuation of the press rather than a plain hover.
        QMouseEvent move(QEvent::MouseMove, at(to), area()->mapToGlobal(at(to)), Qt::NoButton,
                         Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(area(), &move);
        QTest::mouseRelease(area(), Qt::LeftButton, {}, at(to));
    }
    const TemplateLayout& layout() { return window->view().layout(); }

    EditorConsole console;
    WindowRegistry registry;
    BroadcastLog log;
    RecordedShared shared;
    QPointer<TemplateEditorWindow> window;
};

TEST_F(TemplateEditorWindowTest, OpensTheMovingHeadWithItsToolStripAndMenus) {
    open("Moving Heads", "Spot 16-bit");
    EXPECT_EQ(window->windowTitle(), "Spot 16-bit - Template Editor");
    // The view holds exactly one layout item per top-level control of the loaded Template.
    EXPECT_EQ(layout().count(), static_cast<int>(window->editedTemplate()->controls().size()));
    EXPECT_FALSE(window->modified());

    const auto buttons = window->toolStrip()->actions();
    ASSERT_EQ(buttons.size(), 5);
    const int commands[] = {CMD_TOOL_POINTER, CMD_TOOL_FADER, CMD_TOOL_POSITION, CMD_TOOL_SELECT,
                            CMD_TOOL_MODE};
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(buttons[i]->data().toInt(), commands[i]);
        EXPECT_TRUE(buttons[i]->isCheckable());
        EXPECT_FALSE(buttons[i]->icon().isNull());
        // Only the first button, the pointer, starts checked.
        EXPECT_EQ(buttons[i]->isChecked(), i == 0);
    }
    EXPECT_TRUE(window->action(CMD_SELECT_ALL)->isEnabled());
    // With nothing selected yet, Delete and Properties start grayed while Select All is available
    // because the Template has controls.
    EXPECT_FALSE(window->action(CMD_DELETE)->isEnabled());
    EXPECT_FALSE(window->action(CMD_PROPERTIES)->isEnabled());

    // The Window menu's own item is grayed; the others go to the main window.
    QMenu* windowMenu = nullptr;
    for (QAction* a : window->menuBar()->actions())
        if (a->text() == "&Window") windowMenu = a->menu();
    ASSERT_NE(windowMenu, nullptr);
    // Emitting aboutToShow is what makes the window refresh the menu items' enabled states before
    // they are read.
    emit windowMenu->aboutToShow();
    for (QAction* a : windowMenu->actions()) {
        if (a->data().toInt() == CMD_TEMPLATE_EDITOR) {
            EXPECT_FALSE(a->isEnabled());
        }
        if (a->data().toInt() == CMD_CUE_LIST) a->trigger();
    }
    // Triggering another window's item does not act here; the command number is handed to the
    // shared hooks, which record it in run.
    EXPECT_EQ(shared.run, std::vector<int>{CMD_CUE_LIST});
}

TEST_F(TemplateEditorWindowTest, InsertsWithTheToolAndDragsOnTheGrid) {
    open("Dimmers", "Dimmer");
    const int before = layout().count();
    window->action(CMD_TOOL_FADER)->trigger();
    EXPECT_EQ(layout().tool(), Tool::Fader);
    // Over free space the pointer is the tool's own insertion cursor.
    QTest::mouseMove(area(), at({312, 313}));
    // A bitmap cursor with a non-null pixmap shows the window set the tool's own image rather than
    // a standard shape.
    EXPECT_EQ(area()->cursor().shape(), Qt::BitmapCursor);
    EXPECT_FALSE(area()->cursor().pixmap().isNull());
    click({312, 313});
    ASSERT_EQ(layout().count(), before + 1);
    // The press at (312, 313) is rounded to the nearest multiple of 5, giving (310, 315), and a
    // new fader is 30 wide and 140 tall, hence (310, 315, 340, 455).
    EXPECT_EQ(layout().control(before).layout(), (Rect{310, 315, 340, 455}));
    EXPECT_EQ(layout().selection(), std::vector<int>{before});
    EXPECT_TRUE(window->modified());
    EXPECT_TRUE(window->action(CMD_PROPERTIES)->isEnabled());
    click({412, 313});  // the tool stays
    ASSERT_EQ(layout().count(), before + 2);

    // Back to the pointer (the arrow): select both new faders and drag them by (+3, +1).
    window->action(CMD_TOOL_POINTER)->trigger();
    QTest::mouseMove(area(), at({700, 400}));
    EXPECT_EQ(area()->cursor().shape(), Qt::ArrowCursor);
    click({320, 320});
    click({420, 320}, Qt::ShiftModifier);
    // Properties needs exactly one selected control.
    EXPECT_FALSE(window->action(CMD_PROPERTIES)->isEnabled()) << "two selected";
    // The first selected fader snaps: (310, 315) moved by (+3, +1) is (313, 316), rounded to (315,
    // 315), so both faders move by (+5, 0).
    drag({320, 320}, {323, 321});
    EXPECT_EQ(layout().control(before).layout(), (Rect{315, 315, 345, 455}));
    EXPECT_EQ(layout().control(before + 1).layout(), (Rect{415, 315, 445, 455}));

    // Arrow keys go to the selection.
    window->view().setFocus();
    QTest::keyClick(&window->view(), Qt::Key_Left);
    // One Left press moves the selection one grid step of 5, from 315 back to 310.
    EXPECT_EQ(layout().control(before).layout().left, 310);
}

TEST_F(TemplateEditorWindowTest, ScrollsToControlsBeyondTheAreaAndPressesFollow) {
    open("Dimmers", "Dimmer");
    window->resize(700, 500);
    QApplication::processEvents();
    window->chooseTool(Tool::Fader);
    // The Dimmer Template holds one control, so the fader inserted here is control 1.
    click({400, 300});
    window->chooseTool(Tool::Pointer);
    // Moved far to the right and down by keys: the area grows and the bars appear.
    for (int i = 0; i < 200; ++i) QTest::keyClick(&window->view(), Qt::Key_Right);
    for (int i = 0; i < 60; ++i) QTest::keyClick(&window->view(), Qt::Key_Down);
    const Rect far = layout().control(1).layout();
    // 200 Right presses at 5 each take the fader from 400 to 1400.
    EXPECT_EQ(far.left, 1400);
    QScrollBar* h = window->view().horizontalScrollBar();
    QScrollBar* v = window->view().verticalScrollBar();
    // Each bar's maximum is how far the content extent reaches past the viewport, so the far
    // control's right edge can be scrolled fully into view.
    EXPECT_EQ(h->maximum(), far.right - window->view().viewport()->width());
    EXPECT_EQ(v->maximum(), far.bottom - window->view().viewport()->height());
    h->setValue(h->maximum());
    v->setValue(v->maximum());
    // A press on what the view shows reaches the control under it.
    click({far.left + 5, far.top + 5});
    EXPECT_EQ(layout().selection(), std::vector<int>{1});
    EXPECT_EQ(window->view().contentAt(window->view().viewportAt({far.left, far.top})),
              (Point{far.left, far.top}));

    // Delete shrinks the area and the bars give back what is no longer needed.
    window->deleteSelection();
    // With the far fader gone the content fits the viewport again, so the maximum drops to 0 and
    // the value is pulled back with it.
    EXPECT_EQ(h->maximum(), 0);
    EXPECT_EQ(h->value(), 0);
}

TEST_F(TemplateEditorWindowTest, RightPressSelectsAndOffersTheContextMenu) {
    open("LED", "RGB Par");
    const Rect second = layout().control(1).layout();
    // A right press on an unselected control first selects it, as a left press would.
    QTest::mouseClick(area(), Qt::RightButton, {}, at({second.left + 5, second.top + 5}));
    EXPECT_EQ(layout().selection(), std::vector<int>{1});
    emit window->contextMenu()->aboutToShow();
    std::vector<int> commands;
    for (QAction* a : window->contextMenu()->actions()) {
        commands.push_back(a->data().toInt());
        EXPECT_TRUE(a->isEnabled()) << a->data().toInt();
    }
    // The context menu carries Delete, Select All and Properties in this order, all enabled with
    // one control selected.
    EXPECT_EQ(commands, (std::vector<int>{CMD_DELETE, CMD_SELECT_ALL, CMD_PROPERTIES}));
    // A right press on empty space clears the selection without marking the Template changed.
    QTest::mouseClick(area(), Qt::RightButton, {}, at({900, 500}));
    EXPECT_TRUE(layout().selection().empty());
    emit window->contextMenu()->aboutToShow();
    EXPECT_FALSE(window->action(CMD_DELETE)->isEnabled());
    EXPECT_FALSE(window->action(CMD_PROPERTIES)->isEnabled());
    EXPECT_FALSE(window->modified());
}

TEST_F(TemplateEditorWindowTest, LoadsAnotherTemplateAfterAskingAndRefusesBrokenOnes) {
    open("LED", "RGB Par");
    window->selectAll();
    // Emptying the layout makes the window modified, so loading another Template must ask first.
    window->deleteSelection();
    const int led = console.folder("LED");
    const TemplateChoice rgbw{led, console.templateIn(led, "RGBW Par")};

    // Cancel keeps the current, changed Template: nothing loads and the title and empty layout
    // stay.
    console.prompt.queueAnswer(PromptAnswer::Cancel);
    EXPECT_FALSE(window->loadTemplate(rgbw));
    EXPECT_EQ(window->windowTitle(), "RGB Par - Template Editor");
    EXPECT_EQ(layout().count(), 0);
    // No gives the changes up, and the new Template loads unmodified.
    console.prompt.queueAnswer(PromptAnswer::No);
    EXPECT_TRUE(window->loadTemplate(rgbw));
    EXPECT_EQ(window->windowTitle(), "RGBW Par - Template Editor");
    EXPECT_EQ(layout().count(), 4);
    EXPECT_FALSE(window->modified());

    // A Template whose file went bad since the scan is refused; what is shown stays.
    const int pack = console.templateIn(console.folder("Dimmers"), "Dimmer Pack 4ch");
    show::Template* broken = console.app().templates().folder(console.folder("Dimmers"))->at(pack);
    { std::ofstream(broken->path(), std::ios::binary | std::ios::trunc) << "not a compound file"; }
    EXPECT_FALSE(window->loadTemplate({console.folder("Dimmers"), pack}));
    EXPECT_EQ(window->windowTitle(), "RGBW Par - Template Editor");
    TemplateEditorWindow other(console.app(), registry, shared, console.prompt,
                               {console.folder("Dimmers"), pack});
    EXPECT_FALSE(other.opened());
    // Folder index 99 does not exist, so the window reports that it did not open.
    TemplateEditorWindow nowhere(console.app(), registry, shared, console.prompt, {99, 0});
    EXPECT_FALSE(nowhere.opened());
}

TEST_F(TemplateEditorWindowTest, SelectAllDeleteAndCloseAsk511) {
    open("LED", "RGB Par");
    window->action(CMD_SELECT_ALL)->trigger();
    EXPECT_TRUE(window->action(CMD_DELETE)->isEnabled());
    window->action(CMD_DELETE)->trigger();
    EXPECT_EQ(layout().count(), 0);
    EXPECT_FALSE(window->action(CMD_SELECT_ALL)->isEnabled());
    EXPECT_TRUE(window->modified());

    console.prompt.queueAnswer(PromptAnswer::Cancel);
    // Cancel on the save question keeps the window open and alive.
    window->close();
    ASSERT_FALSE(window.isNull());
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(console.prompt.askedTextIds().back(), common::MSG_SAVE_TEMPLATE_CHANGES);
    EXPECT_EQ(console.prompt.asked().back().buttons, common::PromptButtons::YesNoCancel);

    // The main window's exit question: No gives the changes up, the close asks no more.
    console.prompt.queueAnswer(PromptAnswer::No);
    // mayClose asks the same question; its No is remembered, so the following close goes through
    // without asking again.
    EXPECT_TRUE(window->mayClose());
    const size_t asked = console.prompt.asked().size();
    window->close();
    // The close deletes the window later; delivering the deferred deletions is what nulls the
    // QPointer.
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(window.isNull());
    EXPECT_EQ(console.prompt.asked().size(), asked);
    // Nothing was written.
    show::Template* par = console.app().templates().findByName(console.folder("LED"), "RGB Par");
    show::TemplateHeader header;
    show::ControlList read;
    ASSERT_TRUE(show::readTemplateFile(par->path(), header, read, nullptr));
    // The file still holds the three controls RGB Par had before Select All and Delete.
    EXPECT_EQ(read.size(), 3u);
}

TEST_F(TemplateEditorWindowTest, ClosesWithoutAQuestionWhenItsTemplateOrFolderGoes) {
    struct Case {
        const char* what;
        const char* edited;
        const char* deleted;  // null: the whole folder
        bool closes;
    };
    // Deleting a different Template in the same folder must leave the window open, while deleting
    // its own Template or its whole folder closes it; a changed window asks nothing in any case.
    for (const Case& c : {Case{"another Template", "RGBW Par", "RGB Par", false},
                          Case{"its Template", "RGBW Par", "RGBW Par", true},
                          Case{"its folder", "RGBW Par 8ch", nullptr, true}}) {
        // Each case starts from a fresh window; the first iteration deletes a null pointer.
        delete window.data();
        open("LED", c.edited);
        window->selectAll();
        window->deleteSelection();
        ASSERT_TRUE(window->modified());
        const size_t asked = console.prompt.asked().size();
        show::TemplateStore& store = console.app().templates();
        const int led = console.folder("LED");
        if (!c.deleted) {
            ASSERT_TRUE(store.deleteFolder(led));
            // The store is changed first and then the message goes out, as the windows only learn
            // of deletions through the registry broadcast.
            registry.broadcast(UM_FOLDER_DELETED, led);
        } else {
            const int index = console.templateIn(led, c.deleted);
            ASSERT_TRUE(store.deleteTemplate(led, index));
            registry.broadcast(UM_TEMPLATE_DELETED, led, index);
        }
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_EQ(window.isNull(), c.closes) << c.what;
        EXPECT_EQ(console.prompt.asked().size(), asked) << c.what;
    }
}

TEST_F(TemplateEditorWindowTest, SavesAndSavesAsANewTemplate) {
    open("Dimmers", "Dimmer");
    window->action(CMD_TOOL_FADER)->trigger();
    click({100, 20});
    // After the insertion the new fader is the only selection, so it is the properties target.
    auto* added = static_cast<show::FaderControl*>(window->view().layout().propertiesTarget());
    ASSERT_NE(added, nullptr);
    ASSERT_TRUE(added->setChannelOffset(1));
    ASSERT_TRUE(window->save());
    EXPECT_FALSE(window->modified());
    show::Template* dimmer = window->editedTemplate();
    show::TemplateHeader header;
    show::ControlList read;
    ASSERT_TRUE(show::readTemplateFile(dimmer->path(), header, read, nullptr));
    // The saved file holds Dimmer's original control followed by the inserted fader at the rounded
    // point (100, 20).
    ASSERT_EQ(read.size(), 2u);
    EXPECT_EQ(read[1]->layout(), (Rect{100, 20, 130, 160}));

    // Save As into another folder: a new Template, announced, edited from then on.
    window->selectAll();
    // Marking the layout changed lets the check below show that Save As clears the modified state.
    window->view().layout().setModified();
    // The first function opens the modal dialog through saveAs; the second fills in the open
    // dialog and accepts it.
    testing::answeringDialog<SaveAsDialog>(
        [this] { EXPECT_TRUE(window->saveAs()); },
        [this](SaveAsDialog& d) {
            d.folderBox()->setCurrentIndex(d.folderBox()->findText("Effects"));
            d.nameField()->setText("Two Dimmers");
            d.accept();
        });
    EXPECT_EQ(window->windowTitle(), "Two Dimmers - Template Editor");
    EXPECT_EQ(window->folderIndex(), console.folder("Effects"));
    EXPECT_FALSE(window->modified());
    ASSERT_FALSE(log.heard.empty());
    const int effects = console.folder("Effects");
    const int made = console.templateIn(effects, "Two Dimmers");
    // The last broadcast announces the new Template by the folder and index where the store now
    // lists it.
    EXPECT_EQ(log.heard.back(), (testing::Broadcast{UM_TEMPLATE_ADDED, effects, made}));
    EXPECT_TRUE(std::filesystem::exists(console.library() + "/Effects/Two Dimmers.tpl"));
}

TEST_F(TemplateEditorWindowTest, SaveAsOverACertifiedTemplateAsks545Then546) {
    // A certified Template in the library (written by an authoring installation).
    const std::string path = console.library() + "/LED/Certified Par.tpl";
    show::TemplateHeader header;
    header.identity = show::newIdentity();
    header.name = "Certified Par";
    const std::vector<uint8_t> logo{1, 2, 3};
    // The file is written with a fresh identity and a logo, which the store takes as a certified
    // Template.
    ASSERT_TRUE(show::writeTemplateFile(path, header, {}, &logo, nullptr));
    // Rescanning the library makes the store list the new file before the window opens.
    ASSERT_EQ(console.app().templates().scanFolder(console.library()), show::MessageId::None);
    open("LED", "RGB Par");
    const auto before = std::filesystem::last_write_time(path);

    // Only the first question gets a queued Yes; the certified overwrite question that follows
    // gets no queued answer, and the save is refused.
    console.prompt.queueAnswer(PromptAnswer::Yes);  // 545: overwrite
    testing::answeringDialog<SaveAsDialog>([this] { EXPECT_FALSE(window->saveAs()); },
                                           [](SaveAsDialog& d) {
                                               // The name differs from the existing one only in
                                               // case, yet it is taken as the same Template, as the
                                               // exists question shows.
                                               d.nameField()->setText("certified par");
                                               d.accept();
                                           });
    const auto asked = console.prompt.askedTextIds();
    ASSERT_GE(asked.size(), 2u);
    EXPECT_EQ(asked[asked.size() - 2], common::MSG_TEMPLATE_EXISTS);
    EXPECT_EQ(asked.back(), common::MSG_TEMPLATE_CERTIFIED_OVERWRITE);
    // The certified file keeps its write time, so nothing was written to it.
    EXPECT_EQ(std::filesystem::last_write_time(path), before);
    EXPECT_EQ(window->windowTitle(), "RGB Par - Template Editor");
}

TEST_F(TemplateEditorWindowTest, ModeControlTabsAndSubControlsByTheMouse) {
    open("Moving Heads", "Spot 16-bit");
    int mode = -1;
    for (int i = 0; i < layout().count(); ++i)
        if (layout().control(i).kind() == show::ControlKind::Mode) mode = i;
    ASSERT_GE(mode, 0);
    // The pages reference stays in use across the clicks below, which edit the mode control's
    // pages in place.
    const auto& pages = static_cast<const show::PagedModeControl&>(layout().control(mode)).pages();
    ASSERT_EQ(pages.size(), 2u);

    // The second tab shows the gobo page; its select is a sub-control to pick.
    const auto tabs = layout().tabs(mode);
    click({tabs[1].left + 3, tabs[1].top + 3});
    // The press on the second tab makes page 1 the shown page.
    EXPECT_EQ(layout().item(mode).shownPage, 1);
    ASSERT_EQ(pages[1].controls.size(), 2u);
    const Rect select = pages[1].controls[1]->layout();
    click({select.left + 3, select.top + 3});
    EXPECT_TRUE(layout().selection().empty());
    // The press on a sub-control leaves the top-level selection empty and records the pick in the
    // mode control's sub-selection.
    EXPECT_EQ(layout().item(mode).subSelection, std::vector<int>{1});
    EXPECT_TRUE(window->action(CMD_PROPERTIES)->isEnabled());
    EXPECT_TRUE(window->action(CMD_DELETE)->isEnabled());
    testing::answeringDialog<SelectPropertiesDialog>([this] { window->showProperties(); },
                                                     [](SelectPropertiesDialog& d) {
                                                         d.nameField()->setText("Shake");
                                                         d.accept();
                                                     });
    EXPECT_EQ(pages[1].controls[1]->name(), "Shake");
    EXPECT_TRUE(window->modified());

    // Delete removes the sub-control only.
    const int count = layout().count();
    window->action(CMD_DELETE)->trigger();
    // The top-level count stays the same; only the page loses its select.
    EXPECT_EQ(layout().count(), count);
    EXPECT_EQ(pages[1].controls.size(), 1u);

    // In a new mode control (160 x 120) a pan/tilt pad does not fit below the tabs:
    // message 541, nothing inserted.
    window->chooseTool(Tool::Mode);
    click({700, 400});
    const int added = layout().count() - 1;
    ASSERT_EQ(layout().control(added).kind(), show::ControlKind::Mode);
    window->chooseTool(Tool::Position);
    // A new mode control is 160 by 120, so its page area below the tabs is smaller than a pan/tilt
    // pad.
    const Rect small = layout().pageArea(added);
    click({small.left + 20, small.top + 20});
    EXPECT_EQ(console.prompt.askedTextIds().back(), common::MSG_CONTROL_NO_SPACE);
    EXPECT_TRUE(static_cast<const show::PagedModeControl&>(layout().control(added))
                    .pages()[0]
                    .controls.empty());

    // A select fits: inserted into the shown page and selected.
    const Rect page = layout().pageArea(mode);
    const size_t before = pages[1].controls.size();
    window->chooseTool(Tool::Select);
    // The press near the page's bottom-right corner still inserts, because the new select is moved
    // inside the page.
    click({page.right - 3, page.bottom - 3});
    ASSERT_EQ(pages[1].controls.size(), before + 1);
    EXPECT_EQ(layout().item(mode).subSelection, std::vector<int>{static_cast<int>(before)});
}

// On an authoring installation a save certifies the Template: its file carries the logo,
// which the layout area then shows, and certified Templates may be overwritten.
TEST(TemplateEditorAuthoring, SavesCarryTheLogoAndMayOverwriteCertifiedTemplates) {
    // The console runs as an authoring installation, which makes saves certify the Template.
    EditorConsole console({.authoring = true});
    ASSERT_TRUE(console.started()) << console.error();
    ASSERT_TRUE(console.app().authoring().authoring);
    WindowRegistry registry;
    RecordedShared shared;
    const int led = console.folder("LED");
    auto* window = new TemplateEditorWindow(console.app(), registry, shared, console.prompt,
                                            {led, console.templateIn(led, "RGB Par")});
    ASSERT_TRUE(window->opened());
    // RGB Par is not certified yet, so the view shows no logo until the first save.
    EXPECT_TRUE(window->view().logo().isNull());
    window->selectAll();
    window->deleteSelection();
    ASSERT_TRUE(window->save());
    EXPECT_TRUE(window->editedTemplate()->certified());
    EXPECT_FALSE(window->view().logo().isNull());
    EXPECT_EQ(window->view().logo().size(), QSize(40, 20));
    window->view().layout().setModified();
    EXPECT_TRUE(window->save()) << "no 546 for the author";
    // The first save asks one question and the second save asks nothing more.
    EXPECT_EQ(console.prompt.askedTextIds().size(), 1u) << "only the hardware question";
    delete window;
}

TEST_F(TemplateEditorWindowTest, PictureOfTheMovingHeadWithAModeControlSelected) {
    open("Moving Heads", "Spot 16-bit");
    window->resize(1100, 620);
    int mode = -1;
    for (int i = 0; i < layout().count(); ++i)
        if (layout().control(i).kind() == show::ControlKind::Mode) mode = i;
    ASSERT_GE(mode, 0);
    const Rect r = layout().control(mode).layout();
    const Rect page = window->view().layout().pageArea(mode);
    // The press lands on the mode control's page background just inside its right edge, which
    // selects the mode control itself and not a sub-control.
    click({r.right - 3, page.bottom - 3});
    EXPECT_EQ(layout().selection(), std::vector<int>{mode});
    EXPECT_FALSE(testing::savePicture(*window, "template_editor").isEmpty());
}

}  // namespace
}  // namespace j4::ui::template_editor
