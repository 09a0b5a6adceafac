// The event table over an engine on a clock stepped by hand (no engine thread: ticks
// are run by the test), on the offscreen platform: typing into cells, copy and paste
// through the clipboard, malformed clipboard blocks, delete, loops, and recording with
// the record keys while the clock runs.

#include "ui/event_table/event_table_widget.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QImage>
#include <QLineEdit>
#include <QMimeData>
#include <QRadioButton>
#include <QTest>

#include "common/string_table.h"
#include "console/tests/engine_fixture.h"
#include "testing/private_folders.h"
#include "ui/event_table/event_clipboard.h"
#include "ui/event_table/event_table_dialogs.h"
#include "ui/framework/tests/test_application.h"

namespace j4::ui::event_table {
namespace {

using common::TimeValue;

class EventTableTest : public console::testing::EngineFixture {
  protected:
    static void SetUpTestSuite() { application = new testing::TestApplication; }
    static void TearDownTestSuite() {
        delete application;
        application = nullptr;
    }
    void SetUp() override {
        EngineFixture::SetUp();
        settings = std::make_unique<platform::SettingsStore>(
            platform::SettingsScope::User, j4::testing::usePrivateFolders() + "/settings");
        ASSERT_TRUE(engine.tick());  // the lists see Internal mode, stopped
        table = std::make_unique<EventTableWidget>(
            EventTableContext{session, engine, *settings, registry, prompt});
        table->resize(900, 400);
        table->show();
        QApplication::setActiveWindow(table.get());
        ASSERT_TRUE(QTest::qWaitForWindowActive(table.get()));
    }
    void TearDown() override { table.reset(); }

    engine::EventList& list() { return *engine.eventLists().list(0); }
    void insert(std::initializer_list<common::ShowTime> times) {
        for (const common::ShowTime t : times)
            ASSERT_GE(session.insertEvent(0, show::makeEvent(t, 0)), 0);
        table->redraw();
    }
    QPoint cellCentre(int32_t row, Column column) { return table->cellRect(row, column).center(); }
    void click(int32_t row, Column column, Qt::KeyboardModifiers modifiers = {},
               Qt::MouseButton button = Qt::LeftButton) {
        QTest::mouseClick(table->viewport(), button, modifiers, cellCentre(row, column));
    }
    // Types into the cell's editor and commits with Enter.
    void type(int32_t row, Column column, const char* text) {
        click(row, column);
        QLineEdit* editor = table->openEditor();
        ASSERT_NE(editor, nullptr);
        QTest::keyClicks(editor, QString::fromUtf8(text));
        QTest::keyClick(editor, Qt::Key_Return);
    }
    std::vector<common::ShowTime> times() {
        std::vector<common::ShowTime> out;
        for (int32_t i = 0; i < list().eventCount(); ++i)
            out.push_back(*list().absoluteEventTime(i));
        return out;
    }
    void putOnClipboard(const std::vector<uint8_t>& block) {
        auto* data = new QMimeData;
        data->setData(eventClipMimeType(), QByteArray(reinterpret_cast<const char*>(block.data()),
                                                      static_cast<qsizetype>(block.size())));
        QApplication::clipboard()->setMimeData(data);
    }

