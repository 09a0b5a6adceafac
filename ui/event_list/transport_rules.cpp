#include "ui/event_list/transport_rules.h"

#include "common/time_entry.h"
#include "common/time_value.h"

namespace j4::ui::event_list {

using common::ClockMode;
using common::ClockState;

TransportLook transportLook(ClockMode mode, ClockState state) {
    switch (state) {
        case ClockState::Playing:
            return {ButtonState::Active, ButtonState::Enabled, ButtonState::Disabled, false};
        case ClockState::Recording:
            return {ButtonState::Disabled, ButtonState::Enabled, ButtonState::Active, false};
        case ClockState::Stopped:
            break;
    }
    // Record is not available in Step mode.
    return {ButtonState::Enabled, ButtonState::Active,
            mode == ClockMode::Step ? ButtonState::Disabled : ButtonState::Enabled, true};
}

TransportCommands transportCommands(ClockMode mode, ClockState state) {
    const bool stopped = state == ClockState::Stopped;
    return {stopped, !stopped, stopped && mode != ClockMode::Step, stopped,
            stopped && mode == ClockMode::Internal};
}

bool timeFieldShown(ClockMode mode, ClockState state) {
    return mode == ClockMode::Internal && state == ClockState::Stopped;
}

std::string clockFieldText(common::ShowTime time) {
    return common::TimeValue::fromMilliseconds(time).longText();
}

common::ShowTime fieldStartTime(const std::string& text) {
    const auto entry = common::parseTimeEntry(text);
    return entry ? entry->toMilliseconds() : 0;
}

std::optional<TransportUpdate> TransportPoll::update(
    const std::optional<common::ClockReading>& reading) {
    if (!reading) return std::nullopt;
    const int mode = static_cast<int>(reading->mode);
    const int state = static_cast<int>(reading->state);
    const int status = static_cast<int>(reading->timecode);
    const common::ShowTime time = reading->time;
    if (!common::isClockMode(mode) || !common::isClockState(state) ||
        !common::isTimecodeStatus(status) || time < 0 || time >= common::MS_PER_DAY)
        return std::nullopt;

    TransportUpdate u;
    const bool modeChanged = mode != lastMode_;
    const bool stateChanged = state != lastState_;
    const bool timeChanged = time != lastTime_;
    u.fieldShown = timeFieldShown(reading->mode, reading->state);
    // The field takes the clock time when the show comes to rest in Internal mode, and
    // follows the clock while it rests (a marker moved it); otherwise what the user
    // typed stays for the next Play.
    if (u.fieldShown && (modeChanged || stateChanged || timeChanged))
        u.fieldText = clockFieldText(time);
    // The framed time follows the clock in every state, so it is current whenever the
    // field gives way to it.
    if (timeChanged) u.clockText = clockFieldText(time);

    if (modeChanged) {
        u.mode = reading->mode;
        if (reading->mode != ClockMode::Timecode) {
            u.indicator = NO_INDICATOR;
            // Coming back to Timecode mode shows the indicator of the status then,
            // even when it is the one seen before leaving.
            lastStatus_ = -1;
        }
        u.focusTable = reading->mode != ClockMode::Internal;
    }
    if (modeChanged || stateChanged) {
        u.look = transportLook(reading->mode, reading->state);
        u.commands = transportCommands(reading->mode, reading->state);
    }
    if (reading->mode == ClockMode::Timecode && status != lastStatus_) {
        u.indicator = status;
        lastStatus_ = status;
    }
    lastMode_ = mode;
    lastState_ = state;
    lastTime_ = time;
    return u;
}

}  // namespace j4::ui::event_list
