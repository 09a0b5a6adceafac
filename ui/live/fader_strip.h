#pragma once
// The vertical fader strip of the grand master (and, extended, of each submaster): a
// label, an up arrow, a track with a knob, a down arrow and the percent text, stacked in
// a column 240 rows high. It holds the value 0..max, turns pointer, wheel and key input
// into new values and tells its parent each change the user made; the parent pushes
// values back with setValue, which tells nobody.
//
// Input arrives as plain values in the strip's own coordinates: a press and release of
// the left button, moves, the pointer leaving, wheel messages, the keys of input.h and
// ticks of the injected repeat timer. A press captures the pointer until the release,
// as the toolkit's implicit grab does, so moves outside the strip still drag the knob.
// Every value the user makes is reported, also one equal to the old value (an arrow
// held at the end of the range keeps reporting), as the parent expects.
//
// Painting: every part is horizontally centred and its picture is PICTURE_WIDTH wide,
// wider than a submaster strip, so a painter clips to bounds(); the hit areas are those
// rectangles. redraw handler: called after anything a painter shows has changed.
//
// Threads: the user-interface thread only. No locks. Out-of-range input (a value beyond
// 0..max, a max below 1) is clamped, never refused.

#include <cstdint>
#include <functional>
#include <string>

#include "common/level.h"
#include "ui/live/geometry.h"
#include "ui/live/input.h"
#include "ui/live/look.h"
#include "ui/live/notification.h"
#include "ui/live/pointer_state.h"
#include "ui/live/repeat_timer.h"

namespace j4::ui::live {

class FaderStrip {
  public:
    enum State {
        IDLE = 0,
        UP_ARROW_HOVER = 1,
        UP_ARROW_PRESSED = 2,
        DOWN_ARROW_HOVER = 3,
        DOWN_ARROW_PRESSED = 4,
        KNOB_HOVER = 5,
        KNOB_DRAGGED = 6,
    };

    static constexpr int HEIGHT = 240;
    static constexpr int PICTURE_WIDTH = 64;
    static constexpr int PERCENT_TOP = 222;
    static constexpr int PERCENT_BOTTOM = 238;

    // `control` is the identifier the notifications carry; `width` the strip's width in
    // the parent (60 for the grand master, 50 for a submaster).
    FaderStrip(int control, std::string label, int width, common::Level max,
               ControlListener& listener, RepeatTimer& timer);
    virtual ~FaderStrip() = default;
    FaderStrip(const FaderStrip&) = delete;
    FaderStrip& operator=(const FaderStrip&) = delete;

    // Input.
    virtual void mouseDown(Point p);
    virtual void mouseUp(Point p);
    virtual void mouseMove(Point p);
    virtual void mouseLeave();
    // `messages` wheel messages: above 0 forward (up), below 0 backward.
    void wheel(int messages);
    // A key forwarded while the strip is the focus target; true when it acted on it.
    bool key(Key k);
    void repeatTick();

    // From the parent.
    // Stores v (clamped) and redraws when it differs; tells nobody.
    void setValue(common::Level v);
    void setFocused(bool focused);
    void setRedrawHandler(std::function<void()> handler) {
        pointer_.setRedrawHandler(std::move(handler));
    }

    // For the painter and the parent.
    int control() const { return control_; }
    common::Level value() const { return value_; }
    common::Level max() const { return max_; }
    int step() const { return step_; }
    int state() const { return pointer_.state(); }
    bool focused() const { return focused_; }
    bool mouseCaptured() const { return pointer_.captured(); }
    const std::string& label() const { return label_; }
    std::string percentText() const;
    Look upArrowLook() const { return lookOf(UP_ARROW_HOVER); }
    Look downArrowLook() const { return lookOf(DOWN_ARROW_HOVER); }
    Look knobLook() const { return lookOf(KNOB_HOVER); }
    Cursor cursorAt(Point p) const;

    Rect bounds() const { return {0, 0, width_, height_}; }
    Rect labelRect() const { return {0, 0, width_, 16}; }
    Rect upArrowRect() const;
    Rect trackRect() const;
    Rect downArrowRect() const;
    Rect knobRect() const;
    Rect percentRect() const { return {0, PERCENT_TOP, width_, PERCENT_BOTTOM}; }

  protected:
    FaderStrip(int control, std::string label, int width, int height, common::Level max,
               ControlListener& listener, RepeatTimer& timer);
    // A picture column of the strip from row top to row bottom.
    Rect pictureRect(int top, int bottom) const;
    void redraw() const { pointer_.redraw(); }
    void send(int wparam, int lparam);

  private:
    // The three looks of the part whose hover state is `hover` (pressed is hover + 1).
    Look lookOf(int hover) const;
    int hoverStateAt(Point p) const;
    // A change the user made: store, redraw, report.
    void changeByUser(int64_t v);

    int control_;
    std::string label_;
    int width_;
    int height_;
    common::Level max_;
    int step_;
    ControlListener& listener_;
    RepeatTimer& timer_;
    PointerState pointer_;

    common::Level value_ = 0;
    bool focused_ = false;
};

}  // namespace j4::ui::live
