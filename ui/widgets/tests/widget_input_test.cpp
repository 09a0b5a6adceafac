// The pointer reaches the models through the widgets: clicks, drags (also outside the
// widget while the button is held), hover and leave, the wheel and the cursor over the
// track; the parent hears what the models report; the widgets never take the keyboard
// focus and repaint when their model changes.

#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include <QCursor>

#include "common/level.h"
#include "ui/live/fader_track.h"
#include "ui/widgets/bump_mode_selector_widget.h"
#include "ui/widgets/fader_strip_widget.h"
#include "ui/widgets/submaster_strip_widget.h"
#include "ui/widgets/tests/widget_test_support.h"
#include "ui/widgets/xy_pad_widget.h"

namespace j4::ui::widgets {
namespace {

using namespace testing;
using live::Notification;

constexpr common::Level MAX = common::FULL_LEVEL;
constexpr int STEP = 82;  // the step of the console's 0..8192 scale
constexpr int GM = live::GRAND_MASTER_CONTROL;

// Equal minimum and maximum sizes pin each widget to the given size, so a layout can neither
// stretch nor squeeze it; mouse tracking is what lets hover looks change with no button held.
TEST(LiveControlWidgets, FixedSizeNoFocusMouseTracking) {
    Recorder r;
    const artwork::Artwork& art = artwork();
    FaderStripWidget master(GM, QStringLiteral("GM"), r, art);
    SubmasterStripWidget sub(3, r, art);
    XYPadWidget pad(r, art);
    BumpModeSelectorWidget selector(r, art);
    struct Case {
        QWidget* widget;
        QSize size;
    };
    // The sizes are written out as numbers rather than read from the widgets' constants, so a
    // change to any constant fails here.
    const Case cases[] = {
        {&master, {60, 240}}, {&sub, {50, 280}}, {&pad, {149, 280}}, {&selector, {90, 94}}};
    for (const Case& c : cases) {
        EXPECT_EQ(c.widget->size(), c.size);
        EXPECT_EQ(c.widget->minimumSize(), c.size);
        EXPECT_EQ(c.widget->maximumSize(), c.size);
        EXPECT_EQ(c.widget->focusPolicy(), Qt::NoFocus);
        EXPECT_TRUE(c.widget->hasMouseTracking());
    }
    EXPECT_EQ(master.model()->control(), GM);
    EXPECT_EQ(master.model()->label(), "GM");
    // Submaster index 3 becomes control FIRST_SUBMASTER_CONTROL + 3: the index is an offset into
    // the submaster controls.
    EXPECT_EQ(sub.model()->control(), live::FIRST_SUBMASTER_CONTROL + 3);
    EXPECT_EQ(pad.model()->control(), live::XY_PAD_CONTROL);
    EXPECT_EQ(selector.model()->control(), live::BUMP_MODE_CONTROL);
}

// Each gesture starts on a grand master at half level and ends with the button up.
TEST(FaderStripWidget, GesturesReachTheModelAndTheParentHearsThem) {
    struct Case {
        const char* name;
        std::function<void(FaderStripWidget&)> gesture;
        std::vector<Notification> heard;
    };
    const int half = MAX / 2;
    const Case cases[] = {
        {"click on the up arrow",
         [](FaderStripWidget& w) { click(w, centreOf(w.model()->upArrowRect())); },
         {{GM, half + STEP, 0}}},
        {"click on the down arrow",
         [](FaderStripWidget& w) { click(w, centreOf(w.model()->downArrowRect())); },
         {{GM, half - STEP, 0}}},
        {"press on the track's top and bottom rows: the knob jumps there",
         [](FaderStripWidget& w) {
             // The model's rectangles are half-open, so bottom - 1 is the track's last row: the
             // top row gives the full level and the last row gives 0.
             click(w, {30, w.model()->trackRect().top});
             click(w, {30, w.model()->trackRect().bottom - 1});
         },
         {{GM, MAX, 0}, {GM, 0, 0}}},
        {"knob dragged, then above and below the widget: held, it follows",
         [](FaderStripWidget& w) {
             // The press on the knob's row already reports a value, and each move reports again;
             // moves far outside the widget clamp to MAX and 0 because the held button keeps the
             // pointer captured, and the release adds nothing.
             press(w, {30, 100});
             move(w, {30, 80});
             move(w, {200, -50});
             move(w, {-10, 900});
             release(w, {-10, 900});
         },
         {{GM, live::valueAtPointer(100, MAX), 0},
          {GM, live::valueAtPointer(80, MAX), 0},
          {GM, MAX, 0},
          {GM, 0, 0}}},
        {"a right click during a drag leaves the drag on",
         [](FaderStripWidget& w) {
             press(w, {30, 100});
             // The right button's press and release report nothing and do not end the left-button
             // drag, which still follows the move to row 80.
             press(w, {30, 100}, Qt::RightButton);
             release(w, {30, 100}, Qt::RightButton);
             move(w, {30, 80});
             release(w, {30, 80});
         },
         {{GM, live::valueAtPointer(100, MAX), 0}, {GM, live::valueAtPointer(80, MAX), 0}}},
        {"one wheel notch forward",
         [](FaderStripWidget& w) {
             // A delta of 120 is one notch, which moves the level by three steps in one
             // notification.
             turnWheel(w, {30, 100}, 120);
         },
         {{GM, half + 3 * STEP, 0}}},
        {"two notches back in one event",
         [](FaderStripWidget& w) {
             // Two notches in one event are reported as two notifications of three steps each, not
             // one of six.
             turnWheel(w, {30, 100}, -240);
         },
         {{GM, half - 3 * STEP, 0}, {GM, half - 6 * STEP, 0}}},
        {"half notches add up to one",
         [](FaderStripWidget& w) {
             // The first half notch reports nothing; the widget keeps the remainder, so the second
             // completes a notch and reports three steps.
             turnWheel(w, {30, 100}, 60);
             turnWheel(w, {30, 100}, 60);
         },
         {{GM, half + 3 * STEP, 0}}},
        {"right and middle buttons do nothing",
         [](FaderStripWidget& w) {
             const QPoint up = centreOf(w.model()->upArrowRect());
             press(w, up, Qt::RightButton);
             release(w, up, Qt::RightButton);
             press(w, up, Qt::MiddleButton);
             release(w, up, Qt::MiddleButton);
         },
         {}},
    };
    // Each case gets a fresh widget and recorder; after every gesture the model must be idle and
    // uncaptured, so no gesture leaves a capture or a pressed look behind.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Recorder r;
        FaderStripWidget w(GM, QStringLiteral("GM"), r, artwork());
        w.model()->setValue(half);
        c.gesture(w);
        EXPECT_EQ(r.seen, c.heard);
        EXPECT_EQ(w.model()->state(), live::FaderStrip::IDLE);
        EXPECT_FALSE(w.model()->mouseCaptured());
    }
}

// Without a button the pointer shows hover looks and, over the track only, the slider
// cursor; leaving the widget clears the hover.
TEST(FaderStripWidget, HoverLeaveAndTheSliderCursor) {
    Recorder r;
    FaderStripWidget w(GM, QStringLiteral("GM"), r, artwork());
    showAlone(w);
    const live::FaderStrip& m = *w.model();
    struct Case {
        const char* name;
        QPoint at;
        int state;
        Qt::CursorShape cursor;
    };
    // The slider cursor follows the position over the track, not the hover state: beside the knob
    // the state is IDLE yet the cursor is still the bitmap one.
    const Case cases[] = {
        {"up arrow", centreOf(m.upArrowRect()), live::FaderStrip::UP_ARROW_HOVER, Qt::ArrowCursor},
        {"knob", centreOf(m.knobRect()), live::FaderStrip::KNOB_HOVER, Qt::BitmapCursor},
        {"track beside the knob",
         {30, m.trackRect().top + 3},
         live::FaderStrip::IDLE,
         Qt::BitmapCursor},
        {"down arrow", centreOf(m.downArrowRect()), live::FaderStrip::DOWN_ARROW_HOVER,
         Qt::ArrowCursor},
        {"percent text", centreOf(m.percentRect()), live::FaderStrip::IDLE, Qt::ArrowCursor},
    };
    // The cases run in order on one widget, so each move also checks that the previous hover look
    // is replaced.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        move(w, c.at);
        EXPECT_EQ(m.state(), c.state);
        EXPECT_EQ(w.cursor().shape(), c.cursor);
    }
    move(w, centreOf(m.upArrowRect()));
    leave(w);
    EXPECT_EQ(m.state(), live::FaderStrip::IDLE);
    // Hovering and leaving change only looks: the parent hears nothing.
    EXPECT_TRUE(r.seen.empty());
}

