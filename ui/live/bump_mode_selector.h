#pragma once
// The Flash / Latch / Solo selector: three round buttons in a column, each with its
// label to the right. A press on a button or on its label selects that mode at once;
// the parent hears wparam = the new mode (lparam 0), and hears nothing when the mode
// was already selected. The menu commands of the three modes select in the same way.
//
// Geometry scales with the control: buttons 30 % of the width wide and high, 10 % of
// the width from the left edge, at 0 %, 33 % and 66 % of the height; labels from half
// the width to the right edge, at 2 %, 35 % and 68 % of the height, 13 % of it tall.
//
// Threads: the user-interface thread only. No locks. An unknown command is refused
// (false, nothing changed).

#include <functional>

#include "ui/live/geometry.h"
#include "ui/live/look.h"
#include "ui/live/notification.h"
#include "ui/live/pointer_state.h"

namespace j4::ui::live {

class BumpModeSelector {
  public:
    // 0 idle; hover on mode m is 2m - 1, pressed 2m.
    enum State {
        IDLE = 0,
        FLASH_HOVER = 1,
        FLASH_PRESSED = 2,
        LATCH_HOVER = 3,
        LATCH_PRESSED = 4,
        SOLO_HOVER = 5,
        SOLO_PRESSED = 6,
    };

    BumpModeSelector(int control, int width, int height, ControlListener& listener);
    BumpModeSelector(const BumpModeSelector&) = delete;
    BumpModeSelector& operator=(const BumpModeSelector&) = delete;

    void mouseDown(Point p);
    void mouseUp(Point p);
    void mouseMove(Point p);
    void mouseLeave();
    // CMD_BUMP_FLASH..CMD_BUMP_SOLO select a mode as a click would.
    [[nodiscard]] bool command(int command);
    void setRedrawHandler(std::function<void()> handler) {
        pointer_.setRedrawHandler(std::move(handler));
    }

    int control() const { return control_; }
    BumpMode mode() const { return mode_; }
    int state() const { return pointer_.state(); }
    // Whether menu item `command` carries the check mark: MENU_BUMP_MODE_BASE + mode.
    bool menuItemChecked(int command) const;

    Rect bounds() const { return {0, 0, width_, height_}; }
    Rect buttonRect(BumpMode mode) const;
    Rect labelRect(BumpMode mode) const;
    const char* labelText(BumpMode mode) const;
    Look buttonLook(BumpMode mode) const;
    // The selected mode's button is drawn lit.
    bool lit(BumpMode mode) const { return mode == mode_; }

  private:
    // The mode whose button or label holds p, or 0.
    int modeAt(Point p) const;
    void select(BumpMode mode);

    int control_;
    int width_;
    int height_;
    ControlListener& listener_;
    PointerState pointer_;
    BumpMode mode_ = BumpMode::Flash;
};

}  // namespace j4::ui::live
