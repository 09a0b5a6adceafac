#pragma once
// What a live control tells its parent, and the numbers both sides agree on.
//
// A control reports every change as a Notification: `control` is its identifier (also
// the message number the main window dispatches on), `wparam` and `lparam` carry the
// values below. The listener is called directly, before the control's operation
// returns, and on the user-interface thread only. The control has already stored its
// new state when it calls, so a listener may call back into it. A parent must handle a
// notification at once rather than queue it: a bump released by a change of bump mode
// relies on its "came up" being handled while the old mode is still in force.

namespace j4::ui::live {

struct Notification {
    int control = 0;
    int wparam = 0;
    int lparam = 0;
    friend bool operator==(const Notification&, const Notification&) = default;
};

class ControlListener {
  public:
    virtual ~ControlListener() = default;
    virtual void notify(const Notification& n) = 0;
};

// Control identifiers in the main window.
inline constexpr int FIRST_SUBMASTER_CONTROL = 1124;  // submaster strip i: 1124 + i, i 0..23
inline constexpr int GRAND_MASTER_CONTROL = 1224;
inline constexpr int BUMP_MODE_CONTROL = 1225;
inline constexpr int XY_PAD_CONTROL = 1226;

// lparam of a fader or submaster strip's notification (wparam is the value, or 0 for a
// bump).
inline constexpr int FADER_MOVED = 0;
inline constexpr int BUMP_WENT_DOWN = 1;
inline constexpr int BUMP_CAME_UP = 2;

// Bump modes: wparam of the selector's notification.
enum class BumpMode { Flash = 1, Latch = 2, Solo = 3 };

// Menu commands that select a bump mode; the checked item is MENU_BUMP_MODE_BASE + mode.
inline constexpr int MENU_BUMP_MODE_BASE = 40117;
inline constexpr int CMD_BUMP_FLASH = 40118;
inline constexpr int CMD_BUMP_LATCH = 40119;
inline constexpr int CMD_BUMP_SOLO = 40120;

}  // namespace j4::ui::live