TEST(SubmasterStripWidget, BumpPressAndReleaseMomentaryAndLatched) {
    const int index = 6;
    const int control = live::FIRST_SUBMASTER_CONTROL + index;
    const Notification down{control, 0, live::BUMP_WENT_DOWN};
    const Notification up{control, 0, live::BUMP_CAME_UP};
    Recorder r;
    SubmasterStripWidget w(index, r, artwork());
    live::SubmasterStrip& m = *w.model();
    const QPoint bump = centreOf(m.bumpRect());

    // A momentary bump reports BUMP_WENT_DOWN on the press itself, not on the click, and
    // BUMP_CAME_UP on the release, both with 0 as the value.
    press(w, bump);
    EXPECT_EQ(r.seen, std::vector<Notification>{down});
    EXPECT_EQ(m.bumpState(), live::SubmasterStrip::BUMP_PRESSED);
    release(w, bump);
    EXPECT_EQ(r.seen, (std::vector<Notification>{down, up}));

    // Toggling: the first click latches, the second lets it come up.
    r.seen.clear();
    // In toggling mode a whole click reports only the going down and leaves the bump latched; the
    // next click brings it up.
    m.setMomentary(false);
    click(w, bump);
    EXPECT_EQ(m.bumpState(), live::SubmasterStrip::BUMP_LATCHED);
    EXPECT_EQ(r.seen, std::vector<Notification>{down});
    click(w, bump);
    EXPECT_EQ(m.bumpState(), live::SubmasterStrip::BUMP_IDLE);
    EXPECT_EQ(r.seen, (std::vector<Notification>{down, up}));

    // The strip's fader works as the grand master's.
    r.seen.clear();
    click(w, centreOf(m.upArrowRect()));
    // The strip's value was never set, so one up arrow from 0 reports STEP; unlike the grand
    // master's notifications, the strip's carry FADER_MOVED in lparam.
    EXPECT_EQ(r.seen, (std::vector<Notification>{{control, STEP, live::FADER_MOVED}}));
}

