// The Cue Editor over a running console on the demo show, on the offscreen platform:
// the value widgets writing into the Cue (a 16-bit fader, several Devices at once, a
// select value not in its list), an effect chosen in the widgets moving the head on the
// output frame, Next/Previous keeping the selection, Add/Remove, the preview giving the
// X layer back (on close, on a switch of list), message 543 while the show plays,
// closing when the Cue is deleted or the show replaced, and the pictures.

#include "ui/cue_editor/cue_editor_window.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <functional>

#include "common/layers.h"
#include "show/device.h"
#include "testing/eventually.h"
#include "testing/private_folders.h"
#include "ui/cue_editor/add_remove_devices_dialog.h"
#include "ui/cue_editor/cue_editor_commands.h"
#include "ui/cue_editor/goto_cue_dialog.h"
#include "ui/cue_widgets/fader_item.h"
#include "ui/cue_widgets/position_item.h"
#include "ui/cue_widgets/select_item.h"
#include "ui/framework/tests/test_application.h"
#include "ui/framework/tests/window_console.h"
#include "ui/framework/window_messages.h"

namespace j4::ui::cue_editor {
namespace {

using cue_widgets::FaderItem;
using cue_widgets::PositionItem;
using cue_widgets::SelectItem;

struct Shared final : SharedCommands {
    void runShared(int) override {}
    bool sharedEnabled(int) const override { return true; }
    bool sharedChecked(int) const override { return false; }
};

// The demo show's Cues the tests use.
constexpr common::CueNumber HOUSE_WARM = 1;    // six dimmers at 153
constexpr common::CueNumber SPOTS_CENTRE = 5;  // two 16-bit spots, no effect
constexpr common::CueNumber SPOTS_CIRCLE = 6;  // the spots on the circle effect
constexpr common::CueNumber BLACKOUT = 8;      // no Devices
constexpr common::CueNumber FULL_STAGE = 7;

class CueEditorWindowTest : public ::testing::Test {
  protected:
    static void SetUpTestSuite() { application = new ui::testing::TestApplication; }
    static void TearDownTestSuite() {
        delete application;
        application = nullptr;
    }
    void SetUp() override {
        std::string error;
        ASSERT_TRUE(console.startOn(J4_DEMO_SHOW, &error)) << error;
        app = console.app.get();
    }
    void TearDown() override { delete window.data(); }

