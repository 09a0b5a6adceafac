/*
 * Turns what the user types or steps in a table cell into Event values, and gives the cell editor
 * its starting text and its next place on Tab. Typed fades and Cue numbers are parsed into clamped
 * numbers, then written into a caller's Event copy, and every enter/step function reports whether
 * that copy changed. Fades are stored in milliseconds but entered and shown in whole tenths of a
 * second. tabMove walks one row's cells, then moves to the next or previous row.
 */
#include "ui/event_table/cell_entry.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>

namespace j4::ui::event_table {

using common::CueNumber;
using common::TimeValue;
using show::Event;
using show::EventRole;

namespace {

// Drops only spaces and tabs, so "  \t1.5" parses like "1.5".
std::string_view trimmedFront(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
    return text;
}

// Keeps a fade within 0..MAX_FADE_MS. It takes int64 so that sums like fade + 1000 near the limit
// cannot overflow before clamping.
int32_t clampFade(int64_t ms) {
    return static_cast<int32_t>(std::clamp<int64_t>(ms, 0, MAX_FADE_MS));
}

}  // namespace

// Truncates to tenths rather than rounding: 1550 ms gives "1.5" and 90 000 ms gives "90.0".
std::string fadeText(int32_t milliseconds) {
    char text[32];
    std::snprintf(text, sizeof text, "%d.%d", milliseconds / 1000, (milliseconds % 1000) / 100);
    return text;
}

int32_t parseFadeEntry(std::string_view text) {
    text = trimmedFront(text);
    // from_chars does not accept a leading '+', so it is removed here. Anything after the number
    // is ignored because `end` is not checked, so "2.5s" reads as 2.5.
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    double seconds = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), seconds);
    // Covers text that is not a number, NaN, zero and negative values alike; each yields 0. A "-"
    // left in the text is parsed as a negative number and also ends up here.
    if (error != std::errc{} || std::isnan(seconds) || seconds <= 0) return 0;
    // Also catches a parsed infinity. Without this check, seconds * 10 could overflow the int64
    // cast below.
    if (seconds >= 1000) return MAX_FADE_MS;
    // A tiny margin keeps typed tenths whole: 0.7 s is 6.9999... tenths in binary.
    const auto tenths = static_cast<int64_t>(std::floor(seconds * 10 + 1e-9));
    // Example: "1.25" gives 12.5 + 1e-9, which floors to 12 tenths, so 1200 ms.
    return clampFade(tenths * 100);
}

CueNumber parseCueEntry(std::string_view text) {
    text = trimmedFront(text);
    bool negative = false;
    if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    int64_t value = 0;
    size_t digits = 0;
    for (const char c : text) {
        if (c < '0' || c > '9') break;
        // The running value stops at LAST_CUE + 1, so a long run of digits cannot overflow int64
        // and still counts as above the range.
        value = std::min<int64_t>(value * 10 + (c - '0'), int64_t{common::LAST_CUE} + 1);
        ++digits;
    }
    // "-0" is also refused here, because the sign is checked rather than the value. With no digits
    // at all, as in "" or "abc", the result is NONE_CUE as well.
    if (digits == 0 || negative) return common::NONE_CUE;
    // Example: "2000000x" reads digits until the 'x', caps the value, and returns LAST_CUE.
    return static_cast<CueNumber>(std::min<int64_t>(value, common::LAST_CUE));
}

bool enterFade(Event& e, FadeHalf half, std::string_view text) {
    // A whole-Event copy, so the return value reflects any change, including a typed value equal
    // to the old one (false).
    const Event before = e;
    const int32_t ms = parseFadeEntry(text);
    // Without split fade the two halves are kept equal, so one typed value sets both regardless of
    // `half`.
    if (!e.splitFade) {
        e.fadeIn = ms;
        e.fadeOut = ms;
    } else if (half == FadeHalf::Out) {
        e.fadeOut = ms;
    } else {
        e.fadeIn = ms;
    }
    return !(e == before);
}

bool enterCue(Event& e, std::string_view text) {
    const CueNumber cue = parseCueEntry(text);
    if (cue == e.cue) return false;
    e.cue = cue;
    return true;
}

bool enterComment(Event& e, std::string_view text) {
    if (e.comment == text) return false;
    e.comment = std::string(text);
    return true;
}

bool stepFade(Event& e, FadeHalf half, int direction) {
    const Event before = e;
    // Any direction of 0 or more counts as one step forward.
    const int64_t delta = direction >= 0 ? 1000 : -1000;
    if (!e.splitFade) {
        const int64_t in = e.fadeIn + delta;
        const int64_t out = e.fadeOut + delta;
        // Both halves floor together. Example: fadeIn 500, fadeOut 2000, stepping back gives -500
        // and 1000, so both become 0 instead of only the fade-in.
        if (in < 0 || out < 0) {
            e.fadeIn = 0;
            e.fadeOut = 0;
        } else {
            e.fadeIn = clampFade(in);
            e.fadeOut = clampFade(out);
        }
    } else {
        int32_t& fade = half == FadeHalf::Out ? e.fadeOut : e.fadeIn;
        // Here fade + delta is computed in int64 before clamping, so only this half moves, staying
        // within 0..MAX_FADE_MS.
        fade = clampFade(fade + delta);
    }
    return !(e == before);
}