TEST(XYPadWidget, ArrowsBandDragAndWheelReportBothLevels) {
    using Column = live::XYPad::Column;
    const int XY = live::XY_PAD_CONTROL;
    Recorder r;
    XYPadWidget w(r, artwork());
    live::XYPad& m = *w.model();
    const int half = MAX / 2;
    m.setLevels(half, half);  // x = y = half

    click(w, centreOf(m.upArrowRect(Column::Middle)));
    // The middle column moves both layers: x rises by STEP and lparam, which is MAX minus y, falls
    // by STEP.
    EXPECT_EQ(r.seen, (std::vector<Notification>{{XY, half + STEP, MAX - (half + STEP)}}));
    click(w, centreOf(m.downArrowRect(Column::X)));
    // The X column's down arrow brings x back to half and leaves lparam as it was, so it moves x
    // alone.
    EXPECT_EQ(r.seen.back(), (Notification{XY, half, MAX - (half + STEP)}));

    // The band, grabbed in its middle and dragged up: both knobs move alike, so x rises
    // by exactly as much as the Y layer's level falls.
    r.seen.clear();
    const QPoint middle = bandCentre(m);
    press(w, middle);
    EXPECT_EQ(m.state(), live::XYPad::BAND_DRAGGED);
    move(w, middle - QPoint(0, 30));
    release(w, middle - QPoint(0, 30));
    // The values depend on where the band lies in pixels, so the test compares the first and last
    // notifications instead of fixed numbers.
    ASSERT_EQ(r.seen.size(), 2u);
    const Notification before = r.seen.front();
    const Notification after = r.seen.back();
    EXPECT_EQ(after.control, XY);
    EXPECT_GT(after.wparam, before.wparam);
    EXPECT_EQ(after.wparam - before.wparam, before.lparam - after.lparam);
    EXPECT_EQ(m.state(), live::XYPad::IDLE);

    // A notch moves both by three steps.
    r.seen.clear();
    // The drag moved both levels, so they are set back to half before the wheel is checked.
    m.setLevels(half, half);
    turnWheel(w, centreOf(m.bandAreaRect()), 120);
    EXPECT_EQ(r.seen, (std::vector<Notification>{{XY, half + 3 * STEP, MAX - (half + 3 * STEP)}}));
}