    static testing::TestApplication* application;
    std::unique_ptr<platform::SettingsStore> settings;
    WindowRegistry registry;
    common::ScriptedPrompt prompt;
    std::unique_ptr<EventTableWidget> table;
};

testing::TestApplication* EventTableTest::application = nullptr;

TEST_F(EventTableTest, TypingIntoCells) {
    insert({10'000, 20'000});
    struct Case {
        const char* text;
        int32_t fade;
    };
    for (const Case c : {Case{"90", 90'000}, Case{"1234", 1'000'000}, Case{"-3", 0}}) {
        type(1, Column::Fade, c.text);
        EXPECT_EQ(list().event(1)->fadeIn, c.fade) << c.text;
        EXPECT_EQ(list().event(1)->fadeOut, c.fade) << c.text;
        // Enter committed and moved the editor to the next row's Fade cell.
        ASSERT_TRUE(table->editorCell());
        EXPECT_EQ(table->editorCell()->row, 2);
        QTest::keyClick(table->openEditor(), Qt::Key_Escape);
        EXPECT_FALSE(table->openEditor());
    }
    EXPECT_TRUE(document.changed());

    // With split fade each half of the cell edits its own fade.
    ASSERT_TRUE(session.updateEvents(0, 2, {[] {
                                         show::Event e = show::makeEvent(0, 0, 1'000, 2'000);
                                         e.splitFade = true;
                                         return e;
                                     }()}));
    table->redraw();
    const QRect fade = table->cellRect(2, Column::Fade);
    QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, fade.topLeft() + QPoint(5, 5));
    ASSERT_TRUE(table->openEditor());
    EXPECT_EQ(table->openEditor()->text(), "2.0");
    QTest::keyClicks(table->openEditor(), "7");
    QTest::keyClick(table->openEditor(), Qt::Key_Escape);  // Escape stores nothing
    EXPECT_EQ(list().event(2)->fadeOut, 2'000);
    type(2, Column::Comment, "go");
    EXPECT_EQ(list().event(2)->comment, "go");

    // A time entry moves the Event; Cue numbers step with Ctrl+Down / Ctrl+Up and
    // Ctrl+clicks.
    // (kept between its neighbours: the list stays in order).
    type(2, Column::Time, "1:02:03:04");
    EXPECT_EQ(times(), (std::vector<common::ShowTime>{0, 10'000, 3'723'133}));
    type(2, Column::Time, "5");
    EXPECT_EQ(times(), (std::vector<common::ShowTime>{0, 10'000, 10'033}));
    click(1, Column::CueNumber);
    QTest::keyClick(table->openEditor(), Qt::Key_Down, Qt::ControlModifier);
    EXPECT_EQ(list().event(1)->cue, 1);
    EXPECT_EQ(table->openEditor()->text(), "1");
    QTest::keyClick(table->openEditor(), Qt::Key_Up, Qt::ControlModifier);
    QTest::keyClick(table->openEditor(), Qt::Key_Up, Qt::ControlModifier);
    EXPECT_EQ(list().event(1)->cue, 0);
    QTest::keyClick(table->openEditor(), Qt::Key_Escape);
    click(1, Column::CueName, Qt::ControlModifier);
    click(1, Column::CueName, Qt::ControlModifier);
    click(1, Column::CueName, Qt::ControlModifier, Qt::RightButton);
    EXPECT_EQ(list().event(1)->cue, 1);
    // Tab walks Time -> Fade -> Cue -> Comment -> the next row's Time.
    click(1, Column::Time);
    for (const Column expected : {Column::Fade, Column::CueNumber, Column::Comment, Column::Time}) {
        QTest::keyClick(table->openEditor(), Qt::Key_Tab);
        ASSERT_TRUE(table->editorCell());
        EXPECT_EQ(table->editorCell()->column, expected);
    }
    EXPECT_EQ(table->editorCell()->row, 2);
}

TEST_F(EventTableTest, CopyAndPasteRowsKeepRelativeTimes) {
    insert({10'000, 12'500, 60'000});
    table->select({MASK_ROWS, 1, 2});
    table->runCommand(CMD_COPY);
    const QMimeData* data = QApplication::clipboard()->mimeData();
    ASSERT_TRUE(data->hasFormat(eventClipMimeType()));
    EXPECT_EQ(data->text().toStdString(),
              "00:00:10:00\t\t0.0\t0\t\t\r\n00:00:12:15\t\t0.0\t0\t\t\r\n");
    table->select({MASK_ROWS, 3, 3});
    table->runCommand(CMD_PASTE);
    EXPECT_EQ(times(), (std::vector<common::ShowTime>{0, 10'000, 12'500, 60'000, 62'500}));
    EXPECT_TRUE(table->selection().empty());
    EXPECT_TRUE(document.changed());

    // Pasting them again onto 10 s would put one on 12.5 s, which stays: refused.
    table->select({MASK_ROWS, 1, 1});
    table->runCommand(CMD_PASTE);
    EXPECT_EQ(prompt.askedTextIds(), (std::vector<int>{common::MSG_PASTE_OVERLAP}));
    EXPECT_EQ(times(), (std::vector<common::ShowTime>{0, 10'000, 12'500, 60'000, 62'500}));

    // Comments copied as cells go onto the selected rows, not their times.
    ASSERT_TRUE(session.updateEvents(
        0, 1, {show::makeEvent(0, 3, 0, 0, false, "a"), show::makeEvent(0, 4, 0, 0, false, "b")}));
    table->select({MASK_CUE | MASK_COMMENT, 1, 2});
    table->runCommand(CMD_COPY);
    table->select({MASK_COMMENT, 3, 3});
    table->runCommand(CMD_PASTE);
    EXPECT_EQ(list().event(3)->comment, "a");
    EXPECT_EQ(list().event(4)->comment, "b");
    EXPECT_EQ(list().event(4)->cue, 4);
    EXPECT_EQ(list().event(4)->time, 62'500);
    EXPECT_EQ(table->selection(), (Selection{MASK_CUE | MASK_COMMENT, 3, 4}));
}

TEST_F(EventTableTest, MalformedClipboardBlocksPasteNothing) {
    insert({10'000, 20'000});
    const std::vector<show::Event> before = list().events();
    const uint64_t revision = session.revision();
    EventClip clip{MASK_ROWS,
                   {{0, false, false, 0, 0, 1, "x"}, {1'000, false, false, 0, 0, 2, "y"}}};
    const std::vector<uint8_t> good = encodeEventClip(clip);
    std::vector<std::vector<uint8_t>> blocks;
    blocks.emplace_back(good.begin(), good.begin() + 30);  // truncated
    std::vector<uint8_t> tooMany = good;
    tooMany[4] = 0xFF;  // a count far beyond the block
    tooMany[5] = 0xFF;
    blocks.push_back(tooMany);
    std::vector<uint8_t> unterminated = good;
    unterminated[unterminated.size() - 2] = 'z';  // the last comment runs past the end
    blocks.push_back(unterminated);
    blocks.push_back({});
    for (const auto& block : blocks) {
        putOnClipboard(block);
        table->select({MASK_ROWS, 1, 1});
        table->runCommand(CMD_PASTE);
        EXPECT_EQ(list().events(), before) << block.size();
    }
    EXPECT_TRUE(prompt.askedTextIds().empty());
    EXPECT_EQ(session.revision(), revision);
}

TEST_F(EventTableTest, DeleteKeepsTheFirstEvent) {
    insert({10'000, 20'000, 30'000});
    table->select({MASK_ROWS, 0, 2});
    QTest::keyClick(table.get(), Qt::Key_Delete);
    EXPECT_EQ(times(), (std::vector<common::ShowTime>{0, 30'000}));
    // Deleting cells clears them and keeps the rows.
    ASSERT_TRUE(session.updateEvents(0, 1, {show::makeEvent(0, 4, 500, 500, false, "c")}));
    table->select({MASK_FADE | MASK_CUE, 1, 1});
    table->runCommand(CMD_DELETE);
    EXPECT_EQ(*list().event(1), show::makeEvent(30'000, 0, 0, 0, false, "c"));
}

TEST_F(EventTableTest, LoopsStopFlagsAndSplitFade) {
    insert({10'000, 12'000, 14'000, 30'000});
    table->select({MASK_ROWS, 1, 3});
    EXPECT_FALSE(table->commandChecked(CMD_LOOP));
    table->runCommand(CMD_LOOP);
    EXPECT_EQ(list().event(1)->role, show::EventRole::LoopStart);
    EXPECT_EQ(list().event(3)->role, show::EventRole::LoopEnd);
    EXPECT_TRUE(table->commandChecked(CMD_LOOP));
    // The loop is drawn (a picture for review) without a fault.
    const QImage picture = table->grab().toImage();
    EXPECT_FALSE(picture.isNull());
#ifdef J4_EVENT_TABLE_PICTURE
    picture.save(J4_EVENT_TABLE_PICTURE);
#endif
    table->runCommand(CMD_LOOP);
    EXPECT_EQ(list().event(3)->role, show::EventRole::Ordinary);
    EXPECT_EQ(times(), (std::vector<common::ShowTime>{0, 10'000, 12'000, 14'000, 30'000}));

    table->select({MASK_ROWS, 2, 3});
    table->runCommand(CMD_STOP_FLAG);
    EXPECT_TRUE(list().event(2)->stop && list().event(3)->stop);
    EXPECT_TRUE(table->commandChecked(CMD_STOP_FLAG));
    table->runCommand(CMD_SPLIT_FADE);
    EXPECT_TRUE(table->commandChecked(CMD_SPLIT_FADE));
    table->runCommand(CMD_SPLIT_FADE);
    EXPECT_FALSE(list().event(2)->splitFade);

    // Insert Event after its dialog: a taken time is refused.
    EXPECT_TRUE(table->insertEventAt({40, 0}));
    EXPECT_FALSE(table->insertEventAt({40, 0}));
    EXPECT_EQ(list().eventCount(), 6);
}

// Recording with keys on the hand-stepped clock: each key press adds an Event at the
// clock time, with the assigned Cue or, unassigned, the typed character as comment.
TEST_F(EventTableTest, RecordKeysWhileRecording) {
    RecordKeys keys;
    keys.cues['Q'] = 5;
    table->setRecordKeys(keys);
    insert({60'000});
    // Not recording: keys record nothing.
    QTest::keyClick(table.get(), Qt::Key_Q);
    EXPECT_EQ(list().eventCount(), 2);

    ASSERT_TRUE(engine.eventLists().record(10'000));
    ASSERT_TRUE(engine.tick());
    table->poll();
    EXPECT_FALSE(table->editable());
    table->select({MASK_ROWS, 1, 1});  // edits are refused while recording
    table->runCommand(CMD_DELETE);
    EXPECT_EQ(list().eventCount(), 2);

    std::vector<common::ShowTime> pressedAt;
    struct Press {
        char key;
        Qt::KeyboardModifiers modifiers;
        common::CueNumber cue;
        const char* comment;
    };
    for (const Press p : {Press{'q', {}, 5, ""}, Press{'a', {}, 0, "a"},
                          Press{'A', Qt::ShiftModifier, 0, "A"}, Press{' ', {}, 0, " "}}) {
        clock.advanceFrames(15);
        ASSERT_TRUE(engine.tick());
        pressedAt.push_back(reading().time);
        QTest::keyClick(table.get(), p.key, p.modifiers);
        const int32_t row = list().eventCount() - 2;  // the Event at 60 s stays last
        EXPECT_EQ(list().event(row)->time, pressedAt.back());
        EXPECT_EQ(list().event(row)->cue, p.cue);
        EXPECT_EQ(list().event(row)->comment, p.comment);
    }
    EXPECT_EQ(list().eventCount(), 6);
    // The same frame twice records once.
    QTest::keyClick(table.get(), 'b');
    EXPECT_EQ(list().eventCount(), 6);

    ASSERT_TRUE(engine.eventLists().stop());
    table->poll();
    EXPECT_TRUE(table->editable());
    // Stopped in Internal mode, Space plays.
    QTest::keyClick(table.get(), Qt::Key_Space);
    EXPECT_EQ(reading().state, common::ClockState::Playing);
}

// The dialogs answer without touching the show: Insert Event refuses an empty or taken
// time with 538 and stays open; Record Key Assignments and Timecode Settings read back
// what was typed.
TEST_F(EventTableTest, Dialogs) {
    InsertEventDialog insert([](TimeValue t) { return t == TimeValue{10, 5}; }, prompt);
    EXPECT_EQ(insert.timeField()->text(), "00:00:00:00");
    for (const char* refused : {"", "10:05"}) {
        insert.timeField()->setText(refused);
        insert.accept();
        EXPECT_NE(insert.result(), QDialog::Accepted) << refused;
    }
    EXPECT_EQ(prompt.askedTextIds(),
              (std::vector<int>{common::MSG_EVENT_TIME_IN_USE, common::MSG_EVENT_TIME_IN_USE}));
    insert.timeField()->setText("10:06");
    insert.accept();
    EXPECT_EQ(insert.result(), QDialog::Accepted);
    EXPECT_EQ(insert.chosen(), (TimeValue{10, 6}));

    RecordKeys keys;
    keys.cues['A'] = 12;
    RecordKeysDialog assign(keys);
    EXPECT_EQ(assign.fields()[24]->text(), "12");  // the field under "A"
    assign.fields()[24]->clear();
    assign.fields()[12]->setText("5");  // the field under "Q"
    assign.useCharBox()->setChecked(false);
    EXPECT_EQ(assign.keys(), (RecordKeys{{{'Q', 5}}, false}));

    TimecodeSettingsDialog timecode({true, -2'000});
    EXPECT_EQ(timecode.settings(), (TimecodeSettings{true, -2'000}));
    timecode.findChild<QLineEdit*>("1146")->setText("1:00:00:00");
    EXPECT_EQ(timecode.settings(), (TimecodeSettings{true, -3'600'000}));
}

// The poll follows the current marker while the show plays.
TEST_F(EventTableTest, PollFollowsTheCurrentMarker) {
    std::vector<common::ShowTime> many;
    for (int i = 1; i <= 200; ++i)
        ASSERT_GE(session.insertEvent(0, show::makeEvent(i * 100, 0)), 0);
    table->redraw();
    table->poll();
    EXPECT_EQ(table->topRow(), 0);
    ASSERT_TRUE(engine.eventLists().play(15'000));
    ASSERT_TRUE(engine.tick());
    ASSERT_TRUE(engine.tick());
    table->poll();
    EXPECT_EQ(table->topRow(), 150);
}

}  // namespace
}  // namespace j4::ui::event_table
