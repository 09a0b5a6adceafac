/*
 * Derives from an Event list which loop each Event belongs to and which Events carry absolute
 * times, and checks or repairs lists so that only sound loops reach rebuild. rebuild fills
 * per-Event maps in one pass and absoluteTime reads them, so the structure must be rebuilt from
 * the same Events it is asked about. validateEvents refuses a list from outside with the first
 * problem it finds. repairLoops changes an edited list in place: damaged loops are dissolved into
 * ordinary Events, falling relative times are raised, and clampAbsoluteTimes runs last.
 */
#include "show/event_structure.h"

#include <algorithm>

namespace j4::show {

using common::ShowTime;

void EventStructure::rebuild(std::span<const Event> events) {
    const size_t n = events.size();
    // Every map is sized to the list and reset on each call, so no entry from a longer earlier
    // list survives; -1 marks no loop.
    loopStart_.assign(n, -1);
    loopEnd_.assign(n, -1);
    loopStop_.assign(n, 0);
    anchors_.clear();
    // Index of the open LoopStart, or -1; an Ordinary Event and each LoopEnd row close it, so a
    // stray loop Event after them maps to -1.
    int32_t start = -1;
    for (size_t i = 0; i < n; ++i) {
        const auto idx = static_cast<int32_t>(i);
        switch (events[i].role) {
            case EventRole::Ordinary:
                start = -1;
                // Only Ordinary and LoopStart Events become anchors, so anchors holds exactly the
                // Events with absolute times.
                anchors_.push_back(idx);
                break;
            case EventRole::LoopStart:
                start = idx;
                anchors_.push_back(idx);
                loopStart_[i] = idx;
                // The LoopStart's own stop flag seeds the loop's flag and members may raise it
                // below; a LoopEnd row's stop flag is never read.
                loopStop_[i] = events[i].stop;
                break;
            case EventRole::LoopMember:
                loopStart_[i] = start;
                if (start >= 0 && events[i].stop) loopStop_[start] = 1;
                break;
            case EventRole::LoopEnd:
                loopStart_[i] = start;
                if (start >= 0)
                    for (int32_t j = start; j <= idx; ++j) loopEnd_[j] = idx;
                start = -1;
                break;
        }
    }
}

ShowTime absoluteTime(std::span<const Event> events, const EventStructure& s, int32_t i) {
    if (hasAbsoluteTime(events[i].role)) return events[i].time;
    const int32_t start = s.loopStartOf(i);
    // A relative time plus its LoopStart's time: a LoopStart at 10000 and a member at 2500 give
    // 12500; without a LoopStart the stored time is returned unchanged.
    return events[i].time + (start >= 0 ? events[start].time : 0);
}

std::optional<std::string> validateEvents(std::span<const Event> events) {
    if (events.empty()) return "the list has no Event 0";
    ShowTime lastAbsolute = 0;
    int32_t loopStart = -1;  // inside a loop: its LoopStart
    ShowTime lastRelative = 0;
    for (size_t i = 0; i < events.size(); ++i) {
        const Event& e = events[i];
        const std::string at = "Event " + std::to_string(i) + ": ";
        if (!isEventRole(static_cast<int32_t>(e.role))) return at + "unknown role";
        if (e.fadeIn < 0 || e.fadeOut < 0) return at + "negative fade time";
        if (!common::isCueOrNone(e.cue)) return at + "Cue number out of range";
        switch (e.role) {
            case EventRole::Ordinary:
            case EventRole::LoopStart:
                if (loopStart >= 0) return at + "loop without its end row";
                if (e.time < lastAbsolute || e.time > MAX_EVENT_TIME)
                    return at + "time out of order or range";
                lastAbsolute = e.time;
                if (e.role == EventRole::LoopStart) {
                    loopStart = static_cast<int32_t>(i);
                    lastRelative = 0;
                }
                break;
            case EventRole::LoopMember:
            case EventRole::LoopEnd:
                if (loopStart < 0) return at + "loop Event outside a loop";
                if (e.time < lastRelative) return at + "loop times decrease";
                lastRelative = e.time;
                if (e.role == EventRole::LoopEnd) {
                    // At least one LoopMember must lie between start and end row: a LoopStart at 5
                    // and a LoopEnd at 6 differ by 1 and are refused.
                    if (static_cast<int32_t>(i) - loopStart < 2) return at + "loop too short";
                    if (e.time <= 0) return at + "loop of length 0";
                    if (events[loopStart].time + e.time > MAX_EVENT_TIME)
                        return at + "loop ends out of range";
                    loopStart = -1;
                }
                break;
        }
    }
    if (loopStart >= 0) return "the last loop has no end row";
    return std::nullopt;
}

namespace {

// Turns the Events first..last (a damaged loop) into ordinary Events at absolute times.
bool dissolve(std::vector<Event>& events, size_t first, size_t last) {
    // Only a range opened by a LoopStart has a base, so a lone stray loop Event keeps its stored
    // time as its absolute time.
    const ShowTime base = events[first].role == EventRole::LoopStart ? events[first].time : 0;
    for (size_t j = first; j <= last; ++j) {
        if (events[j].role == EventRole::LoopMember || events[j].role == EventRole::LoopEnd)
            events[j].time += base;
        events[j].role = EventRole::Ordinary;
    }
    return true;
}

}  // namespace

bool clampAbsoluteTimes(std::vector<Event>& events) {
    bool changed = false;
    ShowTime ceiling = MAX_EVENT_TIME;
    // Walks backwards so that each absolute time is capped by the next one kept: times 5000 then
    // 3000 become 3000 and 3000, and a negative time becomes 0.
    for (size_t i = events.size(); i-- > 0;) {
        if (!hasAbsoluteTime(events[i].role)) continue;
        if (events[i].time > ceiling) {
            events[i].time = ceiling;
            changed = true;
        }
        if (events[i].time < 0) {
            events[i].time = 0;
            changed = true;
        }
        ceiling = events[i].time;
    }
    return changed;
}

bool repairLoops(std::vector<Event>& events) {
    bool changed = false;
    size_t i = 0;
    while (i < events.size()) {
        const EventRole role = events[i].role;
        if (role == EventRole::LoopMember || role == EventRole::LoopEnd) {
            // A loop Event without a LoopStart before it.
            changed |= dissolve(events, i, i);
            ++i;
            continue;
        }
        if (role != EventRole::LoopStart) {
            ++i;
            continue;
        }
        size_t end = i + 1;
        while (end < events.size() && events[end].role == EventRole::LoopMember) ++end;
        // With no LoopEnd right after the members, the LoopStart and its members become ordinary,
        // and the Event at end is examined next, since it may open a loop itself.
        if (end >= events.size() || events[end].role != EventRole::LoopEnd) {
            changed |= dissolve(events, i, end - 1);
            i = end;
            continue;
        }
        ShowTime last = 0;
        for (size_t j = i + 1; j <= end; ++j) {
            if (events[j].time < last) {
                events[j].time = last;
                changed = true;
            }
            last = events[j].time;
        }
        // Checked after the raising above; the whole loop, its LoopEnd row included, becomes
        // ordinary Events.
        if (end - i < 2 || events[end].time <= 0) changed |= dissolve(events, i, end);
        i = end + 1;
    }
    // Clamped last, so the absolute times that dissolving produced are also kept in order.
    changed |= clampAbsoluteTimes(events);
    return changed;
}

}  // namespace j4::show
