/*
 * Builds the synthetic skin: Layout hands out places on a grid and fills each element with a solid
 * picture whose colour comes from a counter shared by every Layout. makeTestSkin runs one Layout
 * over the face starting at y 20, places the general, grandmaster, random, pages and sequences
 * controls, then the crossfader and chaser blocks. Each block has an active and an inactive set,
 * laid out by separate Layouts inside the same rectangle, so they share places but not colours.
 * The face background is made last, sized to the rows used.
 */
#include "panel/face/tests/test_skin.h"

#include <QImage>

namespace j4::panel::face::testing {

namespace {
using namespace skin;

// Width of the face; blocks are laid out two to a row inside it.
constexpr int ROW_WIDTH = 620;
constexpr int CELL = 12;  // a control's square
constexpr int GAP = 2;

// Hands out places row by row inside `bounds`, and a new colour for every picture.
class Layout {
  public:
    // colours is a reference, so nested and throwaway Layouts all draw from one counter.
    Layout(QRect bounds, int& colours)
        : bounds_(bounds), x_(bounds.x()), y_(bounds.y()), colours_(colours) {}

    // QRect::right() is x + width - 1, so the +1 tests the true right edge. With bounds from x 0
    // and 620 wide, a 12-wide cell at x 610 would end at 622 and wraps to the next row, which
    // starts GAP below the tallest element of the current row.
    QRect take(int w, int h) {
        if (x_ + w > bounds_.right() + 1) {
            x_ = bounds_.x();
            y_ += rowHeight_ + GAP;
            rowHeight_ = 0;
        }
        const QRect r(x_, y_, w, h);
        x_ += w + GAP;
        rowHeight_ = std::max(rowHeight_, h);
        return r;
    }
    // The lowest pixel row used so far, plus one.
    int bottom() const { return y_ + rowHeight_; }

    SkinImage image(QRect r) {
        SkinImage i;
        i.picture = QImage(r.size(), QImage::Format_ARGB32_Premultiplied);
        const int n = ++colours_;
        // n = 1 gives (0x21, 0, 0xc0) and n = 128 gives (0x20, 1, 0xc0); colours differ while n is
        // below 32768.
        i.picture.fill(qRgb(0x20 + (n & 0x7f), (n >> 7) & 0xff, 0xc0));
        i.origin = r.topLeft();
        i.shape = QRegion(r);
        return i;
    }
    SkinImage image() { return image(take(CELL, CELL)); }
    // Three pictures at the same place, each with its own colour.
    SkinButton button(QRect r) { return {image(r), image(r), image(r)}; }
    SkinButton button() { return button(take(CELL, CELL)); }
    SkinToggle toggle() {
        const QRect r = take(CELL, CELL);
        // Two buttons at the same place, so selected and unselected show as different colours.
        return {button(r), button(r)};
    }
    template <size_t N>
    std::array<SkinImage, N> frames() {
        const QRect r = take(CELL, CELL);
        std::array<SkinImage, N> a;
        for (SkinImage& i : a) i = image(r);
        return a;
    }
    SkinLabel label() {
        SkinLabel l;
        l.font.points = 7;
        l.font.colour = 0xffffffff;
        // A text box five cells wide and one cell high.
        l.textRect = take(5 * CELL, CELL);
        return l;
    }