TEST(BumpModeSelectorWidget, AClickOnAButtonOrItsLabelSelectsThatMode) {
    using live::BumpMode;
    const int SEL = live::BUMP_MODE_CONTROL;
    Recorder r;
    BumpModeSelectorWidget w(r, artwork());
    const live::BumpModeSelector& m = *w.model();
    struct Case {
        const char* name;
        QPoint at;
        BumpMode mode;
        std::vector<Notification> heard;
    };
    // The reported mode numbers are Flash 1, Latch 2 and Solo 3; the first case reports Latch, so
    // the selector does not start in Latch, and a click on the mode already selected reports
    // nothing.
    const Case cases[] = {
        {"Latch's label", centreOf(m.labelRect(BumpMode::Latch)), BumpMode::Latch, {{SEL, 2, 0}}},
        {"Latch's button, already selected",
         centreOf(m.buttonRect(BumpMode::Latch)),
         BumpMode::Latch,
         {}},
        {"Solo's button", centreOf(m.buttonRect(BumpMode::Solo)), BumpMode::Solo, {{SEL, 3, 0}}},
        {"beside the buttons", {m.bounds().right - 2, m.bounds().bottom - 2}, BumpMode::Solo, {}},
        {"Flash's label", centreOf(m.labelRect(BumpMode::Flash)), BumpMode::Flash, {{SEL, 1, 0}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        r.seen.clear();
        press(w, c.at);
        // The mode changes on the press, so the check comes before the release.
        EXPECT_EQ(m.mode(), c.mode);  // at once, before the button comes up
        release(w, c.at);
        EXPECT_EQ(r.seen, c.heard);
        EXPECT_EQ(m.state(), live::BumpModeSelector::IDLE);
    }
    // The selector has no wheel: the event goes on to the parent.
    QWheelEvent e(QPointF(10, 10), QPointF(10, 10), QPoint(), QPoint(0, 120), Qt::NoButton,
                  Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(&w, &e);
    // An unaccepted event is passed on by Qt to the parent widget, which can then scroll or use
    // the wheel itself.
    EXPECT_FALSE(e.isAccepted());
}

// A change the parent pushes into a model repaints the widget.
TEST(LiveControlWidgets, AModelChangeRepaintsTheWidget) {
    class PaintCounter final : public QObject {
      public:
        int paints = 0;
        bool eventFilter(QObject*, QEvent* e) override {
            if (e->type() == QEvent::Paint) ++paints;
            // Returning false lets the paint event go on to the widget; the filter only counts.
            return false;
        }
    };
    Recorder r;
    SubmasterStripWidget w(0, r, artwork());
    showAlone(w);
    PaintCounter counter;
    w.installEventFilter(&counter);
    const std::function<void()> changes[] = {
        [&] { w.model()->setValue(1000); },
        [&] { w.model()->setFocused(true); },
        [&] { w.model()->setCue(5, "Wash"); },
        [&] { w.model()->pressByKey(true); },
    };
    for (const auto& change : changes) {
        // Flushing pending events first keeps paints left over from showing the widget or from the
        // previous change out of the count.
        QApplication::processEvents();
        const int before = counter.paints;
        change();
        // The model change only schedules a repaint; the paint arrives when events are processed.
        QApplication::processEvents();
        EXPECT_GT(counter.paints, before);
    }
}

}  // namespace
}  // namespace j4::ui::widgets
