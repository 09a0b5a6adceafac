// The Event List window over a running console (no hardware, its clock stepped by hand,
// its animations on a hand-moved clock) with a fake event table, on the offscreen
// platform: tab selection and recording, disabling lists and their X/Y Cues, the time
// field against the framed clock time, Step mode's Record, Play from an empty field, the
// field's keys, the animations, the broadcasts, the stored place, and a picture.
#include "ui/event_list/event_list_window.h"

#include "testing/eventually.h"
#include "ui/event_table/event_table_widget.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QPainter>
#include <QPointer>
#include <QTest>
#include <QToolButton>

#include "common/settings_names.h"
#include "common/string_table.h"
#include "ui/event_list/event_list_commands.h"
#include "ui/framework/command_numbers.h"
#include "ui/framework/tests/test_application.h"
#include "ui/framework/tests/window_console.h"
#include "ui/framework/window_messages.h"
#include "ui/framework/window_placement.h"

namespace j4::ui::event_list {
namespace {

using common::ClockMode;
using common::ClockState;
using testing::TestApplication;

// What the window asked of its table.
struct TableLog {
    std::vector<int> shown;
    int resets = 0;
    int redraws = 0;
    QWidget* widget = nullptr;
};

// A table that records the window's calls and paints empty rows under the columns.
class FakeTable final : public event_table::EventTablePane {
  public:
    explicit FakeTable(TableLog& log) : log_(log), widget_(new Rows) {
        widget_->setFocusPolicy(Qt::StrongFocus);
        log_.widget = widget_;
    }
    ~FakeTable() override { delete widget_.data(); }
    QWidget* widget() override { return widget_; }
    void showList(int list) override { log_.shown.push_back(list); }
    void reset() override { ++log_.resets; }
    void redraw() override { ++log_.redraws; }
    void fillEditMenu(QMenu& menu) override { menu.addAction("&Cut")->setData(40030); }
    void setPolling(bool) override {}

  private:
    struct Rows final : QWidget {
        void paintEvent(QPaintEvent*) override {
            QPainter p(this);
            p.fillRect(rect(), QColor(0xF4, 0xF7, 0xF9));
            const int columns[] = {common::STR_EVENT_COLUMN_TIME, common::STR_EVENT_COLUMN_FADE,
                                   common::STR_EVENT_COLUMN_CUE_NUMBER,
                                   common::STR_EVENT_COLUMN_CUE_NAME,
                                   common::STR_EVENT_COLUMN_COMMENT};
            const int widths[] = {110, 90, 80, 200, 300};
            p.fillRect(0, 0, width(), 22, QColor(0xC9, 0xD3, 0xDA));
            int x = 0;
            for (int c = 0; c < 5; ++c) {
                p.setPen(QColor(0x1A, 0x24, 0x2C));
                p.drawText(QRect(x + 6, 0, widths[c] - 6, 22), Qt::AlignVCenter,
                           QString::fromUtf8(common::stringText(columns[c])));
                p.setPen(QColor(0x9A, 0xA8, 0xB3));
                p.drawLine(x + widths[c] - 1, 0, x + widths[c] - 1, height());
                x += widths[c];
            }
            for (int y = 22 + 20; y < height(); y += 20) p.drawLine(0, y, width(), y);
        }
    };
    TableLog& log_;
    QPointer<QWidget> widget_;
};

struct FakeShared final : SharedCommands {
    void runShared(int command) override { run.push_back(command); }
    bool sharedEnabled(int) const override { return true; }
    bool sharedChecked(int) const override { return false; }
    std::vector<int> run;
};

class EventListWindowTest : public ::testing::Test {
  protected:
    static void SetUpTestSuite() { application = new TestApplication; }
    static void TearDownTestSuite() {
        delete application;
        application = nullptr;
    }
    void SetUp() override {
        std::string error;
        ASSERT_TRUE(console.start("event-list-show.j4", &error)) << error;
        app = console.app.get();
        openWindow();
    }
    // The window goes before the console shuts down.
    void TearDown() override { delete window.data(); }
    void openWindow() {
        window = new EventListWindow(*app, registry, shared, prompt,
                                     std::make_unique<FakeTable>(log), &animation);
        window->show();
        QApplication::setActiveWindow(window);
        ASSERT_TRUE(QTest::qWaitForWindowActive(window));
    }

