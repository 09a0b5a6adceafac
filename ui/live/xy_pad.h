#pragma once
// The X/Y crossfader pad: an X column and a Y column, each a fader column with a label,
// arrows and a knob, and between them a middle column whose arrows move both knobs and
// whose band joins the two knobs and drags them together. Below, four status lines per
// side show the Cue and level of each Event List's X and Y layer.
//
// x and y are the knob positions 0..max (max at the top). The Y layer's level runs the
// other way: the pad reports wparam = x, lparam = max − y after every change the user
// makes, and setLevels takes the two layer levels. Input, capture, repeat and redraw
// work as for the fader strip (fader_strip.h), with a first repeat delay of 500 ms.
//
// Threads: the user-interface thread only. No locks. Values out of range are clamped;
// an Event List index outside 0..3 is refused (false, nothing changed).

#include <array>
#include <cstdint>
#include <functional>
#include <string>

#include "common/cue_number.h"
#include "common/layers.h"
#include "common/level.h"
#include "ui/live/geometry.h"
#include "ui/live/input.h"
#include "ui/live/look.h"
#include "ui/live/notification.h"
#include "ui/live/pointer_state.h"
#include "ui/live/repeat_timer.h"

namespace j4::ui::live {

class XYPad {
  public:
    enum State {
        IDLE = 0,
        X_UP_HOVER = 1,
        Y_UP_HOVER = 2,
        MIDDLE_UP_HOVER = 3,
        X_UP_PRESSED = 4,
        Y_UP_PRESSED = 5,
        MIDDLE_UP_PRESSED = 6,
        X_DOWN_HOVER = 7,
        Y_DOWN_HOVER = 8,
        MIDDLE_DOWN_HOVER = 9,
        X_DOWN_PRESSED = 10,
        Y_DOWN_PRESSED = 11,
        MIDDLE_DOWN_PRESSED = 12,
        X_KNOB_HOVER = 13,
        Y_KNOB_HOVER = 14,
        BAND_HOVER = 15,
        X_KNOB_DRAGGED = 16,
        Y_KNOB_DRAGGED = 17,
        BAND_DRAGGED = 18,
    };
    enum class Column { X = 0, Y = 1, Middle = 2 };
    enum class Side { X = 0, Y = 1 };

    static constexpr int WIDTH = 149;
    static constexpr int HEIGHT = 280;
    static constexpr int X_LEFT = 4;
    static constexpr int MIDDLE_LEFT = 54;  // also the X column's right edge
    static constexpr int Y_LEFT = 94;       // also the middle column's right edge
    static constexpr int Y_RIGHT = 144;
    static constexpr int STATUS_SPLIT = 74;  // X status lines left of it, Y right
    static constexpr int STATUS_TOP = 219;
    static constexpr int STATUS_LINE_HEIGHT = 13;
    // The band is drawn this many rows inside each knob's top and bottom.
    static constexpr int BAND_INSET = 3;

    XYPad(int control, common::Level max, ControlListener& listener, RepeatTimer& timer);
    XYPad(const XYPad&) = delete;
    XYPad& operator=(const XYPad&) = delete;

    // Input.
    void mouseDown(Point p);
    void mouseUp(Point p);
    void mouseMove(Point p);
    void mouseLeave();
    void wheel(int messages);
    bool key(Key k);
    void repeatTick();

    // From the parent.
    // x := xLevel, y := max − yLevel (clamped); redraws; tells nobody.
    void setLevels(common::Level xLevel, common::Level yLevel);
    void setFocused(bool focused);
    // What Event List `list` (0..3) has on its X and Y layers.
    [[nodiscard]] bool setStatus(int list, common::CueNumber xCue, common::Level xLevel,
                                 common::CueNumber yCue, common::Level yLevel);
    // The current Event List, whose status lines stand out.
    [[nodiscard]] bool setCurrentList(int list);
    void setRedrawHandler(std::function<void()> handler) {
        pointer_.setRedrawHandler(std::move(handler));
    }

    // For the painter and the parent.
    int control() const { return control_; }
    common::Level max() const { return max_; }
    int step() const { return step_; }
    common::Level x() const { return x_; }
    common::Level y() const { return y_; }
    common::Level yLevel() const { return max_ - y_; }
    int state() const { return pointer_.state(); }
    bool focused() const { return focused_; }
    int currentList() const { return currentList_; }

    Rect bounds() const { return {0, 0, WIDTH, HEIGHT}; }
    Rect labelRect(Side side) const;
    const char* labelText(Side side) const;
    Rect upArrowRect(Column column) const;
    Rect downArrowRect(Column column) const;
    Rect trackRect(Side side) const;
    Rect bandAreaRect() const;
    Rect knobRect(Side side) const;
    // The band's outline, clockwise from the X knob's upper corner: X side top, Y side
    // top, Y side bottom, X side bottom.
    std::array<Point, 4> band() const;
    Look upArrowLook(Column column) const;
    Look downArrowLook(Column column) const;
    Look knobLook(Side side) const;
    Look bandLook() const;
    // Status line `line` (0..3, the Event List) of a side; an empty rectangle and text
    // for a line outside 0..3.
    Rect statusRect(Side side, int line) const;
    std::string statusText(Side side, int line) const;

  private:
    struct LayerStatus {
        common::CueNumber cue = common::NONE_CUE;
        common::Level level = 0;
    };

    int hoverStateAt(Point p) const;
    bool insideBand(Point p) const;
    // One step of the arrow whose pressed state is `state`.
    void applyArrow(int state);
    void bandDragTo(Point p);
    // A change the user made: store, redraw, report.
    void changeByUser(int64_t x, int64_t y);
    void redraw() const { pointer_.redraw(); }

    int control_;
    common::Level max_;
    int step_;
    ControlListener& listener_;
    RepeatTimer& timer_;
    PointerState pointer_;

    common::Level x_ = 0;
    common::Level y_ = 0;
    bool focused_ = false;
    int currentList_ = 0;
    std::array<std::array<LayerStatus, common::EVENT_LIST_COUNT>, 2> status_{};
};

}  // namespace j4::ui::live