bool stepCue(Event& e, int direction) {
    const CueNumber cue = static_cast<CueNumber>(
        std::clamp<int64_t>(int64_t{e.cue} + (direction >= 0 ? 1 : -1), 0, common::LAST_CUE));
    if (cue == e.cue) return false;
    e.cue = cue;
    return true;
}

TimeValue stepTime(TimeValue time, int direction) {
    // A time beyond the range is first pulled back to LAST_TIME_VALUE, so stepping always starts
    // from inside the range.
    if (time > LAST_TIME_VALUE) time = LAST_TIME_VALUE;
    if (direction < 0) return time.previousFrame();
    // Forward stepping stops at 23:59:59:29 and never wraps to the next day.
    return time >= LAST_TIME_VALUE ? LAST_TIME_VALUE : time.nextFrame();
}

bool showsRelativeTime(EventRole role) {
    return role == EventRole::LoopMember || role == EventRole::LoopEnd;
}

std::string timeText(const Event& e, common::ShowTime absolute) {
    // Loop members and loop ends show their stored time, which is relative to the loop. Every
    // other row shows the absolute time passed in.
    if (showsRelativeTime(e.role)) return TimeValue::fromMilliseconds(e.time).shortText();
    return TimeValue::fromMilliseconds(absolute).longText();
}

std::string cellEditText(const Event& e, Column column, FadeHalf half,
                         const std::string& shownTime) {
    switch (column) {
        case Column::Time:
            return shownTime;
        case Column::Fade:
            // Without split fade both halves hold the same value, so the fade-in is shown whatever
            // `half` is.
            return fadeText(e.splitFade && half == FadeHalf::Out ? e.fadeOut : e.fadeIn);
        case Column::CueNumber:
        // A Cue name cell opens on the Cue number, since the number is what the editor changes.
        case Column::CueName:
            return std::to_string(e.cue);
        case Column::Comment:
            return e.comment;
        case Column::Marker:
            break;
    }
    return {};
}

// Only a mask with exactly one column bit maps to an editor column. Combined masks, and the
// Cue-name-only case, return nullopt.
std::optional<Column> editColumn(int mask) {
    switch (mask) {
        case MASK_TIME:
            return Column::Time;
        case MASK_FADE:
            return Column::Fade;
        case MASK_CUE:
            return Column::CueNumber;
        case MASK_COMMENT:
            return Column::Comment;
        default:
            return std::nullopt;
    }
}

// Example with split fade, going forward: Time goes to Fade Out, then Fade In, then CueNumber,
// then Comment, then the next row's Time.
EditCell tabMove(EditCell cell, bool splitFade, bool forward, int32_t eventCount) {
    EditCell to = cell;
    if (forward) {
        switch (cell.column) {
            case Column::Time:
                to.column = Column::Fade;
                // Without split fade the Fade cell is a single cell, and it is addressed as the In
                // half.
                to.half = splitFade ? FadeHalf::Out : FadeHalf::In;
                break;
            case Column::Fade:
                if (splitFade && cell.half == FadeHalf::Out)
                    to.half = FadeHalf::In;
                else
                    to.column = Column::CueNumber;
                break;
            case Column::CueNumber:
            case Column::CueName:
                to.column = Column::Comment;
                break;
            default:
                // This branch handles Comment, and also Marker, going forward. On the last row the
                // cell stays put.
                if (cell.row + 1 >= eventCount) return cell;
                to = {cell.row + 1, Column::Time, FadeHalf::In};
                break;
        }
    } else {
        switch (cell.column) {
            case Column::Comment:
                to.column = Column::CueNumber;
                break;
            case Column::CueNumber:
            case Column::CueName:
                to.column = Column::Fade;
                // Going backward enters the fade-in half first, which is on the right, when the
                // row has a split fade.
                to.half = FadeHalf::In;
                break;
            case Column::Fade:
                if (splitFade && cell.half == FadeHalf::In)
                    to.half = FadeHalf::Out;
                else
                    to.column = Column::Time;
                break;
            default:
                // This branch handles Time and Marker going backward. From the previous row it
                // lands on Comment.
                if (cell.row == 0) return cell;
                to = {cell.row - 1, Column::Comment, FadeHalf::In};
                break;
        }
    }
    return to;
}

}  // namespace j4::ui::event_table
