// The window: input dispatch, dragging, keys, timers, active sets, focus pictures.

#include <gtest/gtest.h>

#include <QPainter>

#include "panel/skin/skin_font.h"
#include "panel/face/panel_list.h"
#include "panel/face/tests/window_fixture.h"
#include "ui/framework/tests/test_application.h"

namespace j4::panel::face {
namespace {

// Held in a namespace-scope constant so the call runs at static initialisation, before any test
// here builds a window.
const auto* const environment = ui::testing::addApplicationEnvironment();

using testing::centerOf;
using testing::colourOf;
using testing::EMPTY_POINT;
using testing::WindowFixture;

// Whether the surface shows `text` in `label` over a plain background of `under`: the
// label's rectangle is compared with the same text drawn the same way.
bool showsText(const WindowFixture& f, const skin::SkinLabel& label, const QString& text,
               QRgb under) {
    // The expected image has the surface's size and format, is filled with `under`, and is drawn
    // with the label's font, colour and flags. Only the label's rectangle is compared, so a wrong
    // background or a stray pixel inside it fails the check.
    QImage expected(f.window.surface().size(), QImage::Format_ARGB32_Premultiplied);
    expected.fill(under);
    {
        QPainter p(&expected);
        p.setRenderHint(QPainter::TextAntialiasing);
        p.setFont(skin::toQFont(label.font));
        p.setPen(QColor::fromRgba(label.font.colour));
        p.drawText(label.textRect, Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, text);
    }
    return f.window.surface().copy(label.textRect) == expected.copy(label.textRect);
}

// EMPTY_POINT is a spot no control covers, so it shows the general background.
TEST(PanelWindowTest, TakesTheSkinsSizeTitleAndFace) {
    WindowFixture f;
    EXPECT_EQ(f.window.size(), f.skin.windowSize());
    EXPECT_EQ(f.window.windowTitle(), "Quelvo");
    EXPECT_TRUE(f.window.windowFlags().testFlag(Qt::FramelessWindowHint));
    EXPECT_EQ(f.window.surface().size(), f.skin.windowSize());
    EXPECT_EQ(f.window.surface().format(), QImage::Format_ARGB32_Premultiplied);
    EXPECT_EQ(f.window.surface().pixel(testing::EMPTY_POINT),
              testing::colourOf(f.skin.general.background));
}

// A press on the bare face followed by a move with the left button held moves the window by the
// pointer's offset. Moves after the release leave the window alone, and a press on a control never
// starts a drag.
TEST(PanelWindowTest, AClickOnBareFaceDragsTheWindowAndAClickOnAControlNever) {
    WindowFixture f;
    const QPoint start = f.window.pos();
    f.press(EMPTY_POINT);
    f.moveTo(EMPTY_POINT + QPoint(30, 20), Qt::LeftButton);
    EXPECT_EQ(f.window.pos(), start + QPoint(30, 20));
    f.release(EMPTY_POINT);
    f.moveTo(EMPTY_POINT + QPoint(50, 50));
    EXPECT_EQ(f.window.pos(), start + QPoint(30, 20)) << "the drag ended with the release";

    const QPoint onControl = centerOf(f.skin.grandmaster.full);
    const QPoint before = f.window.pos();
    f.press(onControl);
    f.moveTo(onControl + QPoint(40, 40), Qt::LeftButton);
    f.release(onControl + QPoint(40, 40));
    EXPECT_EQ(f.window.pos(), before);
}

// Only the first, real key-down takes a step, one PERCENT_STEP down from full (8192).
// Auto-repeated releases and presses neither step nor drop the repeat user; only the real release
// frees it and returns the button to idle.
TEST(PanelWindowTest, AutoRepeatedKeysAreIgnored) {
    WindowFixture f;
    f.keyDown(Qt::Key_Comma);
    for (int i = 0; i < 3; ++i) {
        f.keyUp(Qt::Key_Comma, Qt::NoModifier, true);
        f.keyDown(Qt::Key_Comma, Qt::NoModifier, true);
    }
    EXPECT_DOUBLE_EQ(f.engine.lock().grandmaster().level(), 8192 - PERCENT_STEP);
    EXPECT_EQ(f.window.keyRepeatUsers(), 1) << "an auto-repeated release lets nothing go";
    EXPECT_TRUE(f.shows(f.skin.grandmaster.down.pressed));
    f.keyUp(Qt::Key_Comma);
    EXPECT_EQ(f.window.keyRepeatUsers(), 0);
    EXPECT_TRUE(f.shows(f.skin.grandmaster.down.idle));
}

// The press steps once at once. Refresh and key-repeat ticks must not step a mouse-held button.
// Following levelRepeatUnits, six mouse repeats add 1 × 5 + 2 = 7 steps, for 8 in all. After the
// release the timer stops, and a stray tick changes nothing.
TEST(PanelWindowTest, AHeldButtonRepeatsOnlyOnTheMouseRepeatTimer) {
    WindowFixture f;
    const QPoint down = centerOf(f.skin.grandmaster.down);
    f.press(down);
    EXPECT_TRUE(f.window.mouseRepeatRunning());
    f.window.refreshTick();
    f.window.keyRepeatTick();
    EXPECT_DOUBLE_EQ(f.engine.lock().grandmaster().level(), 8192 - PERCENT_STEP);
    // Repeats 1..5 move one step each, the sixth two.
    for (int i = 0; i < 6; ++i) f.window.mouseRepeatTick();
    EXPECT_DOUBLE_EQ(f.engine.lock().grandmaster().level(), 8192 - 8 * PERCENT_STEP);
    f.release(down);
    EXPECT_FALSE(f.window.mouseRepeatRunning());
    f.window.mouseRepeatTick();
    EXPECT_DOUBLE_EQ(f.engine.lock().grandmaster().level(), 8192 - 8 * PERCENT_STEP);
}

// Each held key steps once when pressed, then once more on every key-repeat tick while it is still
// held. The mouse tick moves neither. The comma gets its press and one tick, so 2 steps. Right
// gets its press and two ticks, so 3 steps above where up(false, 50) left it.
TEST(PanelWindowTest, HeldKeysRepeatOnTheKeyRepeatTimerWhileAnyIsHeld) {
    WindowFixture f;
    f.engine.lock().crossfader(0).up(false, 50);
    f.keyDown(Qt::Key_Comma);  // grandmaster down
    f.keyDown(Qt::Key_Right);  // crossfader 1 right
    EXPECT_EQ(f.window.keyRepeatUsers(), 2);
    f.window.keyRepeatTick();
    f.window.mouseRepeatTick();
    f.keyUp(Qt::Key_Comma);
    EXPECT_EQ(f.window.keyRepeatUsers(), 1);
    f.window.keyRepeatTick();
    f.keyUp(Qt::Key_Right);
    EXPECT_EQ(f.window.keyRepeatUsers(), 0);
    f.window.keyRepeatTick();
    auto a = f.engine.lock();
    EXPECT_DOUBLE_EQ(a.grandmaster().level(), 8192 - 2 * PERCENT_STEP);
    EXPECT_DOUBLE_EQ(a.crossfader(0).position(), 4096 + 3 * PERCENT_STEP);
}

// A modified press starts a rate, so neither the mouse-repeat timer nor a key-repeat user is
// taken.
TEST(PanelWindowTest, ARateButtonDoesNotRepeat) {
    WindowFixture f;
    f.press(centerOf(f.skin.grandmaster.down), Qt::ShiftModifier);
    EXPECT_FALSE(f.window.mouseRepeatRunning());
    f.keyDown(Qt::Key_Comma, Qt::ControlModifier);
    EXPECT_EQ(f.window.keyRepeatUsers(), 0);
}

// Chaser indexes 0 and 1 show on the first crossfader's set and 2 and 3 on the second: the active
// set shows the active pictures, and the other set shows its inactive ones.
TEST(PanelWindowTest, DigitKeysChooseWhichCrossfaderShowsItsActiveSet) {
    WindowFixture f;
    const auto& x = f.skin.crossfaders;
    // A point of each set's background that no control covers.
    const QPoint corner1 = x[0].active.background.origin + QPoint(1, 1);
    const QPoint corner2 = x[1].active.background.origin + QPoint(1, 1);
    const QImage& surface = f.window.surface();
    EXPECT_EQ(surface.pixel(corner1), colourOf(x[0].active.background));
    EXPECT_EQ(surface.pixel(corner2), colourOf(x[1].inactive.background));

    f.type(Qt::Key_3);
    EXPECT_EQ(f.window.activeChaser(), 2);
    EXPECT_EQ(f.engine.lock().activeChaserIndex(), 2);
    EXPECT_EQ(surface.pixel(corner1), colourOf(x[0].inactive.background));
    EXPECT_EQ(surface.pixel(corner2), colourOf(x[1].active.background));
    EXPECT_TRUE(f.shows(x[0].inactive.right.idle));
    EXPECT_TRUE(f.shows(x[1].active.right.idle));
    EXPECT_TRUE(f.shows(x[1].active.level[0]));

    // Shift+'2' arrives as '@' and still chooses chaser 2 (its crossfader is the first).
    f.type(Qt::Key_At, Qt::ShiftModifier);
    EXPECT_EQ(f.window.activeChaser(), 1);
    EXPECT_EQ(surface.pixel(corner1), colourOf(x[0].active.background));
    EXPECT_EQ(surface.pixel(corner2), colourOf(x[1].inactive.background));
}

// Only valid chaser indexes are posted; 4 and -1 are dropped. The posted key takes effect only
// once the event queue runs, and then it changes the engine's index and the pictures just as a
// typed digit does.
TEST(PanelWindowTest, APostedChaserKeyTakesTheDigitKeysPath) {
    WindowFixture f;
    PanelHost& host = f.window.context().host();
    host.postChaserKey(3);
    host.postChaserKey(4);  // no such chaser: nothing is posted
    host.postChaserKey(-1);
    EXPECT_EQ(f.window.activeChaser(), 0) << "posted, not dispatched at once";
    WindowFixture::runPosted();
    EXPECT_EQ(f.window.activeChaser(), 3);
    EXPECT_EQ(f.engine.lock().activeChaserIndex(), 3);
    const skin::SkinImage& set2 = f.skin.crossfaders[1].active.background;
    EXPECT_EQ(f.window.surface().pixel(set2.origin + QPoint(1, 1)), colourOf(set2));
}

// The recall changes the chaser inside the engine, and the window picks this up at its next
// refresh tick.
TEST(PanelWindowTest, ARecallThatChangesTheChaserIsShownAtTheNextRefresh) {
    WindowFixture f;
    {
        auto a = f.engine.lock();
        // The sequence must be marked used and saved with its chaser for the recall to carry
        // chaser 3.
        Sequence* s = a.sequences().at(0, 0, 0);
        s->used = true;
        s->chaser = 3;
        s->saved.chaser = true;
        a.recall(0, 0, 0);
    }
    f.window.refreshTick();
    EXPECT_EQ(f.window.activeChaser(), 3);
    EXPECT_TRUE(f.shows(f.skin.crossfaders[1].active.left.idle));
    EXPECT_TRUE(f.shows(f.skin.crossfaders[0].inactive.left.idle));
}

TEST(PanelWindowTest, HoverIsShownOnlyWhileNoMouseButtonIsHeld) {
    WindowFixture f;
    const auto& up = f.skin.grandmaster.up;
    const auto& down = f.skin.grandmaster.down;
    f.moveTo(centerOf(up));
    EXPECT_TRUE(f.shows(up.hover));
    f.moveTo(EMPTY_POINT);
    EXPECT_TRUE(f.shows(up.idle));

    // A drag begun on the bare face passes over a control without lighting it.
    f.press(EMPTY_POINT);
    const QPoint moved = f.window.pos();
    f.moveTo(EMPTY_POINT, Qt::LeftButton);
    f.release(EMPTY_POINT);
    EXPECT_EQ(f.window.pos(), moved);
    // While the left button holds `up`, moving over `down` must not light `down`, and `up` keeps
    // its pressed picture.
    f.press(centerOf(up));
    EXPECT_TRUE(f.shows(up.pressed));
    // Sent by hand as a move with no button changing but the left button held, which is the state
    // the hover rule checks.
    QMouseEvent over(QEvent::MouseMove, QPointF(centerOf(down)), QPointF(centerOf(down)),
                     Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(&f.window, &over);
    EXPECT_TRUE(f.shows(down.idle));
    EXPECT_TRUE(f.shows(up.pressed)) << "a control stays pressed while its button is held";
    f.release(centerOf(up));
    EXPECT_TRUE(f.shows(up.hover)) << "released under the pointer";
}

// The lock-external button shows the usual pressed and hover pictures, but its click leaves the
// crossfader inactive at position 0.
TEST(PanelWindowTest, LockExternalShowsPressedButChangesNothing) {
    WindowFixture f;
    const auto& lock = f.skin.crossfaders[0].active.lockExternal;
    f.press(centerOf(lock));
    EXPECT_TRUE(f.shows(lock.unselected.pressed));
    f.release(centerOf(lock));
    EXPECT_TRUE(f.shows(lock.unselected.hover));
    auto a = f.engine.lock();
    EXPECT_FALSE(a.crossfader(0).active());
    EXPECT_DOUBLE_EQ(a.crossfader(0).position(), 0);
}

// While inactive, both labels read 100%, but the meter shows the 25% position (index 25 / 5 = 5).
// Clicking Disabled makes the crossfader active, and the labels then split into 100 - 25 and 25.
TEST(PanelWindowTest, AnInactiveCrossfadersLabelsBothShowAHundred) {
    WindowFixture f;
    const auto& set = f.skin.crossfaders[0].active;
    const QRgb under = colourOf(set.background);
    f.engine.lock().crossfader(0).up(false, 25);
    f.window.refreshTick();
    EXPECT_TRUE(showsText(f, set.levelLabel1, "100.0%", under));
    EXPECT_TRUE(showsText(f, set.levelLabel2, "100.0%", under));
    EXPECT_TRUE(f.shows(set.level[5]));
    EXPECT_TRUE(f.shows(set.disabled.selected.idle));

    f.click(centerOf(set.disabled));
    EXPECT_TRUE(showsText(f, set.levelLabel1, "75.0%", under));
    EXPECT_TRUE(showsText(f, set.levelLabel2, "25.0%", under));
    EXPECT_TRUE(f.shows(set.disabled.unselected.hover));
}

// After a first tick, no panel reports a change. Each engine change then marks only its own panel:
// the grandmaster level, the submaster cue and level on General, the random row, and the page on
// both Pages and Sequences.
TEST(PanelWindowTest, RefreshRedrawsOnlyWhatChanged) {
    WindowFixture f;
    f.window.refreshTick();
    for (int i = 0; i < PANEL_COUNT; ++i) EXPECT_FALSE(f.window.panel(i).refresh()) << i;

    {
        auto a = f.engine.lock();
        a.grandmaster().set(4096);
        a.submasters().setCue(2, 417);
        a.submasters().setLevel(2, 8192);
        a.randomRecall().setRow(1);
        a.sequences().setCurrentPage(6);
    }
    const QRgb face = colourOf(f.skin.general.background);
    for (int i = 0; i < PANEL_COUNT; ++i) {
        // The page change redraws the Pages toggles and the 48 sequence buttons.
        const bool expected = i == GENERAL_PANEL || i == GRANDMASTER_PANEL ||
                              i == RANDOM_PANEL || i == PAGES_PANEL || i == SEQUENCES_PANEL;
        EXPECT_EQ(f.window.panel(i).refresh(), expected) << i;
    }
    // The surface is checked only after the pass is closed. 4096 is 50%, so the grandmaster meter
    // is expected at index 10.
    f.window.context().endPass();
    EXPECT_TRUE(f.shows(f.skin.grandmaster.level[10]));
    EXPECT_TRUE(showsText(f, f.skin.grandmaster.levelLabel, "50.0%", face));
    EXPECT_TRUE(showsText(f, f.skin.general.submasterDisplay[2], "417", face));
    EXPECT_TRUE(f.shows(f.skin.general.submaster[2].selected.idle));
    EXPECT_TRUE(f.shows(f.skin.random.row[1].selected.idle));
    EXPECT_TRUE(f.shows(f.skin.random.none.unselected.idle));
    EXPECT_TRUE(f.shows(f.skin.pages.page[6].selected.idle));
    EXPECT_TRUE(f.shows(f.skin.pages.page[0].unselected.idle));
}

// After amountUp(50), the label shows the recall interval as text, and the meter shows index 10,
// which is 50%.
TEST(PanelWindowTest, TheRandomLabelShowsTheRecallInterval) {
    WindowFixture f;
    f.engine.lock().randomRecall().amountUp(50);
    f.window.refreshTick();
    EXPECT_TRUE(showsText(f, f.skin.random.levelLabel, "(30.0sec - 2.5min)",
                          colourOf(f.skin.general.background)));
    EXPECT_TRUE(f.shows(f.skin.random.level[10]));
}

// setSkin resizes the surface, redraws it with the new pictures and rebuilds the controls, so a
// click on the new Off button reaches the engine.
TEST(PanelWindowTest, ANewSkinReplacesSizeFaceAndPictures) {
    WindowFixture f;
    skin::Skin other = testing::makeTestSkin();
    other.general.background.picture.fill(qRgb(0x33, 0x44, 0x55));
    other.grandmaster.off.idle.picture.fill(qRgb(0x66, 0x77, 0x88));
    f.window.setSkin(other);
    EXPECT_EQ(f.window.surface().pixel(EMPTY_POINT), qRgb(0x33, 0x44, 0x55));
    EXPECT_EQ(f.shownAt(other.grandmaster.off.idle), qRgb(0x66, 0x77, 0x88));
    // The panels work on the new skin.
    f.click(centerOf(other.grandmaster.off));
    EXPECT_DOUBLE_EQ(f.engine.lock().grandmaster().level(), 0);

    // A skin without a face leaves a working window with a surface of one pixel.
    f.window.setSkin(skin::Skin{});
    EXPECT_EQ(f.window.surface().size(), QSize(1, 1));
    f.window.refreshTick();
    f.click(EMPTY_POINT);
}

// Events are processed so the activation change reaches the window before the focus picture is
// checked.
TEST(PanelWindowTest, ActivationSwapsTheFocusPicture) {
    WindowFixture f;
    EXPECT_TRUE(f.shows(f.skin.general.nonFocus));
    f.window.show();
    f.window.activateWindow();
    QCoreApplication::processEvents();
    ASSERT_TRUE(f.window.isActiveWindow());
    EXPECT_TRUE(f.shows(f.skin.general.focus));

    QWidget other;
    other.show();
    other.activateWindow();
    QCoreApplication::processEvents();
    ASSERT_FALSE(f.window.isActiveWindow());
    EXPECT_TRUE(f.shows(f.skin.general.nonFocus));
}

// Each click on Close asks confirmClose, and the answer is handled only once posted events run.
// With allowClose false the window stays visible; with it true the window hides.
TEST(PanelWindowTest, CloseOnlyWhenTheQuestionAllowsIt) {
    WindowFixture f;
    f.window.show();
    f.click(centerOf(f.skin.general.close));
    WindowFixture::runPosted();
    EXPECT_TRUE(f.window.isVisible());
    f.services.allowClose = true;
    f.click(centerOf(f.skin.general.close));
    WindowFixture::runPosted();
    EXPECT_FALSE(f.window.isVisible());
    EXPECT_EQ(f.services.calls, (std::vector<std::string>{"confirmClose", "confirmClose"}));
}

}  // namespace
}  // namespace j4::panel::face
