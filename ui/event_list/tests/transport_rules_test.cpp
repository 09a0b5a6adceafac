// The transport strip's rules: what the buttons, the selector, the field and the commands
// show for every mode and run state, and the poll's decisions over a run of clock
// readings (failed and out-of-range readings change nothing).
#include "ui/event_list/transport_rules.h"

#include <gtest/gtest.h>

namespace j4::ui::event_list {
namespace {

using common::ClockMode;
using common::ClockReading;
using common::ClockState;
using common::TimecodeStatus;
// One-letter names keep the case tables to one line per case.
constexpr auto E = ButtonState::Enabled;
constexpr auto A = ButtonState::Active;
constexpr auto D = ButtonState::Disabled;

TEST(TransportRules, ButtonsCommandsAndFieldForEveryModeAndState) {
    struct Case {
        ClockMode mode;
        ClockState state;
        TransportLook look;
        // Entries follow the struct's order, so {1, 0, 1, 1, 1} enables everything but Stop.
        TransportCommands commands;  // play, stop, record, modes, set time
        bool field;
    };
    const Case cases[] = {
        {ClockMode::Internal, ClockState::Stopped, {E, A, E, true}, {1, 0, 1, 1, 1}, true},
        {ClockMode::Timecode, ClockState::Stopped, {E, A, E, true}, {1, 0, 1, 1, 0}, false},
        // Record is not available in Step mode.
        {ClockMode::Step, ClockState::Stopped, {E, A, D, true}, {1, 0, 0, 1, 0}, false},
        {ClockMode::Internal, ClockState::Playing, {A, E, D, false}, {0, 1, 0, 0, 0}, false},
        {ClockMode::Timecode, ClockState::Playing, {A, E, D, false}, {0, 1, 0, 0, 0}, false},
        {ClockMode::Step, ClockState::Playing, {A, E, D, false}, {0, 1, 0, 0, 0}, false},
        {ClockMode::Internal, ClockState::Recording, {D, E, A, false}, {0, 1, 0, 0, 0}, false},
        {ClockMode::Timecode, ClockState::Recording, {D, E, A, false}, {0, 1, 0, 0, 0}, false},
    };
    for (const Case& c : cases) {
        // The trace names the failing case by the enums' integer values.
        SCOPED_TRACE(::testing::Message() << "mode " << static_cast<int>(c.mode) << " state "
                                          << static_cast<int>(c.state));
        EXPECT_EQ(transportLook(c.mode, c.state), c.look);
        EXPECT_EQ(transportCommands(c.mode, c.state), c.commands);
        EXPECT_EQ(timeFieldShown(c.mode, c.state), c.field);
    }
}

// One poll: the reading (none for a failed read) and what the update must say. Empty
// expectations mean "left as it is".
struct Step {
    // Named in the failure trace through SCOPED_TRACE.
    const char* what;
    std::optional<ClockReading> reading;
    // False when update() must return nothing; the fields after this one are then not checked.
    bool updated = true;
    // Reported on every poll, even when nothing else changed.
    bool fieldShown = false;
    std::optional<std::string> fieldText = {};
    std::optional<std::string> clockText = {};
    std::optional<ClockMode> mode = {};
    std::optional<TransportLook> look = {};
    // NO_INDICATOR hides all indicators; 0 to 2 is the status whose indicator shows.
    std::optional<int> indicator = {};
    // Expected true only on a poll that moves into Step or Timecode mode.
    bool focusTable = false;
};

// Builds a reading whose status is Receiving unless one is given, so most steps vary only the
// time, mode and state.
ClockReading at(int time, ClockMode mode, ClockState state,
                TimecodeStatus status = TimecodeStatus::Receiving) {
    return {time, mode, state, status};
}

TEST(TransportPoll, FollowsTheClockAndChangesOnlyWhatChanged) {
    const auto I = ClockMode::Internal, T = ClockMode::Timecode, S = ClockMode::Step;
    const auto stopped = ClockState::Stopped, playing = ClockState::Playing;
    const TransportLook stoppedLook{E, A, E, true}, playingLook{A, E, D, false};
    const TransportLook stepLook{E, A, D, true};
    const auto none = TimecodeStatus::None, lost = TimecodeStatus::LostFreeRunning;
    // Out-of-range mode and status values can only be made by casting, as they would arrive from a
    // driver.
    ClockReading badMode = at(0, I, stopped);
    badMode.mode = static_cast<ClockMode>(7);
    ClockReading badStatus = at(0, I, stopped);
    badStatus.timecode = static_cast<TimecodeStatus>(-2);

    // The steps share one TransportPoll and run in order. Each expectation depends on what the
    // earlier steps left as the last mode, state, time and status.
    const Step steps[] = {
        {"first reading shows everything", at(5000, I, stopped), true, true, "00:00:05:00",
         "00:00:05:00", I, stoppedLook, NO_INDICATOR},
        {"nothing new", at(5000, I, stopped), true, true},
        {"a failed read changes nothing", std::nullopt, false},
        {"a mode out of range is a failed read", badMode, false},
        {"a status out of range is a failed read", badStatus, false},
        {"a time before zero is a failed read", at(-5, I, stopped), false},
        {"a time past the day is a failed read", at(86'400'000, I, stopped), false},
        {"still nothing new after them", at(5000, I, stopped), true, true},
        {"a marker moved the resting clock", at(7000, I, stopped), true, true, "00:00:07:00",
         "00:00:07:00"},
        {"playing hides the field", at(7000, I, playing), true, false, {}, {}, {}, playingLook},
        {"the framed time follows", at(7033, I, playing), true, false, {}, "00:00:07:01"},
        {"stopping shows the field with the time",
         at(8000, I, stopped),
         true,
         true,
         "00:00:08:00",
         "00:00:08:00",
         {},
         stoppedLook},
        {"Step mode: no Record, table focused",
         at(8000, S, stopped),
         true,
         false,
         {},
         {},
         S,
         stepLook,
         NO_INDICATOR,
         true},
        {"Timecode mode shows its status",
         at(0, T, stopped, none),
         true,
         false,
         {},
         "00:00:00:00",
         T,
         stoppedLook,
         0,
         true},
        {"the status changes", at(0, T, stopped, lost), true, false, {}, {}, {}, {}, 2},
        {"Internal hides the indicator",
         at(0, I, stopped, lost),
         true,
         true,
         "00:00:00:00",
         {},
         I,
         stoppedLook,
         NO_INDICATOR},
        {"back in Timecode the same status shows again",
         at(0, T, stopped, lost),
         true,
         false,
         {},
         {},
         T,
         stoppedLook,
         2,
         true},
    };
    // A new poll has -1 everywhere, so the first reading counts as a change in mode, state and
    // time.
    TransportPoll poll;
    for (const Step& s : steps) {
        SCOPED_TRACE(s.what);
        const auto u = poll.update(s.reading);
        // ASSERT stops the step here, because a missing update has no members to compare.
        ASSERT_EQ(u.has_value(), s.updated);
        // A refused reading leaves the poll's last values untouched. That is why the later "still
        // nothing new" step reports no change.
        if (!u) continue;
        EXPECT_EQ(u->fieldShown, s.fieldShown);
        EXPECT_EQ(u->fieldText, s.fieldText);
        EXPECT_EQ(u->clockText, s.clockText);
        EXPECT_EQ(u->mode, s.mode);
        EXPECT_EQ(u->look, s.look);
        // The commands are filled exactly when the look is, both on a mode or state change.
        EXPECT_EQ(u->commands.has_value(), s.look.has_value());
        EXPECT_EQ(u->indicator, s.indicator);
        EXPECT_EQ(u->focusTable, s.focusTable);
    }
    // After the last step the poll holds Timecode (1) and LostFreeRunning (2). The Internal step
    // in between had reset the status to -1, so the same status was reported again.
    EXPECT_EQ(poll.lastMode(), 1);
    EXPECT_EQ(poll.lastTimecodeStatus(), 2);
}

// The cases imply 30 frames a second: five frames are 167 ms, and "2.3" is 2000 + 3 frames of
// about 33 ms = 2100.
TEST(TransportRules, StartTimeFromTheField) {
    const std::pair<const char*, common::ShowTime> cases[] = {
        {"", 0},
        {"00:01:00:00", 60'000},
        {"1:00:00", 60'000},  // read from the end: minutes, seconds, frames
        {"5", 167},           // five frames
        {"2.3", 2'100},
    };
    // The empty text is not a valid entry, and it gives 0.
    for (const auto& [text, time] : cases) EXPECT_EQ(fieldStartTime(text), time) << text;
    EXPECT_EQ(clockFieldText(60'000), "00:01:00:00");
    // Empty text must round-trip to the all-zero clock text the field shows.
    EXPECT_EQ(clockFieldText(fieldStartTime("")), "00:00:00:00");
}

}  // namespace
}  // namespace j4::ui::event_list