    common::ClockReading clock() {
        common::ClockReading r;
        EXPECT_TRUE(app->engine().clock().read(r));
        return r;
    }
    // One frame of the console's clock, then the window's poll.
    void frames(int count) {
        for (int i = 0; i < count; ++i) app->binding().softwareClock().tick();
        window->pollTransport();
    }
    void clickHeader(int x, int y) {
        QTest::mouseClick(&window->header(), Qt::LeftButton, {}, QPoint(x, y));
    }
    void clickTab(int tab) { clickHeader(tab * TAB_WIDTH + 60, 12); }
    void clickCheckBox(int tab) {
        const Box box = tabParts(tab).checkBox;
        clickHeader(box.left + 4, box.top + 4);
    }
    void click(QWidget& widget) { QTest::mouseClick(&widget, Qt::LeftButton, {}, QPoint(10, 10)); }
    common::CueNumber cueOn(int layer) {
        return app->engine().mixer().layerCueNumber(layer).value_or(-1);
    }
    bool fieldShown() { return window->transport().timeField().isVisibleTo(window); }
    bool clockShown() { return window->transport().clockTime().isVisibleTo(window); }
    QString field() { return window->transport().timeField().text(); }

    static TestApplication* application;
    testing::WindowConsole console;
    common::Prompt& prompt = console.prompt;
    WindowRegistry registry;
    FakeShared shared;
    TableLog log;
    ManualAnimationClock animation;
    console::ConsoleApp* app = nullptr;
    QPointer<EventListWindow> window;
};
TestApplication* EventListWindowTest::application = nullptr;

// The already selected tab does nothing; another tab makes its list current, stopping a
// recording first and leaving playback running.
TEST_F(EventListWindowTest, SelectingTabs) {
    EXPECT_EQ(window->header().selected(), 0);
    EXPECT_EQ(log.shown, std::vector<int>{0});
    clickTab(0);
    EXPECT_EQ(log.shown, std::vector<int>{0});

    struct Case {
        void (EventListWindow::*start)();
        int tab;
        ClockState after;
    };
    const Case cases[] = {
        {&EventListWindow::record, 2, ClockState::Stopped},
        {&EventListWindow::record, 2, ClockState::Recording},  // the same tab: nothing
        {&EventListWindow::play, 3, ClockState::Playing},
    };
    std::vector<int> shown{0};
    for (const Case& c : cases) {
        window->stop();
        (window->*c.start)();
        ASSERT_NE(clock().state, ClockState::Stopped);
        const bool another = c.tab != window->header().selected();
        clickTab(c.tab);
        if (another) shown.push_back(c.tab);
        EXPECT_EQ(clock().state, c.after) << c.tab;
        EXPECT_EQ(window->header().selected(), c.tab);
        EXPECT_EQ(app->engine().eventLists().currentList(), c.tab);
        EXPECT_EQ(log.shown, shown);
    }
    // Right of the tabs nothing happens.
    clickHeader(430, 10);
    EXPECT_EQ(window->header().selected(), 3);
}

// Disabling the current list takes the Cues off its X and Y layers (the XY pad's status
// lines then show Cue 0), marks the show changed and redraws the table; the check box
// does not select its tab; the menu's check follows; enabling leaves the layers empty.
TEST_F(EventListWindowTest, DisablingLists) {
    engine::Mixer& mixer = app->engine().mixer();
    for (int layer : {common::xLayer(0), common::yLayer(0), common::xLayer(1), common::yLayer(1)})
        ASSERT_TRUE(mixer.setLayerCue(layer, 2));
    const bool changedBefore = app->document().changed();
    EXPECT_FALSE(changedBefore);

    clickCheckBox(0);
    EXPECT_FALSE(app->engine().eventLists().list(0)->enabled());
    EXPECT_EQ(cueOn(common::xLayer(0)), common::NONE_CUE);
    EXPECT_EQ(cueOn(common::yLayer(0)), common::NONE_CUE);
    EXPECT_EQ(cueOn(common::xLayer(1)), 2);
    EXPECT_TRUE(app->document().changed());
    EXPECT_FALSE(window->header().listEnabled(0));
    EXPECT_TRUE(window->action(disableListCommand(0))->isChecked());
    EXPECT_EQ(log.redraws, 1);

    // Another list from the Disable menu: its own layers; the current table is not redrawn.
    window->action(disableListCommand(1))->trigger();
    EXPECT_FALSE(app->engine().eventLists().list(1)->enabled());
    EXPECT_EQ(cueOn(common::xLayer(1)), common::NONE_CUE);
    EXPECT_FALSE(window->header().listEnabled(1));
    EXPECT_EQ(log.redraws, 1);
    EXPECT_EQ(window->header().selected(), 0);  // a check box does not select its tab

    clickCheckBox(0);
    EXPECT_TRUE(app->engine().eventLists().list(0)->enabled());
    EXPECT_FALSE(window->action(disableListCommand(0))->isChecked());
    EXPECT_EQ(cueOn(common::xLayer(0)), common::NONE_CUE);
    EXPECT_EQ(log.redraws, 2);
}

// Stopped in Internal mode the field shows the clock time; playing, it gives way to the
// framed clock time, which runs with the clock; after Stop the field is back with the
// time the clock stopped at.
TEST_F(EventListWindowTest, TimeFieldAndFramedClock) {
    EXPECT_TRUE(fieldShown());
    EXPECT_FALSE(clockShown());
    EXPECT_EQ(field(), "00:00:00:00");

    window->transport().timeField().setText("1:00:00");
    click(window->transport().play());
    EXPECT_EQ(field(), "00:01:00:00");
    EXPECT_EQ(clock().state, ClockState::Playing);
    EXPECT_EQ(clock().time, 60'000);
    EXPECT_FALSE(fieldShown());
    EXPECT_TRUE(clockShown());
    EXPECT_EQ(window->transport().play().state(), ButtonState::Active);
    EXPECT_EQ(window->transport().record().state(), ButtonState::Disabled);
    EXPECT_FALSE(window->transport().modeSelector().isEnabled());
    EXPECT_TRUE(log.widget->hasFocus());

    frames(30);
    EXPECT_EQ(window->transport().clockTime().text(), "00:01:01:00");
    EXPECT_EQ(field(), "00:01:00:00");  // the hidden field keeps the typed start

    QTest::keyClick(window, Qt::Key_T, Qt::ControlModifier);  // Stop
    EXPECT_EQ(clock().state, ClockState::Stopped);
    EXPECT_TRUE(fieldShown());
    EXPECT_FALSE(clockShown());
    EXPECT_EQ(field(), "00:01:01:00");
    EXPECT_EQ(window->transport().stop().state(), ButtonState::Active);

    // Play while playing (the lit button) does not jump back to the field's time.
    window->transport().timeField().setText("0");
    click(window->transport().play());
    frames(3);
    click(window->transport().play());
    EXPECT_EQ(clock().time, 100);
}

// In Step mode Record is disabled and Ctrl+R is grayed; the keyboard goes to the table.
TEST_F(EventListWindowTest, StepModeHasNoRecord) {
    window->transport().modeMenu().actions()[2]->trigger();
    EXPECT_EQ(clock().mode, ClockMode::Step);
    EXPECT_EQ(window->transport().record().state(), ButtonState::Disabled);
    EXPECT_FALSE(window->action(CMD_RECORD)->isEnabled());
    EXPECT_FALSE(window->action(CMD_SET_TIME)->isEnabled());
    EXPECT_TRUE(window->action(modeCommand(2))->isChecked());
    EXPECT_FALSE(fieldShown());
    EXPECT_TRUE(log.widget->hasFocus());
    QTest::keyClick(window, Qt::Key_R, Qt::ControlModifier);
    click(window->transport().record());
    EXPECT_EQ(clock().state, ClockState::Stopped);

    window->action(modeCommand(0))->trigger();
    EXPECT_EQ(clock().mode, ClockMode::Internal);
    EXPECT_EQ(window->transport().record().state(), ButtonState::Enabled);
    EXPECT_TRUE(window->action(CMD_RECORD)->isEnabled());
    QTest::keyClick(window, Qt::Key_R, Qt::ControlModifier);
    EXPECT_EQ(clock().state, ClockState::Recording);
    // Running, the modes are not offered.
    EXPECT_FALSE(window->action(modeCommand(1))->isEnabled());
    window->setMode(ClockMode::Timecode);
    EXPECT_EQ(clock().mode, ClockMode::Internal);
}

// Play with an empty field starts from 00:00:00:00, wherever the clock rested.
TEST_F(EventListWindowTest, PlayFromAnEmptyField) {
    ASSERT_TRUE(app->engine().clock().setTime(5000, common::NO_TIME));
    window->pollTransport();
    EXPECT_EQ(field(), "00:00:05:00");
    window->transport().timeField().clear();
    QTest::keyClick(window, Qt::Key_P, Qt::ControlModifier);
    EXPECT_EQ(clock().state, ClockState::Playing);
    EXPECT_EQ(clock().time, 0);
    EXPECT_EQ(field(), "00:00:00:00");
}

// Set Time puts the keyboard in the field with its text selected; Enter reformats the
// entry and hands the keyboard to the table without moving the clock; Escape puts the
// clock's time back.
TEST_F(EventListWindowTest, TheFieldsKeys) {
    QTest::keyClick(window, Qt::Key_E, Qt::ControlModifier | Qt::ShiftModifier);
    TimeField& f = window->transport().timeField();
    EXPECT_TRUE(f.hasFocus());
    EXPECT_EQ(f.selectedText(), "00:00:00:00");
    QTest::keyClicks(&f, "2.3");
    QTest::keyClick(&f, Qt::Key_Return);
    EXPECT_EQ(field(), "00:00:02:03");
    EXPECT_TRUE(log.widget->hasFocus());
    EXPECT_EQ(clock().time, 0);

    window->setTime();
    QTest::keyClicks(&f, "9");
    QTest::keyClick(&f, Qt::Key_Tab);
    EXPECT_EQ(field(), "00:00:00:09");
    window->setTime();
    QTest::keyClicks(&f, "1:2:3:4");
    QTest::keyClick(&f, Qt::Key_Escape);
    EXPECT_EQ(field(), "00:00:00:00");
    EXPECT_TRUE(log.widget->hasFocus());

    // Playing, Set Time does nothing.
    window->play();
    window->setTime();
    EXPECT_FALSE(f.hasFocus());
}

// The animations step with the injected time: Play's while playing, the timecode
// indicator of the clock's status while in Timecode mode.
TEST_F(EventListWindowTest, AnimationsFollowTheirClock) {
    ButtonWindow& play = window->transport().play();
    EXPECT_EQ(play.currentPicture(), artwork::transportButton(artwork::TransportButton::Play,
                                                              artwork::TransportLook::Normal));
    window->play();
    EXPECT_EQ(play.currentPicture(),
              artwork::transportActiveFrame(artwork::TransportButton::Play, 0));
    animation.advance(250);
    EXPECT_EQ(play.currentPicture(),
              artwork::transportActiveFrame(artwork::TransportButton::Play, 2));
    window->stop();
    EXPECT_EQ(window->transport().shownIndicator(), NO_INDICATOR);

    window->setMode(ClockMode::Timecode);
    const int status = static_cast<int>(clock().timecode);
    EXPECT_EQ(window->transport().shownIndicator(), status);
    AnimationControl& indicator = window->transport().indicator(status);
    const FrameAnimation a = timecodeAnimation(status);
    EXPECT_EQ(indicator.currentPicture(), artwork::timecodeFrame(status, 0));
    animation.advance(a.periodMs * 3);
    EXPECT_EQ(indicator.currentPicture(), artwork::timecodeFrame(status, 3));
    EXPECT_FALSE(fieldShown());
    EXPECT_TRUE(clockShown());

    window->setMode(ClockMode::Internal);
    EXPECT_EQ(window->transport().shownIndicator(), NO_INDICATOR);
}

// The title follows the show; a replaced show is read afresh into the check boxes and
// resets the table; shared commands go to the main window.
TEST_F(EventListWindowTest, BroadcastsAndSharedCommands) {
    EXPECT_EQ(window->windowTitle().toStdString(), "event-list-show.j4 - Event List");
    ASSERT_TRUE(app->session().setEventListEnabled(2, false));
    registry.broadcast(UM_SHOW_REPLACED);
    EXPECT_FALSE(window->header().listEnabled(2));
    EXPECT_TRUE(window->action(disableListCommand(2))->isChecked());
    EXPECT_EQ(log.resets, 1);
    app->session().newShow();
    registry.broadcast(UM_TITLE_CHANGED);
    EXPECT_EQ(window->windowTitle().toStdString(), "Untitled Show - Event List");

    window->action(CMD_SAVE)->trigger();
    EXPECT_EQ(shared.run, std::vector<int>{CMD_SAVE});
    ASSERT_NE(window->action(40030), nullptr);  // the table's Edit menu
    EXPECT_FALSE(window->action(CMD_EVENT_LIST) == nullptr);
}

// Closing keeps the window's place; the next window opens there; closed, it has left
// the registry and deleted itself.
TEST_F(EventListWindowTest, ClosingKeepsThePlace) {
    window->setGeometry(120, 90, 700, 500);
    const QRect placed = window->geometry();
    EXPECT_EQ(registry.count(), 1);
    window->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(window.isNull());
    EXPECT_EQ(registry.count(), 0);
    const auto stored = loadPlacement(app->userSettings(), common::SETTING_POS_EVENT_LIST);
    ASSERT_TRUE(stored.has_value());
    EXPECT_EQ(stored->width(), placed.width());
    EXPECT_EQ(stored->height(), placed.height());
    openWindow();
    EXPECT_EQ(window->size(), placed.size());
}

// Without a table the window does not come up, and says nothing.
TEST_F(EventListWindowTest, NoTableNoWindow) {
    EXPECT_EQ(EventListWindow::open(*app, registry, shared, prompt, nullptr), nullptr);
    EXPECT_EQ(registry.count(), 1);
}

// The window playing on list 2 with list 3 disabled, for review and the README.
// The window with its real event table over the console's show, a loop on Event List 1,
// Event List 3 disabled, playing.
TEST_F(EventListWindowTest, Picture) {
    delete window.data();
    ASSERT_TRUE(app->session().makeLoops(0, 1, 3));
    ASSERT_TRUE(app->session().setEventListEnabled(2, false));
    window = new EventListWindow(*app, registry, shared, prompt,
                                 event_table::makeEventTable(*app, registry, prompt, nullptr),
                                 &animation);
    window->resize(820, 420);
    window->show();
    window->transport().timeField().setText("00:00:02:12");
    window->play();
    const int64_t ticked = app->ticks();
    frames(45);
    // The engine thread plays the frames; the picture shows the show where they took it.
    ASSERT_TRUE(j4::testing::eventually([&] { return app->ticks() >= ticked + 45; }));
    window->pollTransport();
    animation.advance(400);
    // The table's own poll reads the markers (its timer would, a moment later).
    if (auto* table = dynamic_cast<event_table::EventTableWidget*>(&window->table())) table->poll();
    QApplication::processEvents();
    const QImage picture = window->grab().toImage();
    EXPECT_EQ(picture.width(), window->width());
    EXPECT_TRUE(picture.save(J4_EVENT_LIST_PICTURE));
}

}  // namespace
}  // namespace j4::ui::event_list
