#pragma once
// A submaster's strip: the fader strip plus a bump button and the line with the name of
// the Cue the submaster shows, 280 rows high.
//
// The bump is held by the left button (mouse-held) or by a key (key-held: a flash key
// or Space, which the parent forwards as pressByKey). One holder at a time: a click is
// ignored while a key holds the bump and a key while the button holds it, and a key
// press while that key already holds it (auto-repeat) does nothing. Momentary (Flash
// and Solo modes): the bump is down while held. Toggling (Latch mode): a first press
// and release latches it, the next one releases it. The parent hears BUMP_WENT_DOWN
// (wparam 0) when the bump goes down and BUMP_CAME_UP when it comes up, never while it
// only changes between pressed and latched.
//
// Threads, failures: as the fader strip.

#include <string>

#include "common/cue_number.h"
#include "ui/live/fader_strip.h"

namespace j4::ui::live {

class SubmasterStrip final : public FaderStrip {
  public:
    enum BumpState {
        BUMP_IDLE = 0,
        BUMP_HOVER = 7,
        BUMP_PRESSED = 8,
        BUMP_PRESSED_LATCHED = 9,  // pressed again while latched: comes up on release
        BUMP_LATCHED = 10,
    };
    // Which of the bump pictures to draw; momentary() picks the set (momentary pictures
    // have no latched variant).
    enum class BumpLook { Idle, Hover, Pressed, Latched };

    static constexpr int HEIGHT = 280;
    static constexpr int BUMP_TOP = 238;
    static constexpr int BUMP_BOTTOM = 262;
    static constexpr int CUE_NAME_BOTTOM = 278;
    static constexpr int CUE_NAME_INSET = 2;

    // Submaster `index` 0..23: identifier FIRST_SUBMASTER_CONTROL + index, label index + 1.
    SubmasterStrip(int index, int width, common::Level max, ControlListener& listener,
                   RepeatTimer& timer);

    void mouseDown(Point p) override;
    void mouseUp(Point p) override;
    void mouseMove(Point p) override;
    void mouseLeave() override;

    // A flash key or Space went down (true) or up (false).
    void pressByKey(bool down);
    // Momentary (Flash, Solo) or toggling (Latch). A latched bump comes up at once and
    // tells the parent before this returns, so the parent restores the level under the
    // mode it is leaving.
    void setMomentary(bool momentary);
    // Brings the bump up whatever holds it, before the bump mode changes: a bump that is
    // down or latched comes up and tells the parent (true); otherwise nothing (false).
    // The button or key that held it stays "held" until it is let go, so its release and
    // the key's auto-repeat do nothing.
    bool releaseForModeChange();
    // The Cue assigned to the submaster (0 for none) and its name.
    void setCue(common::CueNumber cue, std::string name);

    int index() const { return index_; }
    int bumpState() const { return bumpState_; }
    bool momentary() const { return momentary_; }
    bool mouseHeld() const { return mouseHeld_; }
    bool keyHeld() const { return keyHeld_; }
    BumpLook bumpLook() const;
    // The bump's text: the Cue number, "%d".
    std::string bumpText() const { return std::to_string(cue_); }
    const std::string& cueName() const { return cueName_; }

    Rect bumpRect() const { return pictureRect(BUMP_TOP, BUMP_BOTTOM); }
    // The bump's text area: one pixel right and down while pressed or latched.
    Rect bumpTextRect() const;
    Rect cueNameRect() const;

  private:
    void pressBump();
    void releaseBump();
    void setBumpState(int state);

    int index_;
    int bumpState_ = BUMP_IDLE;
    bool momentary_ = true;
    bool mouseHeld_ = false;
    bool keyHeld_ = false;
    common::CueNumber cue_ = common::NONE_CUE;
    std::string cueName_;
};

}  // namespace j4::ui::live
