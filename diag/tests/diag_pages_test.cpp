// Every page of the diagnostic program against the built driver library running its
// simulated interface: the interface's own frames carry the output, its DMX input shows
// on the input page, and the timecode it generates or reads shows on the SMPTE page.

#include <gtest/gtest.h>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QTabWidget>
#include <QToolButton>

#include <memory>

#include "diag/diag_dialog.h"
#include "diag/diag_startup.h"
#include "diag/input_page.h"
#include "diag/output_page.h"
#include "diag/smpte_page.h"
#include "diag/spin_buttons.h"
#include "diag/tests/diag_environment.h"

namespace j4::diag {
namespace {

using testing::eventuallyWithEvents;
using testing::simulate;
using testing::transmitted;

class DiagPagesTest : public ::testing::Test {
  protected:
    void SetUp() override {
        common::ScriptedPrompt prompt;
        ASSERT_TRUE(startDiagnostic(driver, J4_DRIVER_LIBRARY_PATH, 0, prompt));
        dialog = std::make_unique<DiagDialog>(driver);
    }
    void TearDown() override {
        dialog.reset();
        driver.finish();
    }

    // One interface frame; the dialog sends its frame when the driver signals it.
    void frame() { ASSERT_EQ(simulate("step 1"), "ok"); }

    // The level going out on local universe `u`, channel `c`, once it is `level`.
    bool outputReaches(int u, int c, int level) {
        return eventuallyWithEvents([&] {
            const auto levels = transmitted(u);
            return static_cast<int>(levels.size()) >= c &&
                   levels[static_cast<size_t>(c - 1)] == level;
        });
    }

    std::string smpte() {
        dialog->smptePage()->tick();
        return dialog->smptePage()->timeText()->text().toStdString();
    }

