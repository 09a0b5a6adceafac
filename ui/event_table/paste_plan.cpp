/*
 * Decides what a paste will cover from the clip's record count, its mask and the selection, and
 * copies clip records into Events field by field.
 */
#include "ui/event_table/paste_plan.h"

#include <algorithm>

namespace j4::ui::event_table {

PastePlan planPaste(const EventClip& clip, const Selection& selection, int32_t eventCount) {
    const auto records = static_cast<int64_t>(clip.records.size());
    // Nothing is planned for an empty clip, an empty selection, or a selection starting past the
    // last Event.
    if (records == 0 || selection.empty() || selection.first >= eventCount) return {};
    if (clip.mask == MASK_ROWS)
        return {PasteKind::Rows, selection.first, std::min(selection.last, eventCount - 1)};
    if (records == 1) {
        if (clip.mask == MASK_TIME) return {};
        const bool oneColumn =
            clip.mask == MASK_FADE || clip.mask == MASK_CUE || clip.mask == MASK_COMMENT;
        if (oneColumn && !(selection.singleCell() && selection.mask == clip.mask)) return {};
    }
    // One row per record from selection.first, clamped to the list: 5 records at first 8 in a
    // 10-Event list cover rows 8 to 9.
    const int64_t last = std::min<int64_t>(int64_t{selection.first} + records - 1, eventCount - 1);
    return {PasteKind::Cells, selection.first, static_cast<int32_t>(last)};
}

bool pasteIntoEvent(show::Event& e, const ClipRecord& r, int clipMask) {
    // Comparing with a copy of the Event reports whether the paste changed it.
    const show::Event before = e;
    if (clipMask & MASK_FADE) {
        e.splitFade = r.splitFade;
        e.fadeIn = r.fadeIn;
        e.fadeOut = r.fadeOut;
    }
    if (clipMask & MASK_CUE) e.cue = r.cue;
    if (clipMask & MASK_COMMENT) e.comment = r.comment;
    return !(e == before);
}

std::vector<show::Event> pastedRows(const EventClip& clip) {
    std::vector<show::Event> rows;
    rows.reserve(clip.records.size());
    for (const ClipRecord& r : clip.records) {
        show::Event e;
        e.time = r.time;
        e.splitFade = r.splitFade;
        e.stop = r.stop;
        e.fadeIn = r.fadeIn;
        e.fadeOut = r.fadeOut;
        e.cue = r.cue;
        e.comment = r.comment;
        rows.push_back(std::move(e));
    }
    return rows;
}

}  // namespace j4::ui::event_table