    void open(common::CueNumber cue) {
        window = new CueEditorWindow(*app, registry, shared, console.prompt, cue);
        window->show();
        QApplication::setActiveWindow(window);
        ASSERT_TRUE(QTest::qWaitForWindowActive(window));
    }
    void closeWindow() {
        window->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    uint8_t stored(common::CueNumber cue, int32_t channel) {
        return app->session().read(
            [&](const console::ShowObjects& o) { return o.cues.find(cue)->values()[channel]; });
    }
    std::vector<const show::Device*> devicesOf(common::CueNumber cue) {
        return app->session().read([&](const console::ShowObjects& o) {
            const auto& d = o.cues.find(cue)->devices();
            return std::vector<const show::Device*>(d.begin(), d.end());
        });
    }
    int32_t baseOf(const show::Device* d) {
        return app->session().read([&](const console::ShowObjects&) { return d->baseAddress(); });
    }
    template <class Item>
    Item* item(const std::function<bool(Item&)>& which = nullptr) {
        for (int i = 0; i < window->controls().itemCount(); ++i)
            if (auto* it = dynamic_cast<Item*>(window->controls().item(i));
                it && (!which || which(*it)))
                return it;
        return nullptr;
    }
    common::CueNumber cueOn(int layer) {
        return app->engine().mixer().layerCueNumber(layer).value_or(-1);
    }
    common::Level levelOf(int layer) {
        return app->engine().mixer().layerLevel(layer).value_or(-1);
    }
    // One frame of the console's clock, waited for.
    void frame() {
        const int64_t before = app->ticks();
        app->binding().softwareClock().tick();
        ASSERT_TRUE(j4::testing::eventually([&] { return app->ticks() > before; }));
    }
    void savePicture(const char* name) {
        const QImage picture = window->grab().toImage();
        EXPECT_TRUE(picture.save(QStringLiteral(J4_CUE_EDITOR_PICTURES "/") + name));
    }

    static ui::testing::TestApplication* application;
    ui::testing::WindowConsole console;
    console::ConsoleApp* app = nullptr;
    WindowRegistry registry;
    Shared shared;
    QPointer<CueEditorWindow> window;
};
ui::testing::TestApplication* CueEditorWindowTest::application = nullptr;

// A 16-bit fader writes its high and low channels: 1000 is 3 and 232.
TEST_F(CueEditorWindowTest, SixteenBitFaderWritesHighAndLow) {
    open(SPOTS_CENTRE);
    const int32_t base = baseOf(window->selectedDevices().at(0));
    FaderItem* dimmer = item<FaderItem>([](FaderItem& f) { return f.name() == "Dimmer"; });
    ASSERT_NE(dimmer, nullptr);
    struct Case {
        int64_t value;
        uint8_t high, low;
    };
    for (const Case& c : {Case{1000, 3, 232}, Case{65535, 255, 255}, Case{0, 0, 0}}) {
        dimmer->value().setAll(c.value);
        EXPECT_EQ(stored(SPOTS_CENTRE, base + 10), c.high) << c.value;
        EXPECT_EQ(stored(SPOTS_CENTRE, base + 11), c.low) << c.value;
    }
    // A drag on the track goes through the same rules.
    const QPoint top = dimmer->pointFor(65535);
    QTest::mouseClick(window->controls().viewport(), Qt::LeftButton, {},
                      window->controls().viewportPoint(top));
    EXPECT_EQ(stored(SPOTS_CENTRE, base + 10), 255);
    EXPECT_TRUE(app->document().changed());
}

// Two Devices with different values show "--%"; Page Up puts both on the maximum.
TEST_F(CueEditorWindowTest, SeveralDevicesShowDashesAndPageUpSetsAll) {
    const auto dimmers = devicesOf(HOUSE_WARM);
    ASSERT_GE(dimmers.size(), 2u);
    ASSERT_TRUE(app->session().setCueValues(HOUSE_WARM, {{baseOf(dimmers[1]), 10}}));
    open(HOUSE_WARM);
    window->selectDevices({dimmers[0], dimmers[1]});
    FaderItem* fader = item<FaderItem>();
    ASSERT_NE(fader, nullptr);
    EXPECT_EQ(fader->value().readout(), "--%");
    window->controls().focusFirst();
    QTest::keyClick(&window->controls(), Qt::Key_PageUp);
    EXPECT_EQ(stored(HOUSE_WARM, baseOf(dimmers[0])), 255);
    EXPECT_EQ(stored(HOUSE_WARM, baseOf(dimmers[1])), 255);
    EXPECT_EQ(fader->value().readout(), "100%");
    // Tab past the last item gives the focus back to the tree.
    QTest::keyClick(&window->controls(), Qt::Key_Tab);
    EXPECT_EQ(window->controls().focusIndex(), -1);
    EXPECT_TRUE(window->tree().hasFocus());
}

// A select value that is not in the list is put on the first item as the editor opens,
// and the show is changed.
TEST_F(CueEditorWindowTest, SelectValueNotInTheListBecomesTheFirstItem) {
    const auto spots = devicesOf(SPOTS_CENTRE);
    const int32_t colour = baseOf(spots[0]) + 5;
    ASSERT_TRUE(app->session().setCueValues(SPOTS_CENTRE, {{colour, 13}}));  // no such colour
    ASSERT_TRUE(app->session().saveShow(j4::testing::usePrivateFolders() + "/saved.j4").ok());
    ASSERT_FALSE(app->document().changed());
    open(SPOTS_CENTRE);
    SelectItem* select = item<SelectItem>([](SelectItem& s) { return s.name() == "Colour"; });
    ASSERT_NE(select, nullptr);
    EXPECT_EQ(stored(SPOTS_CENTRE, colour), 0);
    EXPECT_EQ(select->value().text(), "White");
    EXPECT_TRUE(app->document().changed());
    select->choose(3);
    EXPECT_EQ(stored(SPOTS_CENTRE, colour), 42);
}

// An effect chosen in the widgets plays: the head moves on the output frame from one
// frame to the next, around where the Cue puts it.
TEST_F(CueEditorWindowTest, EffectChosenInTheWidgetsMovesTheHead) {
    open(SPOTS_CENTRE);
    const int32_t pan = baseOf(window->selectedDevices().at(0));
    PositionItem* position = item<PositionItem>();
    ASSERT_NE(position, nullptr);
    ASSERT_NE(position->effect(), nullptr);
    const auto& items = position->effect()->items();
    const auto circle = std::find(items.begin(), items.end(), "Circle");
    ASSERT_NE(circle, items.end());

    auto panTilt = [&] {
        const common::DmxFrame out = app->engine().mixer().outputFrame();
        return std::array<int, 2>{out[pan] * 256 + out[pan + 1], out[pan + 2] * 256 + out[pan + 3]};
    };
    frame();
    const auto still = panTilt();
    EXPECT_EQ(still, (std::array<int, 2>{128 * 256, 96 * 256}));
    position->chooseEffect(static_cast<int>(circle - items.begin()));
    position->effect()->setParameter(cue_widgets::EffectParameter::Gain, 1024);
    std::vector<std::array<int, 2>> seen;
    for (int i = 0; i < 5; ++i) {
        frame();
        seen.push_back(panTilt());
    }
    for (size_t i = 1; i < seen.size(); ++i) EXPECT_NE(seen[i], seen[i - 1]) << i;
    EXPECT_NE(seen.back(), still);

    position->chooseEffect(cue_widgets::EffectValue::NO_EFFECT_ITEM);
    frame();
    EXPECT_EQ(panTilt(), still);
}

// Next and Previous keep the selected Devices that the new Cue holds; Next is grayed on
// the last Cue.
TEST_F(CueEditorWindowTest, NextAndPreviousKeepTheSelection) {
    open(SPOTS_CENTRE);
    const auto spots = devicesOf(SPOTS_CENTRE);
    window->selectDevices({spots[1]});
    window->tree().setFocus();
    QTest::keyClick(window, Qt::Key_Right, Qt::ControlModifier);  // Next
    EXPECT_EQ(window->cue(), SPOTS_CIRCLE);
    EXPECT_EQ(window->selectedDevices(), (std::vector<const show::Device*>{spots[1]}));
    EXPECT_TRUE(window->windowTitle().endsWith(QStringLiteral(" - Cue #6 [Spots circle]")));
    window->previousCue();
    EXPECT_EQ(window->cue(), SPOTS_CENTRE);
    EXPECT_EQ(window->selectedDevices(), (std::vector<const show::Device*>{spots[1]}));
    // A Cue without the spots: the first Device of the first group.
    window->previousCue();
    EXPECT_EQ(window->cue(), 4);
    EXPECT_EQ(window->selectedDevices().size(), 1u);
    EXPECT_NE(window->selectedDevices()[0], spots[1]);

    const auto numbers =
        app->session().read([](const console::ShowObjects& o) { return o.cues.numbers(); });
    ASSERT_TRUE(window->showCue(numbers.back()));
    EXPECT_FALSE(window->action(CMD_NEXT_CUE)->isEnabled());
    QTest::keyClick(window, Qt::Key_Right, Qt::ControlModifier);
    EXPECT_EQ(window->cue(), numbers.back());
    ASSERT_TRUE(window->showCue(numbers.front()));
    EXPECT_FALSE(window->action(CMD_PREVIOUS_CUE)->isEnabled());
    EXPECT_FALSE(window->showCue(999));
}

// Goto refuses a number without a Cue (message 531, the dialog stays), then goes to the
// Cue typed; while its dialog is up the editor refuses to be moved from outside.
TEST_F(CueEditorWindowTest, GotoRefusesUnknownCues) {
    open(HOUSE_WARM);
    bool refusedOutside = false;
    QTimer answer;
    answer.setInterval(0);
    QObject::connect(&answer, &QTimer::timeout, [&] {
        auto* dialog = dynamic_cast<GotoCueDialog*>(QApplication::activeModalWidget());
        if (!dialog) return;
        answer.stop();
        refusedOutside = !window->showCue(SPOTS_CENTRE);
        console.prompt.queueAnswer(common::PromptAnswer::Ok);
        console.prompt.queueAnswer(common::PromptAnswer::Ok);
        for (const char* typed : {"999", "0", "6"}) {
            dialog->numberField()->setText(QString::fromLatin1(typed));
            dialog->accept();
        }
    });
    answer.start();
    window->gotoCue();
    EXPECT_TRUE(refusedOutside);
    EXPECT_EQ(window->cue(), SPOTS_CIRCLE);
    const auto asked = console.prompt.askedTextIds();
    EXPECT_EQ(std::count(asked.begin(), asked.end(), common::MSG_CUE_NOT_FOUND), 2);
}

// A Cue without Devices opens Add/Remove at once; OK adds the chosen Devices to the Cue.
TEST_F(CueEditorWindowTest, AddRemoveOpensForAnEmptyCueAndAddsDevices) {
    bool opened = false;
    // Answers the dialog as soon as it is up (the editor opens it from its event loop).
    QTimer answer;
    answer.setInterval(0);
    QObject::connect(&answer, &QTimer::timeout, [&] {
        AddRemoveDevicesDialog* dialog = window ? window->addRemoveDialog() : nullptr;
        if (!dialog) return;
        answer.stop();
        opened = true;
        EXPECT_EQ(dialog->cueTree().topLevelItemCount(), 0);
        EXPECT_FALSE(dialog->addButton()->isEnabled());
        MultiSelectTree& all = dialog->allTree();
        ASSERT_GE(all.topLevelItemCount(), 3);
        all.selectOnly({all.topLevelItem(2)});  // the spots' group
        EXPECT_TRUE(dialog->addButton()->isEnabled());
        dialog->addSelected();
        EXPECT_EQ(dialog->cueTree().topLevelItemCount(), 1);
        EXPECT_EQ(dialog->inCue().size(), 2u);
        dialog->accept();
    });
    answer.start();
    open(BLACKOUT);
    for (int i = 0; i < 100 && !opened; ++i) QCoreApplication::processEvents();
    EXPECT_TRUE(opened);
    EXPECT_EQ(devicesOf(BLACKOUT).size(), 2u);
    EXPECT_EQ(window->selectedDevices().size(), 1u);  // the first added Device is shown
    EXPECT_NE(item<PositionItem>(), nullptr);
}

// The preview plays the edited Cue on the current list's X layer and gives the layers back
// as they were: after close, and when another list becomes current.
TEST_F(CueEditorWindowTest, PreviewGivesTheXLayerBack) {
    engine::Mixer& mixer = app->engine().mixer();
    ASSERT_TRUE(mixer.setLayerCue(common::xLayer(0), 3));
    ASSERT_TRUE(mixer.setLayerLevel(common::xLayer(0), 4000));
    ASSERT_TRUE(mixer.setLayerLevel(common::yLayer(0), 2000));
    ASSERT_TRUE(mixer.setLayerCue(common::xLayer(1), 9));
    ASSERT_TRUE(mixer.setLayerLevel(common::xLayer(1), 100));
    open(SPOTS_CENTRE);
    EXPECT_EQ(cueOn(common::xLayer(0)), SPOTS_CENTRE);
    EXPECT_EQ(levelOf(common::xLayer(0)), common::FULL_LEVEL);
    EXPECT_EQ(levelOf(common::yLayer(0)), 0);
    window->nextCue();
    EXPECT_EQ(cueOn(common::xLayer(0)), SPOTS_CIRCLE);

    ASSERT_TRUE(app->engine().eventLists().setCurrentList(1));
    window->poll();
    EXPECT_EQ(cueOn(common::xLayer(0)), 3);
    EXPECT_EQ(levelOf(common::xLayer(0)), 4000);
    EXPECT_EQ(levelOf(common::yLayer(0)), 2000);
    EXPECT_EQ(cueOn(common::xLayer(1)), SPOTS_CIRCLE);

    closeWindow();
    EXPECT_TRUE(window.isNull());
    EXPECT_EQ(cueOn(common::xLayer(1)), 9);
    EXPECT_EQ(levelOf(common::xLayer(1)), 100);
    EXPECT_EQ(cueOn(common::xLayer(0)), 3);
}

// While the show plays the editor opens with message 543 and leaves the layers alone.
TEST_F(CueEditorWindowTest, PlayingShowsMessage543) {
    ASSERT_TRUE(app->engine().eventLists().play());
    const common::CueNumber x = cueOn(common::xLayer(0));
    console.prompt.queueAnswer(common::PromptAnswer::Ok);
    open(SPOTS_CENTRE);
    const auto asked = console.prompt.askedTextIds();
    ASSERT_FALSE(asked.empty());
    EXPECT_EQ(asked.back(), common::MSG_SHOW_RUNNING_NO_PREVIEW);
    EXPECT_EQ(cueOn(common::xLayer(0)), x);
    const size_t questions = asked.size();
    window->nextCue();  // later moves stay quiet
    EXPECT_EQ(console.prompt.askedTextIds().size(), questions);
    EXPECT_NE(cueOn(common::xLayer(0)), SPOTS_CIRCLE);
}

// Deleting the edited Cue closes the editor, another Cue's deletion does not; so does
// replacing the show.
TEST_F(CueEditorWindowTest, ClosesOnCueDeleteAndShowReplace) {
    open(FULL_STAGE);
    ASSERT_TRUE(app->session().deleteCues(12, 12));
    registry.broadcast(UM_CUE_DELETED, 12, 12);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_FALSE(window.isNull());
    ASSERT_TRUE(app->session().deleteCues(FULL_STAGE, FULL_STAGE));
    registry.broadcast(UM_CUE_DELETED, FULL_STAGE, FULL_STAGE);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(window.isNull());
    EXPECT_EQ(registry.count(), 0);
    EXPECT_NE(cueOn(common::xLayer(0)), FULL_STAGE);

    open(HOUSE_WARM);
    registry.broadcast(UM_SHOW_REPLACED);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(window.isNull());
}

// The pictures of the README: a moving-head Cue with its position and effect, and a
// dimmer Cue.
TEST_F(CueEditorWindowTest, Pictures) {
    open(SPOTS_CIRCLE);
    window->resize(1000, 420);
    QCoreApplication::processEvents();
    savePicture("cue_editor_moving_head.png");
    closeWindow();
    open(HOUSE_WARM);
    window->resize(700, 360);
    window->selectDevices({devicesOf(HOUSE_WARM)[0]});
    QCoreApplication::processEvents();
    savePicture("cue_editor_dimmer.png");
}

}  // namespace
}  // namespace j4::ui::cue_editor
