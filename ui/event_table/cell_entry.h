#pragma once
// What the event table's cells show and what typing into them does: the fade text, the
// readings of a typed fade and Cue number, the increments of Ctrl+Up / Ctrl+Down and
// Ctrl+click, and the order in which Tab walks the cells.
//
// Times are read with common::parseTimeEntry; the Event List keeps them ordered, so a
// time is never written into an Event here but handed to the edit path.
//
// Plain C++, no toolkit; any thread.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "common/cue_number.h"
#include "common/time_value.h"
#include "show/event.h"
#include "ui/event_table/table_columns.h"

namespace j4::ui::event_table {

// Which half of a split Fade cell: the fade-out on the left, the fade-in on the right.
enum class FadeHalf { Out, In };

// The largest fade a cell takes, in milliseconds (1000 s).
inline constexpr int32_t MAX_FADE_MS = 1'000'000;
// The latest time a Time cell steps to: 23:59:59:29.
inline constexpr common::TimeValue LAST_TIME_VALUE{86'399, common::FRAMES_PER_SECOND - 1};

// "%d.%d": whole seconds and tenths.
[[nodiscard]] std::string fadeText(int32_t milliseconds);
// A typed fade in seconds: empty, not a number or below 0 gives 0, above 1000 gives
// 1000; the result is whole tenths, in milliseconds ("90" -> 90 000, "1.25" -> 1 200).
[[nodiscard]] int32_t parseFadeEntry(std::string_view text);
// A typed Cue number: base 10; not a number or below 0 gives 0, above 1 000 000 gives
// 1 000 000. Leading blanks and a sign are read, anything after the digits is ignored.
[[nodiscard]] common::CueNumber parseCueEntry(std::string_view text);

// The Event's values after typing into a cell. Each returns whether anything changed.
bool enterFade(show::Event& event, FadeHalf half, std::string_view text);
bool enterCue(show::Event& event, std::string_view text);
bool enterComment(show::Event& event, std::string_view text);

// Ctrl+Up (-1) / Ctrl+Down (+1) on a cell. Fades move by one second: without split
// fade both times move and both become 0 if either would go below it; with split fade
// only the chosen half, not below 0. Fades stop at MAX_FADE_MS, Cues at 0 and
// 1 000 000. Each returns whether anything changed.
bool stepFade(show::Event& event, FadeHalf half, int direction);
bool stepCue(show::Event& event, int direction);
// One frame later or earlier, within 00:00:00:00 .. 23:59:59:29.
[[nodiscard]] common::TimeValue stepTime(common::TimeValue time, int direction);

// The text the cell editor opens with. `shownTime` is the Time cell's text.
[[nodiscard]] std::string cellEditText(const show::Event& event, Column column, FadeHalf half,
                                       const std::string& shownTime);
// Whether the Time cell of this Event shows the loop-relative short text.
[[nodiscard]] bool showsRelativeTime(show::EventRole role);
// The Time cell's text: long text of the absolute time, or the short text of the
// loop-relative time for later loop Events and loop end rows.
[[nodiscard]] std::string timeText(const show::Event& event, common::ShowTime absolute);

// A cell editor's place: a row, one of Time, Fade, Cue number or Comment, and the
// Fade half.
struct EditCell {
    int32_t row = 0;
    Column column = Column::Time;
    FadeHalf half = FadeHalf::In;

    bool operator==(const EditCell&) const = default;
};
// The editor's column for a single-cell mask (Cue name edits the Cue number).
[[nodiscard]] std::optional<Column> editColumn(int mask);
// Tab (forward) and Shift+Tab: Time -> Fade (fade-out half, then fade-in half when the
// row has split fade) -> Cue -> Comment -> Time of the next row; backwards the reverse.
// The first row's Time stays on Shift+Tab, the last row's Comment on Tab.
[[nodiscard]] EditCell tabMove(EditCell cell, bool splitFade, bool forward, int32_t eventCount);

}  // namespace j4::ui::event_table