    DiagDriver driver;
    std::unique_ptr<DiagDialog> dialog;
};

TEST_F(DiagPagesTest, ASliderMoveReachesTheInterfaceOnItsUniverseAndChannel) {
    OutputPage& page = *dialog->outputPage();
    page.universeBox()->setCurrentIndex(1);  // "DMX 2"
    page.channelEdit()->setText("100");
    emit page.channelEdit()->textEdited("100");
    page.slider()->setValue(200);
    page.tick();
    EXPECT_EQ(page.valueEdit()->text(), "200");
    frame();
    ASSERT_TRUE(outputReaches(2, 100, 200));
    // Nothing else moved: not the neighbours, not the same channel of universe 1.
    EXPECT_EQ(transmitted(2)[98], 0);
    EXPECT_EQ(transmitted(2)[100], 0);
    EXPECT_EQ(transmitted(1)[99], 0);

    // "All Full" fills universe 2 only; a typed 300 stores 255 and tops the slider.
    page.allFullButton()->click();
    frame();
    ASSERT_TRUE(outputReaches(2, 512, 255));
    EXPECT_EQ(transmitted(3)[0], 0);
    page.allOffButton()->click();
    page.valueEdit()->setText("300");
    EXPECT_EQ(page.slider()->value(), 255);
    emit page.valueEdit()->editingFinished();
    EXPECT_EQ(page.valueEdit()->text(), "255");
    frame();
    // Channel 100 was already full from "All Full": wait for the frame that cleared
    // channel 1, which carries the typed value too.
    ASSERT_TRUE(outputReaches(2, 1, 0));
    EXPECT_EQ(transmitted(2)[99], 255);
}

TEST_F(DiagPagesTest, ChannelAndBaseFieldsClampWhateverIsTypedAndSpinsWrap) {
    OutputPage& out = *dialog->outputPage();
    struct Case {
        const char* typed;
        const char* shown;
    } cases[] = {{"0", "1"}, {"600", "512"}, {"-5", "1"}, {"abc", "1"}, {"99999999999", "512"}};
    for (const auto& c : cases) {
        out.channelEdit()->setText(c.typed);
        emit out.channelEdit()->textEdited(c.typed);
        emit out.channelEdit()->editingFinished();
        EXPECT_EQ(out.channelEdit()->text(), c.shown) << c.typed;
        InputPage& in = *dialog->inputPage();
        in.baseEdit()->setText(c.typed);
        emit in.baseEdit()->editingFinished();
        EXPECT_EQ(in.baseEdit()->text(), c.shown) << c.typed;
        EXPECT_EQ(std::to_string(in.base()), c.shown) << c.typed;
    }
    out.channelEdit()->setText("1");
    emit out.channelEdit()->textEdited("1");
    out.channelSpin()->downButton()->click();
    EXPECT_EQ(out.channelEdit()->text(), "512");
    out.channelSpin()->upButton()->click();
    EXPECT_EQ(out.channelEdit()->text(), "1");
    InputPage& in = *dialog->inputPage();
    in.baseEdit()->setText("512");
    in.baseSpin()->upButton()->click();
    EXPECT_EQ(in.baseEdit()->text(), "1");
}

TEST_F(DiagPagesTest, InjectedDmxInputShowsOnTheInputPage) {
    InputPage& page = *dialog->inputPage();
    page.tick();  // the first read starts the driver's input thread
    ASSERT_EQ(simulate("input 1 10 20 30 40 50 60 70"), "ok");
    ASSERT_TRUE(eventuallyWithEvents([&] {
        page.tick();
        return page.levelsText()->text().startsWith(
            "s01 s02 s03 s04 s05 s06\n 10  20  30  40  50  60\n");
    })) << page.levelsText()->text().toStdString();
    EXPECT_TRUE(page.levelsText()->text().contains("s07 s08 s09 s10 s11 s12\n 70   0"));

    // A new base: the interface reports from there on.
    page.baseEdit()->setText("5");
    ASSERT_TRUE(eventuallyWithEvents([&] {
        page.tick();
        return page.levelsText()->text().contains("\n 50  60  70   0   0   0\n");
    })) << page.levelsText()->text().toStdString();
}

TEST_F(DiagPagesTest, TimecodeWrittenAtEachRateIsReadBackFromTheInterface) {
    SmptePage& page = *dialog->smptePage();
    // Opening the input page started the reader: 'R' and no timecode yet.
    EXPECT_EQ(smpte(), "R ??:??:??:??");
    struct Case {
        int button;
        const char* shown;  // the rate the interface's timecode came back with
    } cases[] = {
        {0, "W30  00:00:01:"}, {1, "W29  00:00:01:"}, {2, "W25  00:00:01:"}, {3, "W24  00:00:01:"}};
    for (const auto& c : cases) {
        page.rateButton(c.button)->setChecked(true);
        page.write();
        EXPECT_EQ(smpte(), "W ??:??:??:??") << c.shown;
        // A little over a second of the interface's own frames at that rate.
        ASSERT_EQ(simulate("step 40"), "ok");
        EXPECT_TRUE(eventuallyWithEvents([&] { return smpte().rfind(c.shown, 0) == 0; }))
            << c.shown << " shown: " << smpte();
    }
}

TEST_F(DiagPagesTest, ReadShowsTheIncomingTimecodeRecountedAtThirtyFrames) {
    SmptePage& page = *dialog->smptePage();
    ASSERT_EQ(simulate("timecode 25 01:02:03:15"), "ok");
    page.read();
    ASSERT_EQ(simulate("step 1"), "ok");
    EXPECT_TRUE(eventuallyWithEvents([&] { return smpte().rfind("R25  01:02:03:", 0) == 0; }))
        << smpte();
    // 15 frames at 25 are 600 ms: shown as frame 18 of 30 (or the next frame's 19).
    EXPECT_TRUE(smpte() == "R25  01:02:03:18" || smpte() == "R25  01:02:03:19") << smpte();
}

TEST_F(DiagPagesTest, AFailingDriverCallIsReportedUntilItSucceedsAgain) {
    EXPECT_TRUE(dialog->failureText()->isHidden());
    ASSERT_EQ(simulate("failwrites 1"), "ok");
    frame();
    ASSERT_TRUE(eventuallyWithEvents([&] { return !dialog->failureText()->isHidden(); }));
    EXPECT_EQ(dialog->failureText()->text().toStdString(), "DMXDllSetChannels failed (result -1).");
    ASSERT_EQ(simulate("failwrites 0"), "ok");
    frame();
    EXPECT_TRUE(eventuallyWithEvents([&] { return dialog->failureText()->isHidden(); }));
}

TEST_F(DiagPagesTest, ChangingTabsFocusesThePagesFirstControl) {
    dialog->show();
    dialog->activateWindow();
    const QWidget* first[] = {dialog->outputPage()->firstControl(),
                              dialog->inputPage()->firstControl(),
                              dialog->smptePage()->firstControl()};
    for (int tab : {1, 2, 0}) {
        dialog->tabs()->setCurrentIndex(tab);
        QCoreApplication::processEvents();
        EXPECT_EQ(QApplication::focusWidget(), first[tab]) << tab;
    }
}

}  // namespace
}  // namespace j4::diag
