#pragma once
// What a paste of copied Events does to the table's selection, before anything is
// changed. Whole rows (a copy of mask 15) are pasted by the edit path in one step
// (console::ShowSession::pasteEventRows, which refuses overlapping times); cells are
// pasted row by row onto the selected rows.
//
// Cells: a single copied Time pastes nothing; a single copied cell of one column pastes
// only onto a single selected cell of that column. Otherwise record k goes to row
// first + k (rows past the list's end are dropped) and gives it, as the copy's mask
// says, the split-fade flag and both fades, the Cue number, the comment. Times and stop
// flags are never pasted into cells.
//
// Plain C++, no toolkit; any thread.

#include <cstdint>
#include <vector>

#include "show/event.h"
#include "ui/event_table/event_clipboard.h"
#include "ui/event_table/table_selection.h"

namespace j4::ui::event_table {

enum class PasteKind { Nothing, Rows, Cells };

struct PastePlan {
    PasteKind kind = PasteKind::Nothing;
    int32_t first = 0;  // Rows: the selected rows; Cells: the rows pasted into
    int32_t last = 0;

    bool operator==(const PastePlan&) const = default;
};

[[nodiscard]] PastePlan planPaste(const EventClip& clip, const Selection& selection,
                                  int32_t eventCount);
// Gives the Event the fields of the record the copy's mask holds (cells). Returns
// whether anything changed.
bool pasteIntoEvent(show::Event& event, const ClipRecord& record, int clipMask);
// The Events of a row paste, their times relative to the first (record 0).
[[nodiscard]] std::vector<show::Event> pastedRows(const EventClip& clip);

}  // namespace j4::ui::event_table
