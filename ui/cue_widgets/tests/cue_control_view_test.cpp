// The control area and its items on the offscreen platform over a plain Cue: clicks on
// a fader's track and arrows (with the arrow's repeat stepped by hand), a mode tab, the
// pan/tilt field and the effect section; an empty select list and a fader whose minimum
// lies above its maximum; Devices of mixed Templates; Tab through the items and out.

#include "ui/cue_widgets/cue_control_view.h"

#include <gtest/gtest.h>

#include <QMenu>
#include <QTest>

#include "ui/artwork/artwork.h"
#include "ui/cue_widgets/fader_item.h"
#include "ui/cue_widgets/mode_item.h"
#include "ui/cue_widgets/position_item.h"
#include "ui/cue_widgets/select_item.h"
#include "ui/cue_widgets/tests/fake_cue.h"
#include "ui/framework/tests/test_application.h"

namespace j4::ui::cue_widgets {
namespace {

// Drives a CueControlView over a FakeCue on the offscreen test application: each test builds
// ControlPlans, shows them through show(), then sends clicks, presses and keys to the viewport and
// reads back the channel values the FakeCue recorded. Points are given in area coordinates and
// turned into viewport points by the view, so the tests do not depend on where the area sits
// inside the viewport. Repeats that a timer would drive are run by calling tick() directly, so no
// test waits on real time. The view's callback only counts its calls in `left`, which the Tab test
// expects to rise once when focus leaves the last item.
const auto* const environment = ui::testing::addApplicationEnvironment();

// A Fader control 44 pixels wide and 240 tall whose left edge is at `left`; the setup is passed in
// unchanged, in the order these tests use: minimum, maximum, two-channel flag, channel offset,
// high channel offset.
ControlPlan fader(int left, FaderSetup setup) {
    ControlPlan c;
    c.kind = show::ControlKind::Fader;
    c.name = "Fader";
    c.fader = setup;
    c.rect = {left, 0, left + 44, 240};
    return c;
}

class ControlViewTest : public ::testing::Test {
  protected:
    void show(std::vector<ControlPlan> controls, std::vector<BoundDevice> devices = {}) {
        AreaPlan plan;
        plan.controls = std::move(controls);
        // Without Devices given, one Device is bound at base 100 with control 0, so every channel
        // the tests read is 100 plus the control's offset.
        plan.devices = devices.empty() ? std::vector<BoundDevice>{{testing::deviceAt(1), 100, 0}}
                                       : std::move(devices);
        view.showPlan(plan);
    }
    void click(QPoint area) {
        QTest::mouseClick(view.viewport(), Qt::LeftButton, {}, view.viewportPoint(area));
    }
    QImage paint() {
        QImage image(view.viewport()->size(), QImage::Format_ARGB32_Premultiplied);
        view.viewport()->render(&image);
        return image;
    }
    // A select's list counts as open when any QMenu child of the view is visible; the test does
    // not look at which menu it is.
    bool menuOpen() const {
        for (QMenu* m : view.findChildren<QMenu*>())
            if (m->isVisible()) return true;
        return false;
    }

