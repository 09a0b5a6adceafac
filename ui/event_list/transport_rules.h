#pragma once
// The transport strip's rules as plain C++: what the Play, Stop and Record buttons, the
// clock-mode selector and the time field show for a clock mode and run state, which of
// the window's transport commands are enabled, and the 50 ms poll that turns each clock
// reading into the changes the strip makes.
//
// Thread: the user-interface thread (the window's poll). No locks; the clock is read by
// the caller.
//
// Failure: a reading that failed, or one with a mode, state, status or time out of range
// (the clock's fields may come from a driver), changes nothing: the poll keeps what it
// saw last and reports no update.

#include <optional>
#include <string>

#include "common/clock_fields.h"

namespace j4::ui::event_list {

// A picture button's state as its owner sets it.
enum class ButtonState : int { Enabled = 0, Active = 1, Disabled = 2 };

// The buttons and the mode selector for a mode and run state.
struct TransportLook {
    ButtonState play = ButtonState::Enabled;
    ButtonState stop = ButtonState::Active;
    ButtonState record = ButtonState::Enabled;
    bool modeSelectorEnabled = true;
    bool operator==(const TransportLook&) const = default;
};
[[nodiscard]] TransportLook transportLook(common::ClockMode mode, common::ClockState state);

// The window's transport commands: Play, Stop, Record, the three clock modes, Set Time.
struct TransportCommands {
    bool play = true;
    bool stop = false;
    bool record = true;
    bool modes = true;
    bool setTime = true;
    bool operator==(const TransportCommands&) const = default;
};
[[nodiscard]] TransportCommands transportCommands(common::ClockMode mode, common::ClockState state);

// The time field is there only while the show is stopped in Internal mode.
[[nodiscard]] bool timeFieldShown(common::ClockMode mode, common::ClockState state);

// No timecode indicator shown.
inline constexpr int NO_INDICATOR = -1;

// What one poll changes; an empty member leaves that part as it is.
struct TransportUpdate {
    bool fieldShown = false;                // every poll: shown or hidden
    std::optional<std::string> fieldText;   // the time field's new text
    std::optional<std::string> clockText;   // the framed clock time's new text
    std::optional<common::ClockMode> mode;  // the selector's new icon
    std::optional<TransportLook> look;      // buttons and selector
    std::optional<TransportCommands> commands;
    std::optional<int> indicator;  // NO_INDICATOR or the status whose one shows
    bool focusTable = false;       // entering Step or Timecode mode
};

class TransportPoll {
  public:
    // Nothing when the reading failed or is out of range.
    [[nodiscard]] std::optional<TransportUpdate> update(
        const std::optional<common::ClockReading>& reading);

    // What the last poll saw; -1 before the first (then everything is shown afresh).
    int lastMode() const { return lastMode_; }
    int lastState() const { return lastState_; }
    int lastTime() const { return lastTime_; }
    int lastTimecodeStatus() const { return lastStatus_; }

  private:
    int lastMode_ = -1;
    int lastState_ = -1;
    int lastTime_ = -1;
    int lastStatus_ = -1;  // seen in Timecode mode only
};

// The time text of the field and the framed clock ("hh:mm:ss:ff").
[[nodiscard]] std::string clockFieldText(common::ShowTime time);

// The time Play or Record starts from, read from the field's text: a time entry, the
// empty text giving 0.
[[nodiscard]] common::ShowTime fieldStartTime(const std::string& text);

}  // namespace j4::ui::event_list
