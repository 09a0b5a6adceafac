// The Sequences panel on the synthetic test skin: function keys and clicks recall the
// right Sequence of the current page, a Sequence saved with its chaser selects it
// through the window's digit key, and the buttons show pictures, texts and states as
// the bank changes.

#include "panel/face/sequences_panel.h"

#include <gtest/gtest.h>

#include <QBuffer>

#include "panel/face/tests/chaser_panel_rig.h"

namespace j4::panel::face {
namespace {

using testing::colourOf;
using testing::PanelRig;

// Encodes a solid image as PNG bytes in memory through a QBuffer, in the byte form a Sequence
// keeps its picture.
std::vector<uint8_t> pngOf(QRgb colour, QSize size = {8, 8}) {
    QImage image(size, QImage::Format_ARGB32);
    image.fill(colour);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    // Each char of the QByteArray converts to one uint8_t.
    return {bytes.begin(), bytes.end()};
}

// A used Sequence that sets the level of the chaser it is recalled into.
Sequence levelSequence(double level) {
    Sequence s;
    s.used = true;
    s.level = level;
    // Marks the level as part of what a recall applies.
    s.saved.level = true;
    return s;
}

// The constructor reloads the skin and draws once, so pixels can be read before any refresh.
struct SequencesRig : PanelRig {
    SequencesPanel panel{context};
    SequencesRig() {
        panel.reloadSkin();
        panel.draw();
    }
    // number is 1-based over the page; the row is (number - 1) divided by SEQUENCE_COLUMNS, the
    // column the remainder.
    void store(int page, int number, Sequence s) {
        auto engine = this->engine.lock();
        const int row = (number - 1) / SEQUENCE_COLUMNS, column = (number - 1) % SEQUENCE_COLUMNS;
        *engine.sequences().at(page, row, column) = std::move(s);
        // The slot was written directly through at(), so the change is reported to the bank here.
        engine.sequences().markChanged(page, row, column);
    }
    QPoint centre(int number) const {
        // Slots are 0-based, so number 1 is slot 0.
        return skin().sequences.slot[static_cast<size_t>(number - 1)].button.center();
    }
};

TEST(SequencesPanel, FunctionKeysRecallTheirRowAndColumnOfTheCurrentPage) {
    struct Row {
        int key;
        Modifiers held;
        bool system;  // Alt combinations and F10 arrive as system keys
        int number;
    };
    const Row rows[] = {
        {Qt::Key_F5, {}, false, 5},
        {Qt::Key_F5, {.ctrl = true}, false, 29},
        {Qt::Key_F5, {.shift = true}, false, 17},
        {Qt::Key_F1, {.shift = true, .ctrl = true}, false, 13},
        {Qt::Key_F12, {.alt = true}, true, 48},
        {Qt::Key_F10, {}, true, 10},
    };
    for (const Row& r : rows) {
        SequencesRig rig;
        // Page 3 (index 2) holds a Sequence at every number; page 1 the same numbers
        // with other levels, so a recall from the wrong page shows.
        for (int n = 1; n <= SEQUENCES_PER_PAGE; ++n) {
            rig.store(2, n, levelSequence(n * 100.0));
            rig.store(0, n, levelSequence(n * 10.0));
        }
        // Page index 2 is current, so a right recall gives n * 100 and one from page 0 gives n *
        // 10.
        rig.engine.lock().sequences().setCurrentPage(2);
        // The context gets the same modifiers that go to the key call.
        rig.context.setEventState(r.held, false);
        EXPECT_TRUE(r.system ? rig.panel.sysKeyDown(r.key, r.held)
                             : rig.panel.keyDown(r.key, r.held));
        // The recall lands in chaser 0, the active chaser at the start.
        EXPECT_EQ(rig.engine.lock().chaser(0).level(), r.number * 100.0) << "number " << r.number;
        EXPECT_TRUE(r.system ? rig.panel.sysKeyUp(r.key) : rig.panel.keyUp(r.key));
        // None of these Sequences was saved with a chaser, so no digit key is posted.
        EXPECT_TRUE(rig.host.postedChaserKeys.empty());
    }
    SequencesRig rig;
    // Keys outside F1 to F12 are not handled and return false.
    EXPECT_FALSE(rig.panel.keyDown(Qt::Key_F13, {}));
    EXPECT_FALSE(rig.panel.keyDown(Qt::Key_A, {}));
}

TEST(SequencesPanel, ASequenceSavedWithItsChaserSelectsItThroughTheDigitKey) {
    SequencesRig rig;
    Sequence withChaser = levelSequence(1234);
    withChaser.saved.chaser = true;
    // Saved with chaser 3, so recalling it should make chaser 3 active.
    withChaser.chaser = 3;
    rig.store(0, 7, withChaser);
    Sequence broken = levelSequence(99);
    broken.saved.chaser = true;
    broken.chaser = 9;  // not a chaser: goes to the active one
    rig.store(0, 8, broken);

    std::optional<int> chaser;
    rig.context.setEventState({}, true);
    // The click does not fill the chaser out-parameter; the panel posts digit key 3 to the host.
    EXPECT_TRUE(rig.panel.mouseDown(rig.centre(7), chaser));
    EXPECT_FALSE(chaser.has_value()) << "the digit key selects it, not the click";
    EXPECT_EQ(rig.host.postedChaserKeys, std::vector<int>{3});
    {
        auto engine = rig.engine.lock();
        // Chaser 3 is active and got the recalled level, while chaser 0 keeps FULL.
        EXPECT_EQ(engine.activeChaserIndex(), 3);
        EXPECT_EQ(engine.chaser(3).level(), 1234);
        EXPECT_EQ(engine.chaser(0).level(), FULL);
    }
    rig.panel.mouseUp(rig.centre(7));

    // Chaser 9 is not valid: nothing is posted and the level goes to the active chaser, which is
    // now 3.
    rig.panel.mouseDown(rig.centre(8), chaser);
    EXPECT_EQ(rig.host.postedChaserKeys, std::vector<int>{3}) << "nothing posted for 9";
    EXPECT_EQ(rig.engine.lock().chaser(3).level(), 99);
}

TEST(SequencesPanel, ButtonsShowTheirSequenceAndAClearedOneShowsDefaultUnused) {
    SequencesRig rig;
    const skin::SequencesSkin& skin = rig.skin().sequences;
    const QRgb unused = colourOf(skin.defaultUnused), used = colourOf(skin.defaultUsed);
    // The first slot starts with nothing stored, so it shows the default unused picture.
    EXPECT_EQ(rig.pixel(rig.centre(1)), unused);
    // refresh returns false when no slot has changed since the last draw.
    EXPECT_FALSE(rig.panel.refresh()) << "nothing changed";

    Sequence cues;
    cues.used = true;
    cues.cues = {1, 2};
    cues.saved.cues = true;
    rig.store(0, 1, cues);
    Sequence pictured = levelSequence(1);
    pictured.picture = pngOf(qRgb(255, 0, 0));
    rig.store(0, 2, pictured);
    Sequence garbage = levelSequence(1);
    // Bytes that are not an image: the button falls back to the default used picture.
    garbage.picture = {1, 2, 3, 4};
    rig.store(0, 3, garbage);
    Sequence named = levelSequence(1);
    // Longer than the button's text box, so it is cut.
    named.name = std::string(200, 'W');
    rig.store(0, 4, named);

    EXPECT_TRUE(rig.panel.refresh());
    EXPECT_EQ(rig.pixel(rig.centre(1)), used);
    // A Sequence with cues shows their numbers joined by commas.
    EXPECT_EQ(rig.panel.shownText(0), "1,2");
    EXPECT_EQ(rig.pixel(rig.centre(2)), qRgb(255, 0, 0)) << "its own picture, stretched";
    EXPECT_EQ(rig.pixel(rig.centre(3)), used) << "a picture that does not decode";
    EXPECT_TRUE(rig.panel.shownText(3).endsWith(QChar(0x2026))) << "cut with an ellipsis";
    EXPECT_LT(rig.panel.shownText(3).size(), 200);
    // A second refresh with no new change returns false.
    EXPECT_FALSE(rig.panel.refresh()) << "each change redraws once";

    {
        auto engine = rig.engine.lock();
        // Clears row 0, columns 0 and 1: Sequence numbers 1 and 2.
        engine.sequences().clear(0, 0, 0);
        engine.sequences().clear(0, 0, 1);
    }
    EXPECT_TRUE(rig.panel.refresh());
    EXPECT_EQ(rig.pixel(rig.centre(1)), unused);
    EXPECT_EQ(rig.pixel(rig.centre(2)), unused);
    EXPECT_EQ(rig.panel.shownText(0), "");

    // Another page: all 48 buttons show that page.
    rig.store(5, 48, cues);
    // Turning the page changes every button, so refresh returns true.
    rig.engine.lock().sequences().setCurrentPage(5);
    EXPECT_TRUE(rig.panel.refresh());
    EXPECT_EQ(rig.pixel(rig.centre(48)), used);
    EXPECT_EQ(rig.pixel(rig.centre(4)), unused);
    EXPECT_FALSE(rig.panel.refresh());
}

TEST(SequencesPanel, PressedInsetsThePictureAndHoverVeilsIt) {
    SequencesRig rig;
    Sequence pictured = levelSequence(1);
    pictured.picture = pngOf(qRgb(255, 0, 0));
    rig.store(0, 1, pictured);
    rig.panel.refresh();
    const QRect box = rig.skin().sequences.slot[0].button;
    const QRgb red = qRgb(255, 0, 0);
    const QRgb face = colourOf(rig.skin().general.background);
    // Before the press the picture reaches the corner pixel.
    EXPECT_EQ(rig.pixel(box.topLeft() + QPoint(1, 1)), red);

    std::optional<int> chaser;
    rig.context.setEventState({}, true);
    rig.panel.mouseDown(box.center(), chaser);
    // Pressed, the picture is drawn 3 pixels in, so (1, 1) shows the window face and (3, 3) the
    // picture.
    EXPECT_EQ(rig.pixel(box.topLeft() + QPoint(1, 1)), face) << "3 pixels left free";
    EXPECT_EQ(rig.pixel(box.topLeft() + QPoint(3, 3)), red);
    rig.context.setEventState({}, false);
    rig.panel.mouseUp(box.center());
    EXPECT_EQ(rig.pixel(box.topLeft() + QPoint(1, 1)), red);

    // A move with no button over the slot returns true and draws a veil over the picture.
    EXPECT_TRUE(rig.panel.mouseMove(Qt::NoButton, box.center()));
    const QRgb a = rig.pixel(box.center()), b = rig.pixel(box.center() + QPoint(1, 0));
    EXPECT_NE(a, red);
    EXPECT_NE(b, red);
    // Neighbouring pixels differ: the veil is a half-tone.
    EXPECT_NE(a, b) << "a half-tone: light and dark pixels alternate";
    // A move with the left button held returns false and leaves the veil.
    EXPECT_FALSE(rig.panel.mouseMove(Qt::LeftButton, QPoint(0, 0))) << "ignored while held";
    // Moving off the slot removes the veil and the picture shows again.
    EXPECT_TRUE(rig.panel.mouseMove(Qt::NoButton, QPoint(0, 0)));
    EXPECT_EQ(rig.pixel(box.center()), red);
}

}  // namespace
}  // namespace j4::panel::face