  private:
    QRect bounds_;
    int x_, y_;
    int rowHeight_ = 0;
    int& colours_;
};

CrossfaderSet crossfaderSet(QRect block, int& colours) {
    // Elements sit 4 pixels inside the block, on the set's background.
    Layout l(block.adjusted(4, 4, -4, -4), colours);
    CrossfaderSet s;
    // A throwaway Layout used only for image(); the background covers the whole block.
    s.background = Layout(block, colours).image(block);
    s.left = l.button();
    s.right = l.button();
    s.full = l.button();
    s.off = l.button();
    s.disabled = l.toggle();
    s.lockExternal = l.toggle();
    s.level = l.frames<METER_STEPS>();
    s.levelLabel1 = l.label();
    s.levelLabel2 = l.label();
    return s;
}

FaderGroupSkin faderGroup(Layout& l) {
    // Four buttons and a meter.
    return {l.button(), l.button(), l.button(), l.button(), l.frames<METER_STEPS>()};
}

ChaserSet chaserSet(QRect block, int& colours) {
    Layout l(block.adjusted(4, 4, -4, -4), colours);
    ChaserSet s;
    s.background = Layout(block, colours).image(block);
    s.level = faderGroup(l);
    s.speed = faderGroup(l);
    s.reverse = l.toggle();
    s.forward = l.toggle();
    s.bally = l.toggle();
    s.stop = l.toggle();
    s.fade = l.toggle();
    s.once = l.toggle();
    s.bpmLock = l.toggle();
    s.songLink = l.toggle();
    s.cues = l.button();
    s.step = l.button();
    s.indicator = l.frames<INDICATOR_FRAMES>();
    s.levelLabel = l.label();
    s.speedInSec = l.label();
    s.speedInBpm = l.label();
    s.cuesDisplay = l.label();
    return s;
}
}  // namespace

Skin makeTestSkin() {
    int colours = 0;
    Skin skin;
    // Row 0 stays bare face (EMPTY_POINT).
    Layout l(QRect(0, 20, ROW_WIDTH, 10000), colours);
    GeneralSkin& g = skin.general;
    g.focus = l.image();
    // Placed over focus, so the two share a place.
    g.nonFocus = l.image(g.focus.shape.boundingRect());
    g.locked = l.image();
    g.unlocked = l.image();
    for (SkinButton* b :
         {&g.saveSequence, &g.clearSequence, &g.tap, &g.config, &g.help, &g.minimize, &g.close,
          &g.pagesLeft, &g.pagesRight, &g.addLink, &g.assign})
        *b = l.button();
    for (SkinToggle& t : g.submaster) t = l.toggle();
    for (SkinLabel& t : g.submasterDisplay) t = l.label();

    GrandmasterSkin& gm = skin.grandmaster;
    gm.up = l.button();
    gm.down = l.button();
    gm.full = l.button();
    gm.off = l.button();
    gm.level = l.frames<METER_STEPS>();
    gm.levelLabel = l.label();

    RandomSkin& r = skin.random;
    r.up = l.button();
    r.down = l.button();
    r.full = l.button();
    r.off = l.button();
    r.step = l.button();
    r.none = l.toggle();
    for (SkinToggle& t : r.row) t = l.toggle();
    r.level = l.frames<METER_STEPS>();
    r.levelLabel = l.label();

    for (SkinToggle& t : skin.pages.page) t = l.toggle();

    SequencesSkin& sq = skin.sequences;
    sq.font.points = 7;
    sq.defaultUsed = l.image();
    sq.defaultUnused = l.image();
    for (SequenceSlot& s : sq.slot) {
        // Each slot is two cells square.
        s.button = l.take(2 * CELL, 2 * CELL);
        // The text sits in the slot's lower part, one cell down and 1 pixel in from the sides.
        s.text = s.button.adjusted(1, CELL, -1, -1);
    }

    // The crossfader and chaser blocks, each a set background with its elements.
    const int blockWidth = ROW_WIDTH / 2 - GAP;
    for (CrossfaderSkin& c : skin.crossfaders) {
        const QRect block = l.take(blockWidth, 70);
        c.active = crossfaderSet(block, colours);
        c.inactive = crossfaderSet(block, colours);
    }
    for (ChaserSkin& c : skin.chasers) {
        const QRect block = l.take(blockWidth, 110);
        c.active = chaserSet(block, colours);
        c.inactive = chaserSet(block, colours);
    }

    // 4 pixels below the last row used.
    const QRect face(0, 0, ROW_WIDTH, l.bottom() + 4);
    g.background = Layout(face, colours).image(face);
    // A fixed colour replaces the counter's, so colourOf(general.background) gives what bare face
    // shows.
    g.background.picture.fill(qRgb(0x10, 0x10, 0x10));
    return skin;
}

}  // namespace j4::panel::face::testing
