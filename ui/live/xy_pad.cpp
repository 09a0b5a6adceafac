/*
 * Implements the XY pad: two vertical faders, X on the left and Y on the right, with a middle
 * column whose slanted band joins their knobs. Mouse presses run hit tests in a fixed order and
 * either step from an arrow, jump a knob or drag the band; wheel, keys and repeat ticks step one
 * level or both. Each user change goes through changeByUser, which clamps, redraws and notifies x
 * together with the Y level as max_ - y_. setLevels, setStatus and setCurrentList take values from
 * the parent silently and redraw only on a change. Geometry comes from fixed column spans and
 * rows, and pointer_ keeps the press and hover state that the look functions read.
 */
#include "ui/live/xy_pad.h"

#include <algorithm>

#include "common/string_table.h"
#include "ui/live/fader_track.h"
#include "ui/live/level_text.h"

namespace j4::ui::live {

namespace {

constexpr int MIDDLE_WIDTH = XYPad::Y_LEFT - XYPad::MIDDLE_LEFT;  // 40

struct ColumnSpan {
    int left;
    int right;
};

// Middle, and any value not listed, falls through to the span between the X and Y columns.
constexpr ColumnSpan spanOf(XYPad::Column column) {
    switch (column) {
        case XYPad::Column::X:
            return {XYPad::X_LEFT, XYPad::MIDDLE_LEFT};
        case XYPad::Column::Y:
            return {XYPad::Y_LEFT, XYPad::Y_RIGHT};
        case XYPad::Column::Middle:
            break;
    }
    return {XYPad::MIDDLE_LEFT, XYPad::Y_LEFT};
}

constexpr XYPad::Column columnOf(XYPad::Side side) {
    return side == XYPad::Side::X ? XYPad::Column::X : XYPad::Column::Y;
}

// Every part rectangle is a column span cut to a band of rows, so parts in one column share their
// left and right edges.
Rect rows(XYPad::Column column, int top, int bottom) {
    const ColumnSpan s = spanOf(column);
    return {s.left, top, s.right, bottom};
}

// Takes int64 so that the wide intermediate rows of bandDragTo are clamped before being narrowed
// to int.
constexpr int clampBottom(int64_t bottom) {
    return static_cast<int>(std::clamp<int64_t>(bottom, KNOB_BOTTOM_HIGHEST, KNOB_BOTTOM_LOWEST));
}

// The same range test without clamping, used to tell when keeping the slope would push a knob off
// its track.
constexpr bool onTrack(int64_t bottom) {
    return bottom >= KNOB_BOTTOM_HIGHEST && bottom <= KNOB_BOTTOM_LOWEST;
}

// Pressed states of the arrows in the order the press tests run, with their hover state
// (hover = pressed - 3).
struct ArrowPart {
    XYPad::Column column;
    bool up;
    int pressed;
};
constexpr ArrowPart X_ARROWS[] = {{XYPad::Column::X, true, XYPad::X_UP_PRESSED},
                                  {XYPad::Column::X, false, XYPad::X_DOWN_PRESSED}};
constexpr ArrowPart Y_ARROWS[] = {{XYPad::Column::Y, true, XYPad::Y_UP_PRESSED},
                                  {XYPad::Column::Y, false, XYPad::Y_DOWN_PRESSED}};
constexpr ArrowPart MIDDLE_ARROWS[] = {{XYPad::Column::Middle, true, XYPad::MIDDLE_UP_PRESSED},
                                       {XYPad::Column::Middle, false, XYPad::MIDDLE_DOWN_PRESSED}};
constexpr int HOVER_TO_PRESSED = 3;

}  // namespace

// step_ is the amount moved by one arrow press, repeat tick or Up/Down key, and WHEEL_STEPS of it
// make one wheel message.
XYPad::XYPad(int control, common::Level max, ControlListener& listener, RepeatTimer& timer)
    : control_(control),
      max_(validMax(max)),
      step_(stepFor(max)),
      listener_(listener),
      timer_(timer) {}

void XYPad::mouseDown(Point p) {
    // Tries one column's up arrow, then its down arrow. A hit records the pressed state, applies
    // one step at once and starts the repeat, XY_REPEAT_DELAY_MS before the first tick.
    const auto arrowAt = [&](const ArrowPart(&arrows)[2]) {
        for (const ArrowPart& a : arrows) {
            const Rect r = a.up ? upArrowRect(a.column) : downArrowRect(a.column);
            if (!r.contains(p)) continue;
            pointer_.press(a.pressed);
            applyArrow(a.pressed);
            timer_.startRepeat(XY_REPEAT_DELAY_MS, REPEAT_PERIOD_MS);
            return true;
        }
        return false;
    };
    // The order decides overlaps: X arrows, X track, Y arrows, Y track, middle arrows, then the
    // band area; the first part containing the point takes the press.
    if (arrowAt(X_ARROWS)) return;
    // The track rectangle includes the knob, so a press on the knob also jumps it to the pointer;
    // y is kept.
    if (trackRect(Side::X).contains(p)) {
        pointer_.press(X_KNOB_DRAGGED);
        changeByUser(valueAtPointer(p.y, max_), y_);
        return;
    }
    if (arrowAt(Y_ARROWS)) return;
    if (trackRect(Side::Y).contains(p)) {
        pointer_.press(Y_KNOB_DRAGGED);
        changeByUser(x_, valueAtPointer(p.y, max_));
        return;
    }
    if (arrowAt(MIDDLE_ARROWS)) return;
    // The whole band area takes the press, though only the band itself shows hover.
    if (bandAreaRect().contains(p)) {
        pointer_.press(BAND_DRAGGED);
        bandDragTo(p);
        return;
    }
    // A press on no part is still recorded, leaving the state IDLE while the button is held.
    pointer_.press(IDLE);
}

void XYPad::mouseUp(Point) {
    // A tick that still arrives after this finds a non-arrow state, so applyArrow changes nothing.
    timer_.stopRepeat();
    pointer_.release();
}

void XYPad::mouseMove(Point p) {
    // Drags use only the pointer row, so moving sideways off the column keeps dragging. Hover is
    // offered to pointer_ after every move, dragging or not.
    switch (state()) {
        case X_KNOB_DRAGGED:
            changeByUser(valueAtPointer(p.y, max_), y_);
            break;
        case Y_KNOB_DRAGGED:
            changeByUser(x_, valueAtPointer(p.y, max_));
            break;
        case BAND_DRAGGED:
            bandDragTo(p);
            break;
        default:
            break;
    }
    pointer_.hover(hoverStateAt(p));
}

void XYPad::mouseLeave() {
    pointer_.leave();
}

void XYPad::wheel(int messages) {
    // A messages value of 0 ends the loop before its first pass. Otherwise i steps toward messages
    // in its sign's direction, so -2 runs twice, each pass being one notified change.
    const int direction = messages > 0 ? 1 : -1;
    const int64_t delta = direction * int64_t{WHEEL_STEPS} * step_;
    for (int i = 0; i != messages; i += direction) {
        changeByUser(x_ + delta, y_ + delta);
        const auto atEnd = [&](common::Level v) { return v == (direction > 0 ? max_ : 0); };
        // Further messages would only repeat the same values.
        if (atEnd(x_) && atEnd(y_)) break;
    }
}

bool XYPad::key(Key k) {
    switch (k) {
        case Key::PageUp:
            changeByUser(max_, max_);
            return true;
        case Key::PageDown:
            changeByUser(0, 0);
            return true;
        case Key::Up:
            // Widened before adding, so a step past the end cannot overflow the level type before
            // changeByUser clamps it.
            changeByUser(int64_t{x_} + step_, int64_t{y_} + step_);
            return true;
        case Key::Down:
            changeByUser(int64_t{x_} - step_, int64_t{y_} - step_);
            return true;
    }
    // Keys other than these four are left to the caller.
    return false;
}

// The held arrow is read back from the current state, so no separate record of it is kept.
void XYPad::repeatTick() {
    applyArrow(state());
}

// Y comes in as a level and is stored inverted, as the knob position: setLevels(1000, 3000) with
// max 8192 stores y_ = 5192. No notification is sent.
void XYPad::setLevels(common::Level xLevel, common::Level yLevel) {
    const common::Level x = clampLevel(xLevel, max_);
    const common::Level y = max_ - clampLevel(yLevel, max_);
    if (x == x_ && y == y_) return;
    x_ = x;
    y_ = y;
    redraw();
}

void XYPad::setFocused(bool focused) {
    if (focused == focused_) return;
    focused_ = focused;
    redraw();
}

bool XYPad::setStatus(int list, common::CueNumber xCue, common::Level xLevel,
                      common::CueNumber yCue, common::Level yLevel) {
    if (!common::isEventListIndex(list)) return false;
    const LayerStatus x{xCue, clampLevel(xLevel, max_)};
    const LayerStatus y{yCue, clampLevel(yLevel, max_)};
    // Row 0 holds X layers and row 1 holds Y layers, matching statusText's indexing by Side.
    LayerStatus& oldX = status_[0][list];
    LayerStatus& oldY = status_[1][list];
    // Returns true without a redraw when nothing changed; the comparison uses the clamped levels.
    if (x.cue == oldX.cue && x.level == oldX.level && y.cue == oldY.cue && y.level == oldY.level)
        return true;
    oldX = x;
    oldY = y;
    redraw();
    return true;
}

bool XYPad::setCurrentList(int list) {
    if (!common::isEventListIndex(list)) return false;
    if (list != currentList_) {
        currentList_ = list;
        redraw();
    }
    return true;
}

Rect XYPad::labelRect(Side side) const {
    return rows(columnOf(side), LABEL_TOP, UP_ARROW_TOP);
}

const char* XYPad::labelText(Side side) const {
    return common::stringText(side == Side::X ? common::STR_XY_LABEL_X : common::STR_XY_LABEL_Y);
}

Rect XYPad::upArrowRect(Column column) const {
    return rows(column, UP_ARROW_TOP, TRACK_TOP);
}

Rect XYPad::downArrowRect(Column column) const {
    return rows(column, TRACK_BOTTOM, DOWN_ARROW_BOTTOM);
}

Rect XYPad::trackRect(Side side) const {
    return rows(columnOf(side), TRACK_TOP, TRACK_BOTTOM);
}

Rect XYPad::bandAreaRect() const {
    return rows(Column::Middle, TRACK_TOP, TRACK_BOTTOM);
}

Rect XYPad::knobRect(Side side) const {
    // The Y knob is placed by the inverted y_, so a higher Y level pushed by the parent puts that
    // knob lower.
    const int bottom = knobBottom(side == Side::X ? x_ : y_, max_);
    return rows(columnOf(side), bottom - KNOB_HEIGHT, bottom);
}

// Corners run top-left, top-right, bottom-right, bottom-left, each BAND_INSET rows inside its
// knob. With X full and y_ at 0 the knobs span rows 44..76 and 162..194, giving (54, 47), (94,
// 165), (94, 191) and (54, 73).
std::array<Point, 4> XYPad::band() const {
    const Rect xKnob = knobRect(Side::X);
    const Rect yKnob = knobRect(Side::Y);
    return {Point{MIDDLE_LEFT, xKnob.top + BAND_INSET}, Point{Y_LEFT, yKnob.top + BAND_INSET},
            Point{Y_LEFT, yKnob.bottom - BAND_INSET},
            Point{MIDDLE_LEFT, xKnob.bottom - BAND_INSET}};
}

Look XYPad::upArrowLook(Column column) const {
    // Relies on the up-hover states lying in Column order, with each pressed state
    // HOVER_TO_PRESSED after its hover state.
    const int hover = X_UP_HOVER + static_cast<int>(column);
    if (state() == hover) return Look::Hover;
    return state() == hover + HOVER_TO_PRESSED ? Look::Pressed : Look::Normal;
}

Look XYPad::downArrowLook(Column column) const {
    const int hover = X_DOWN_HOVER + static_cast<int>(column);
    if (state() == hover) return Look::Hover;
    return state() == hover + HOVER_TO_PRESSED ? Look::Pressed : Look::Normal;
}

Look XYPad::knobLook(Side side) const {
    // Relies on each Y knob state following its X counterpart by Side's value.
    const int offset = static_cast<int>(side);
    if (state() == X_KNOB_HOVER + offset) return Look::Hover;
    return state() == X_KNOB_DRAGGED + offset ? Look::Pressed : Look::Normal;
}

Look XYPad::bandLook() const {
    if (state() == BAND_HOVER) return Look::Hover;
    return state() == BAND_DRAGGED ? Look::Pressed : Look::Normal;
}

Rect XYPad::statusRect(Side side, int line) const {
    if (!common::isEventListIndex(line)) return {};
    // Lines stack downward STATUS_LINE_HEIGHT apart and split at STATUS_SPLIT into X and Y halves;
    // an invalid line yields an empty rectangle.
    const int top = STATUS_TOP + STATUS_LINE_HEIGHT * line;
    return side == Side::X ? Rect{X_LEFT, top, STATUS_SPLIT, top + STATUS_LINE_HEIGHT}
                           : Rect{STATUS_SPLIT, top, Y_RIGHT, top + STATUS_LINE_HEIGHT};
}

std::string XYPad::statusText(Side side, int line) const {
    if (!common::isEventListIndex(line)) return {};
    const LayerStatus& s = status_[static_cast<int>(side)][line];
    // Shows the cue, then the level as a rounded percentage of max_: 4056 of 8192 reads "7 - 50%"
    // for cue 7.
    return xyStatusText(s.cue, s.level, max_);
}

int XYPad::hoverStateAt(Point p) const {
    // Arrows are tried before knobs, and knobs before the band. A track point off its knob, or a
    // band-area point off the band, gets IDLE even though a press there would still act.
    for (Column c : {Column::X, Column::Y, Column::Middle}) {
        if (upArrowRect(c).contains(p)) return X_UP_HOVER + static_cast<int>(c);
        if (downArrowRect(c).contains(p)) return X_DOWN_HOVER + static_cast<int>(c);
    }
    if (knobRect(Side::X).contains(p)) return X_KNOB_HOVER;
    if (knobRect(Side::Y).contains(p)) return Y_KNOB_HOVER;
    if (insideBand(p)) return BAND_HOVER;
    return IDLE;
}

bool XYPad::insideBand(Point p) const {
    if (p.x < MIDDLE_LEFT || p.x >= Y_LEFT) return false;
    // Both edges of the band have the slope d / MIDDLE_WIDTH; compare in integers,
    // scaled by the column width, so no rounding moves the outline.
    const std::array<Point, 4> b = band();
    const int64_t d = b[1].y - b[0].y;
    const int64_t e = p.x - MIDDLE_LEFT;
    // With the band from (54, 47..73) to (94, 165..191), d is 118. At (74, 106), e is 20 and
    // belowTop is 40 × 59 - 20 × 118 = 0, so the point is inside. At (74, 132), aboveBottom is 40
    // × 59 - 2360 = 0, so it is outside. The top edge belongs to the band and the bottom edge does
    // not.
    const int64_t belowTop = int64_t{MIDDLE_WIDTH} * (p.y - b[0].y) - e * d;
    // Reusing d for the bottom edge holds because both knobs are the same height, so b[2].y -
    // b[3].y equals d.
    const int64_t aboveBottom = int64_t{MIDDLE_WIDTH} * (p.y - b[3].y) - e * d;
    return belowTop >= 0 && aboveBottom < 0;
}

void XYPad::applyArrow(int state) {
    const int64_t x = x_;
    const int64_t y = y_;
    switch (state) {
        case X_UP_PRESSED:
            changeByUser(x + step_, y);
            break;
        case X_DOWN_PRESSED:
            changeByUser(x - step_, y);
            break;
        case Y_UP_PRESSED:
            changeByUser(x, y + step_);
            break;
        case Y_DOWN_PRESSED:
            changeByUser(x, y - step_);
            break;
        case MIDDLE_UP_PRESSED:
            changeByUser(x + step_, y + step_);
            break;
        case MIDDLE_DOWN_PRESSED:
            changeByUser(x - step_, y - step_);
            break;
        default:
            break;  // a tick after the arrow was let go
    }
}

// The band keeps its slope and follows the pointer; when one knob would run off its
// track, that knob stops at the end and the band turns about its centre instead, so the
// band's centre line still passes through the pointer.
void XYPad::bandDragTo(Point p) {
    // Clamping the pointer into the band area keeps a drag far outside it on a line between the
    // two columns.
    const int64_t px = std::clamp(p.x, MIDDLE_LEFT, Y_LEFT);
    const int64_t py = std::clamp(p.y, TRACK_TOP, TRACK_BOTTOM);
    const int64_t e = px - MIDDLE_LEFT;
    const int64_t xBottom = knobBottom(x_, max_);
    const int64_t yBottom = knobBottom(y_, max_);

    // Places the X knob so that the centre line, from the X centre at MIDDLE_LEFT to the Y centre
    // at Y_LEFT, crosses row py at offset e; KNOB_GRIP turns a centre row into a bottom row. For x
    // 4096 (bottom 135), y 2048 (bottom 165) and the pointer at (74, 100): 100 + 16 + 20 × -30 ÷
    // 40 = 101.
    int64_t newX = py + KNOB_GRIP + e * (xBottom - yBottom) / MIDDLE_WIDTH;
    // Keeps the same bottom-row difference, so the slope is unchanged: 101 + 30 = 131.
    int64_t newY = newX + (yBottom - xBottom);
    bool pivoted = true;
    // Y is pinned at the end of its track and X is solved from the line through the Y centre and
    // the pointer. For x 4096 (bottom 135), y at max (bottom 76) and the pointer at (74, 80): newY
    // would be 66, so it becomes 76 with yCentre 60. Then xCentre is 60 + 20 × 40 ÷ 20 = 100, and
    // X's bottom at 116 gives 5415.
    if (!onTrack(newY)) {
        newY = clampBottom(newY);
        const int64_t yCentre = newY - KNOB_GRIP;
        const int64_t xCentre =
            yCentre + (py - yCentre) * MIDDLE_WIDTH / std::max<int64_t>(1, Y_LEFT - px);
        newX = clampBottom(xCentre + KNOB_GRIP);
    } else if (!onTrack(newX)) {
        newX = clampBottom(newX);
        const int64_t xCentre = newX - KNOB_GRIP;
        const int64_t yCentre =
            xCentre + (py - xCentre) * MIDDLE_WIDTH / std::max<int64_t>(1, px - MIDDLE_LEFT);
        newY = clampBottom(yCentre + KNOB_GRIP);
    } else {
        pivoted = false;
    }

    // Converts the row back to a level: row 101 gives (194 - 101) × 8192 ÷ 118 = 6456.
    const common::Level x = valueAtKnobBottom(newX, max_);
    // Without a pivot both knobs move alike, so y keeps its exact distance to x rather
    // than the coarser one of the knob rows.
    const int64_t y = pivoted ? valueAtKnobBottom(newY, max_) : int64_t{y_} + x - x_;
    // Continuing the unpivoted example: y = 2048 + 6456 - 4096 = 4408, and both levels go out in
    // one notification.
    changeByUser(x, y);
}

void XYPad::changeByUser(int64_t x, int64_t y) {
    // Clamps both levels, redraws and notifies even when nothing changed, so a press at an end
    // still reports the end value.
    x_ = clampLevel(x, max_);
    y_ = clampLevel(y, max_);
    redraw();
    // wparam is x and lparam is the Y level, max_ - y_, the same form setLevels takes; y_ at max
    // reports 0.
    listener_.notify({control_, x_, max_ - y_});
}

}  // namespace j4::ui::live