    artwork::Artwork art;
    testing::FakeCue cue;
    int left = 0;
    // Declared after cue and art because the view keeps references to both and members are built
    // in declaration order.
    CueControlView view{cue, art, [this] { ++left; }};
};

TEST_F(ControlViewTest, FaderTrackAndArrows) {
    view.resize(400, 300);
    show({fader(0, {0, 255, false, 0, 0})});
    auto* f = dynamic_cast<FaderItem*>(view.item(0));
    ASSERT_NE(f, nullptr);
    // A click on the track at the point for 255 writes 255 and also gives the fader the focus.
    click(f->pointFor(255));
    EXPECT_EQ(cue.values[100], 255);
    EXPECT_EQ(view.focusIndex(), 0);
    const QRect r = f->rect();
    // The down arrow's top is given relative to the item, so it is added to rect().top(); three
    // pixels lower lands inside the arrow.
    const QPoint down(r.center().x(), r.top() + f->geometry().downArrowTop() + 3);
    // The press itself steps once (255 to 254) and starts the repeat; tick() then steps again, and
    // the release stops it, which shows as a period of 0.
    QTest::mousePress(view.viewport(), Qt::LeftButton, {}, view.viewportPoint(down));
    EXPECT_EQ(cue.values[100], 254);
    EXPECT_EQ(f->tickPeriodMs(), FaderItem::ARROW_REPEAT_MS);
    f->tick();  // the repeat, stepped by hand
    EXPECT_EQ(cue.values[100], 253);
    QTest::mouseRelease(view.viewport(), Qt::LeftButton, {}, view.viewportPoint(down));
    EXPECT_EQ(f->tickPeriodMs(), 0);
}

// Bad control data never leads an item outside its range, an empty list never opens.
TEST_F(ControlViewTest, BadControlsStayHarmless) {
    view.resize(400, 300);
    ControlPlan empty;
    empty.kind = show::ControlKind::Select;
    empty.name = "Nothing";
    empty.rect = {100, 0, 190, 40};
    cue.values[100] = 150;
    // The fader's minimum 200 lies above its maximum 10, and the channel starts at 150, so binding
    // must move it to 10.
    show({fader(0, {200, 10, false, 0, 0}), empty});
    auto* f = dynamic_cast<FaderItem*>(view.item(0));
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(cue.values[100], 10);  // bound: outside 10..10
    // Each y is clamped into 0..239, so every click lands inside the track's rectangle; whatever
    // the point, a range pinned to one value leaves 10.
    for (const int y : {-50, 0, 60, 120, 239, 400}) {
        click(QPoint(f->rect().center().x(), f->rect().top() + std::clamp(y, 0, 239)));
        EXPECT_EQ(cue.values[100], 10);
    }
    auto* s = dynamic_cast<SelectItem*>(view.item(1));
    ASSERT_NE(s, nullptr);
    // (140, 24) lies inside the empty select's rectangle {100, 0, 190, 40}.
    click(QPoint(140, 24));
    EXPECT_FALSE(menuOpen());
    s->choose(0);
    EXPECT_EQ(s->value().text(), "");
    // Painting with an empty select and an inverted fader still has to produce an image.
    EXPECT_FALSE(paint().isNull());
}

TEST_F(ControlViewTest, ModeTabsPanTiltAndEffects) {
    view.resize(600, 400);
    ControlPlan mode;
    mode.kind = show::ControlKind::Mode;
    mode.modeOffset = 2;
    // Each tab is its written value, the low and high ends of its range and its name; modeOffset 2
    // makes channel 102 the mode channel.
    mode.tabs = {{10, 0, 127, "Colour"}, {200, 128, 255, "Gobo"}};
    mode.pages = {{fader(0, {0, 255, false, 3, 0})}, {fader(0, {0, 255, false, 4, 0})}};
    mode.rect = {0, 0, 44, 240};
    ControlPlan pad;
    pad.kind = show::ControlKind::Position;
    pad.position = {false, 0, 0, 1, 0};
    pad.rect = {100, 0, 192, 240};
    show({mode, pad});
    auto* m = dynamic_cast<ModeItem*>(view.item(0));
    auto* p = dynamic_cast<PositionItem*>(view.item(1));
    ASSERT_TRUE(m && p);
    // Clicking the second tab writes its value 200 to channel 102 and switches the shown page to
    // 1.
    click(m->rect().topLeft() + QPoint(4, ModeItem::TAB_HEIGHT + 4));  // the second tab
    EXPECT_EQ(cue.values[102], 200);
    EXPECT_EQ(m->shownPage(), 1);

    const QRect field = p->field();
    // A press at the field's bottom right pulls the marker at once, so pan and tilt rise before
    // any tick; the one tick then pulls pan further.
    QTest::mousePress(view.viewport(), Qt::LeftButton, {}, view.viewportPoint(field.bottomRight()));
    const PanTilt first = p->value().valueOf(p->value().devices()[0]);
    EXPECT_GT(first.pan, 0);
    EXPECT_GT(first.tilt, 0);
    EXPECT_EQ(p->tickPeriodMs(), PositionValue::PULL_PERIOD_MS);
    p->tick();
    const PanTilt second = p->value().valueOf(p->value().devices()[0]);
    EXPECT_GT(second.pan, first.pan);
    QTest::mouseRelease(view.viewport(), Qt::LeftButton, {},
                        view.viewportPoint(field.bottomRight()));

    // Item 1 is the first effect after the no-effect item, so one entry appears for the single
    // bound Device.
    p->chooseEffect(1);
    ASSERT_EQ(cue.effects.size(), 1u);
    // Two pixels inside the right end of the first slider sets Speed close to its top, checked as
    // at least 90.
    click(QPoint(p->slider(0).right() - 2, p->slider(0).center().y()));  // Speed near the top
    EXPECT_GE(cue.effects.begin()->second.settings.speed, 90);
    click(p->reverseSwitch().topLeft() + QPoint(5, 5));
    EXPECT_EQ(cue.effects.begin()->second.settings.reverse, 1);
}

// A sub-control the Template lays out inside its mode control keeps that place; one
// without a place inside it (older Templates) goes below the tabs.
TEST_F(ControlViewTest, ModeSubControlsKeepTheirLayoutPlace) {
    // The mode control spans x 200..500; the first page's fader at {220, 60, 264, 290} lies inside
    // it and keeps that place, while the second page's fader at x 0 lies outside and is put at
    // pagesTop().
    view.resize(700, 400);
    ControlPlan mode;
    mode.kind = show::ControlKind::Mode;
    mode.modeOffset = 2;
    mode.tabs = {{10, 0, 127, "Colour"}, {200, 128, 255, "Gobo"}};
    mode.rect = {200, 0, 500, 300};
    ControlPlan inside = fader(220, {0, 255, false, 3, 0});
    inside.rect = {220, 60, 264, 290};
    mode.pages = {{inside}, {fader(0, {0, 255, false, 4, 0})}};
    ControlPlan alone = fader(100, {0, 255, false, 5, 0});
    show({alone, mode});
    auto* m = dynamic_cast<ModeItem*>(view.item(1));
    ASSERT_TRUE(m);
    // The lone fader was planned at x 100, so subtracting 100 from its item's top-left gives the
    // point where the plan's origin lands in the view.
    const QPoint origin = view.item(0)->rect().topLeft() - QPoint(100, 0);
    ASSERT_TRUE(m->page(0) && m->page(1));
    EXPECT_EQ(m->page(0)->front()->rect().topLeft(), origin + QPoint(220, 60));
    EXPECT_EQ(m->rect(), QRect(origin + QPoint(200, 0), QSize(300, 300)));  // not widened
    EXPECT_EQ(m->page(1)->front()->rect().top(), m->pagesTop());
}

TEST_F(ControlViewTest, MixedTemplatesAndTabbingOut) {
    AreaPlan mixed;
    mixed.mixedTemplates = true;
    // A plan of mixed Templates holds no items, yet painting must still work.
    view.showPlan(mixed);
    EXPECT_TRUE(view.mixedTemplates());
    EXPECT_EQ(view.itemCount(), 0);
    EXPECT_FALSE(paint().isNull());

    show({fader(0, {}), fader(50, {}), fader(100, {})});
    view.focusFirst();
    // From item 0, Tab goes to 1 and 2, and a third Tab leaves the area: the focus index becomes
    // -1 and the callback runs once.
    for (const int expected : {1, 2, -1}) {
        QTest::keyClick(&view, Qt::Key_Tab);
        EXPECT_EQ(view.focusIndex(), expected);
    }
    EXPECT_EQ(left, 1);
    view.focusLast();
    // From the last of three items, Backtab goes back to item 1.
    QTest::keyClick(&view, Qt::Key_Backtab);
    EXPECT_EQ(view.focusIndex(), 1);
}

}  // namespace
}  // namespace j4::ui::cue_widgets
