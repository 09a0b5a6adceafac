/*
 * Plays one ordered list of Events against a show clock and sends cues and fade levels to a pair
 * of layers, x and y, that take turns carrying the current cue. tick receives the clock's time,
 * mode and state, and moves a PlaybackCursor across the Events. Editing methods change events_
 * under lock_ and rebuild structure_, the loop layout derived from Event roles. They notify
 * changes_ only after releasing the lock, and edits that reshape loops take engineLock_ before
 * lock_. Events inside a loop store times relative to their LoopStart, so absolute times come from
 * absoluteTime with structure_. deleteEvents and setEventTime never touch index 0.
 */
#include "engine/event_list.h"

#include <algorithm>

#include "common/layers.h"

namespace j4::engine {

using common::ClockMode;
using common::ClockState;
using common::NO_TIME;
using common::ShowTime;
using common::TimeValue;

namespace {

// Jumps larger than this (or backwards) relocate the cursor instead of crossing.
constexpr ShowTime MAX_FORWARD_STEP = 500;

TimeValue tv(ShowTime ms) {
    return TimeValue::fromMilliseconds(ms);
}

// Negative fades or an invalid cue make insertEvent and updateEvent refuse the Event.
bool fieldsValid(const Event& e) {
    return e.fadeIn >= 0 && e.fadeOut >= 0 && common::isCueOrNone(e.cue);
}

}  // namespace

// Starts with one default Event so the cursor and structure_ always have something to point at.
// changed is cleared so readMarkers does not report this initial position.
EventList::EventList(int index, EngineLock& engineLock, LayerTarget& layers, Clock& clock,
                     const ShowChanges& changes)
    : index_(index),
      engineLock_(engineLock),
      layers_(layers),
      clock_(clock),
      changes_(changes),
      events_(1) {
    structure_.rebuild(events_);
    cursor_.reset(view());
    cursor_.changed = false;
}

// ---------------------------------------------------------------- playback

void EventList::tick(ShowTime t, ShowTime nextStop, ClockMode mode, ClockState state) {
    if (t < 0) return;
    std::lock_guard guard(lock_);
    if (!enabled_) return;
    // In Step mode only the current list reacts to the clock.
    if (mode == ClockMode::Step && !isCurrent_) return;
    const ClockState previousState = cursor_.lastState;

    // A mode switch relocates the cursor: Internal goes to the clock's time, Timecode goes to 0.
    if (mode != cursor_.lastMode) {
        cursor_.lastMode = mode;
        if (mode == ClockMode::Internal) applyLocked(t);
        if (mode == ClockMode::Timecode) applyLocked(0);
    }
    if (state != cursor_.lastState) {
        cursor_.lastState = state;
        if (state != ClockState::Stopped) {
            if (mode == ClockMode::Internal) applyLocked(t);
            if (mode == ClockMode::Timecode) applyLocked(0);
            // In Step mode, leaving Stopped fires one Event instead of relocating. It crossfades
            // to that Event and moves the clock to its time, so the levels below are computed from
            // the fired time.
            if (mode == ClockMode::Step) {
                const ShowTime fired = cursor_.stepModeStep(view());
                if (fired != NO_TIME) {
                    crossFade();
                    clock_.setTime(fired, cursor_.fadeEnd(view(), fired));
                    t = fired;
                }
            }
        }
    }
    // Step mode never crosses Events by time; only state changes advance it.
    if (mode != ClockMode::Step) progress(t, nextStop);
    // Outside Step mode, levels are offered every tick. In Step mode they are sent only while
    // playing, plus once on the tick that enters Stopped.
    if (mode != ClockMode::Step || state == ClockState::Playing ||
        (state == ClockState::Stopped && previousState != ClockState::Stopped))
        sendLevels(cursor_.fadeLevels(view(), t));
}

void EventList::progress(ShowTime t, ShowTime nextStop) {
    const EventView v = view();
    // Example: with lastTime 1000, t 1300 lies within the 500 ms window, so at most one Event is
    // crossed. t 1600 or t 900 relocates with locate and reassigns both layers.
    if (cursor_.lastTime <= t && t <= cursor_.lastTime + MAX_FORWARD_STEP) {
        // Ordinary forward running: at most one Event is crossed per tick, and never
        // one at or after the stop time (the clock stops there).
        const ShowTime due = cursor_.nextDue(v);
        const bool crossing = due != NO_TIME && t >= due && (nextStop == NO_TIME || due < nextStop);
        if (crossing) {
            // Inside a loop loopStep advances the cursor, otherwise step does. crossFade then puts
            // the new current cue on the other layer, and changed flags the marker move for
            // readMarkers.
            if (cursor_.inLoop)
                cursor_.loopStep(v);
            else
                cursor_.step(v);
            crossFade();
            cursor_.changed = true;
        }
    } else {
        cursor_.locate(v, t);
        assignBoth();
    }
    // Recorded after a relocation too, so the next tick's window is measured from here.
    cursor_.lastTime = t;
}

void EventList::apply(ShowTime t) {
    std::lock_guard guard(lock_);
    applyLocked(t);
}

void EventList::applyLocked(ShowTime t) {
    cursor_.locate(view(), t);
    // Marks both cached levels as unknown so sendLevels resends them after the relocation.
    lastX_ = -1;
    lastY_ = -1;
    // Cues are assigned only when enabled, but levels are sent either way.
    if (enabled_) assignBoth();
    sendLevels(cursor_.fadeLevels(view(), t));
}

void EventList::crossFade() {
    // The layer that carried the outgoing cue keeps it, while the other layer receives the new
    // current cue. sendLevels then fades the new layer in and the old one out.
    xCarriesCurrent_ = !xCarriesCurrent_;
    const int layer = xCarriesCurrent_ ? common::xLayer(index_) : common::yLayer(index_);
    layers_.setLayerCue(layer, events_[cursor_.current].cue);
}

// Used after a relocation, where no crossfade happened. The current cue goes to the layer that
// carries it and the previous cue goes to the other.
void EventList::assignBoth() {
    const common::CueNumber current = events_[cursor_.current].cue;
    const common::CueNumber previous = cursor_.previousCue(view());
    const int x = common::xLayer(index_);
    const int y = common::yLayer(index_);
    layers_.setLayerCue(xCarriesCurrent_ ? x : y, current);
    layers_.setLayerCue(xCarriesCurrent_ ? y : x, previous);
}

// Maps the in and out levels to x and y according to which layer carries the current cue. A level
// is sent only when it differs from the last one sent, so repeated ticks at the same level send
// nothing.
void EventList::sendLevels(FadeLevels levels) {
    const common::Level x = xCarriesCurrent_ ? levels.in : levels.out;
    const common::Level y = xCarriesCurrent_ ? levels.out : levels.in;
    if (x != lastX_) {
        layers_.setLayerLevel(common::xLayer(index_), x);
        lastX_ = x;
    }
    if (y != lastY_) {
        layers_.setLayerLevel(common::yLayer(index_), y);
        lastY_ = y;
    }
}

// Walks a private cursor forward from t without touching cursor_, to find the first time the clock
// must stop. Loops without a stop flag are skipped by jumping to the Event after the loop. Loops
// with a stop flag are stepped through one repetition at a time. Returns NO_TIME when disabled or
// when no stop is found.
ShowTime EventList::firstStopAfter(ShowTime t) const {
    std::lock_guard guard(lock_);
    if (!enabled_) return NO_TIME;
    const EventView v = view();
    PlaybackCursor c;
    c.locate(v, t);
    // Every pass moves forward through the list or through one repetition of a loop
    // that holds a stop flag (found within that repetition), so this bound is never
    // reached by a sound list; it only guards against a damaged one.
    for (int64_t guard = 4 * int64_t{v.size()} + 16; c.next >= 0 && guard > 0; --guard) {
        const Event& n = events_[c.next];
        // Inside a loop the cursor's segmentEnd is returned rather than the list's absolute time,
        // since a looped Event recurs in every repetition.
        if (n.stop) return c.inLoop ? c.segmentEnd : v.absolute(c.next);
        if (c.inLoop) {
            if (structure_.loopHasStop(c.loopStart)) {
                c.loopStep(v);
                // A loop still repeating past MS_PER_DAY gives no stop within the day.
                if (c.inLoop && c.segmentEnd >= common::MS_PER_DAY) return NO_TIME;
            } else {
                // A loop with no stop and nothing after it never reaches a stop.
                if (c.afterLoop < 0) return NO_TIME;
                const Event& after = events_[c.afterLoop];
                if (after.stop) return after.time;
                c.locate(v, after.time);
            }
        } else {
            c.step(v);
        }
    }
    return NO_TIME;
}

bool EventList::hasNextEvent() const {
    std::lock_guard guard(lock_);
    return cursor_.next >= 0;
}

// ---------------------------------------------------------------- state

bool EventList::enabled() const {
    std::lock_guard guard(lock_);
    return enabled_;
}

void EventList::setEnabled(bool enabled) {
    std::lock_guard guard(lock_);
    enabled_ = enabled;
}

bool EventList::isCurrent() const {
    std::lock_guard guard(lock_);
    return isCurrent_;
}

void EventList::setIsCurrent(bool current) {
    std::lock_guard guard(lock_);
    isCurrent_ = current;
}

std::string EventList::name() const {
    std::lock_guard guard(lock_);
    return name_;
}

void EventList::setName(std::string name) {
    std::lock_guard guard(lock_);
    name_ = std::move(name);
}

bool EventList::xCarriesCurrent() const {
    std::lock_guard guard(lock_);
    return xCarriesCurrent_;
}

PlaybackCursor EventList::cursor() const {
    std::lock_guard guard(lock_);
    return cursor_;
}

// ---------------------------------------------------------------- Events

int32_t EventList::eventCount() const {
    std::lock_guard guard(lock_);
    return static_cast<int32_t>(events_.size());
}

std::optional<Event> EventList::event(int32_t index) const {
    std::lock_guard guard(lock_);
    if (index < 0 || index >= static_cast<int32_t>(events_.size())) return std::nullopt;
    return events_[index];
}

std::vector<Event> EventList::events() const {
    std::lock_guard guard(lock_);
    return events_;
}

std::optional<ShowTime> EventList::absoluteEventTime(int32_t index) const {
    std::lock_guard guard(lock_);
    if (index < 0 || index >= static_cast<int32_t>(events_.size())) return std::nullopt;
    return absoluteTime(events_, structure_, index);
}

// Validation runs before the lock, so a refused list leaves everything unchanged. An accepted list
// resets the cursor to the new Events.
bool EventList::replaceEvents(std::vector<Event> events, std::string* error) {
    if (auto why = show::validateEvents(events)) {
        if (error) *error = *why;
        return false;
    }
    std::lock_guard guard(lock_);
    events_ = std::move(events);
    structure_.rebuild(events_);
    cursor_.reset(view());
    return true;
}

// Returns to a single default Event, enabled, with x carrying the current cue and both cached
// levels at 0.
void EventList::clear() {
    std::lock_guard guard(lock_);
    events_.assign(1, Event{});
    structure_.rebuild(events_);
    cursor_.reset(view());
    enabled_ = true;
    xCarriesCurrent_ = true;
    lastX_ = 0;
    lastY_ = 0;
}

// Takes no lock; eventAtTime calls it under lock_. Times are compared after conversion to
// TimeValue, not as raw milliseconds.
int32_t EventList::findTimeValue(TimeValue wanted, int32_t from) const {
    for (int32_t i = std::max(from, 0); i < static_cast<int32_t>(events_.size()); ++i)
        if (tv(absoluteTime(events_, structure_, i)) == wanted) return i;
    return -1;
}

// Inserts before the first Event whose absolute time is later, and refuses a time already present.
// Example: inserting at absolute 5000 in front of a LoopMember, in a loop starting at 3000, stores
// it as a LoopMember with time 2000.
int32_t EventList::insertEvent(Event event) {
    if (!fieldsValid(event) || event.time < 0 || event.time > MAX_EVENT_TIME) return EVENT_REFUSED;
    int32_t position = 0;
    {
        std::lock_guard guard(lock_);
        const TimeValue wanted = tv(event.time);
        const auto count = static_cast<int32_t>(events_.size());
        position = count;
        for (int32_t i = 0; i < count; ++i) {
            const TimeValue at = tv(absoluteTime(events_, structure_, i));
            if (at == wanted) return EVENT_TIME_TAKEN;
            if (at > wanted) {
                position = i;
                break;
            }
        }
        // Any role the caller set is discarded; the Event that follows decides the role.
        event.role = EventRole::Ordinary;
        if (position < count) {
            const EventRole there = events_[position].role;
            // Landing before a LoopMember or LoopEnd puts the Event inside that loop. Before a
            // LoopStart or an Ordinary Event it stays outside.
            if (there == EventRole::LoopMember || there == EventRole::LoopEnd) {
                event.role = EventRole::LoopMember;
                event.time -= events_[structure_.loopStartOf(position)].time;
            }
        }
        events_.insert(events_.begin() + position, std::move(event));
        structure_.rebuild(events_);
        // Keeps the cursor's indices on the same Events after the insertion shifts them.
        cursor_.shiftForInsert(position);
        cursor_.changed = true;
    }
    changes_.notify();
    return position;
}

bool EventList::updateEvent(int32_t index, const Event& fields) {
    if (!fieldsValid(fields)) return false;
    {
        std::lock_guard guard(lock_);
        if (index < 0 || index >= static_cast<int32_t>(events_.size())) return false;
        Event& e = events_[index];
        // Only the editable fields are copied; time and role are left to setEventTime and the loop
        // methods.
        e.splitFade = fields.splitFade;
        e.stop = fields.stop;
        e.fadeIn = fields.fadeIn;
        e.fadeOut = fields.fadeOut;
        e.cue = fields.cue;
        e.comment = fields.comment;
        structure_.rebuild(events_);
    }
    changes_.notify();
    return true;
}

bool EventList::deleteEvents(int32_t first, int32_t last) {
    // Erases first..last, clamped to start at 1, then repairs loop roles around the gap from the
    // Event before it (p) and the one after it (n). base is the absolute time of the first deleted
    // LoopStart. It turns surviving relative times back into absolute ones.
    std::lock_guard engine(engineLock_);
    {
        std::lock_guard guard(lock_);
        first = std::max(first, 1);
        if (first > last || last >= static_cast<int32_t>(events_.size())) return false;
        ShowTime a = NO_TIME;
        for (int32_t i = first; i <= last && a == NO_TIME; ++i)
            if (events_[i].role == EventRole::LoopStart) a = events_[i].time;
        const ShowTime base = a == NO_TIME ? 0 : a;
        events_.erase(events_.begin() + first, events_.begin() + last + 1);

        const auto size = static_cast<int32_t>(events_.size());
        Event& p = events_[first - 1];
        Event* n = first < size ? &events_[first] : nullptr;
        const bool pOutside = p.role == EventRole::Ordinary || p.role == EventRole::LoopEnd;
        if (n && n->role == EventRole::LoopMember) {
            // Example: the LoopStart at 3000 is deleted, leaving members at 1000 and 2000 and an
            // end at 3000. The first member becomes LoopStart 4000, shift is 1000, and the rest
            // become 1000 and 2000. Their absolute times stay 5000 and 6000.
            if (pOutside) {
                // The loop lost its first Event: the first remaining one starts it.
                const bool alone =
                    first + 1 < size && events_[first + 1].role == EventRole::LoopEnd;
                const ShowTime shift = n->time;
                // Only a member and the LoopEnd remain, which is too few for a loop, so both
                // become Ordinary with absolute times.
                if (alone) {
                    for (int32_t j = first; j <= first + 1; ++j) {
                        events_[j].role = EventRole::Ordinary;
                        events_[j].time += base;
                    }
                } else {
                    n->role = EventRole::LoopStart;
                    n->time += base;
                    // The rest of the loop keeps its absolute times, now relative to
                    // the new start.
                    for (int32_t j = first + 1; j < size && !hasAbsoluteTime(events_[j].role); ++j)
                        events_[j].time -= shift;
                }
            }
        } else if (n && n->role == EventRole::LoopEnd) {
            // Only the LoopEnd survives past the gap. If the start is gone it turns Ordinary. If
            // only its members are gone, start and end turn Ordinary, and the end takes absolute
            // time start plus length.
            if (pOutside) {
                n->role = EventRole::Ordinary;
                n->time += base;
            } else if (p.role == EventRole::LoopStart) {
                p.role = EventRole::Ordinary;
                n->role = EventRole::Ordinary;
                n->time += p.time;
            }
        } else if (p.role == EventRole::LoopStart) {
            p.role = EventRole::Ordinary;
        } else if (p.role == EventRole::LoopMember) {
            const int32_t start = structure_.loopStartOf(first - 1);
            if (start == first - 2) {
                events_[start].role = EventRole::Ordinary;
                p.role = EventRole::Ordinary;
                p.time += events_[start].time;
            } else {
                p.role = EventRole::LoopEnd;
            }
        }
        afterEdit(true);
    }
    changes_.notify();
    return true;
}

// repairLoops runs before the rebuild so structure_ is derived from consistent roles. relocate
// re-applies at the last ticked time so the cursor and layers match the reshaped list.
void EventList::afterEdit(bool relocate) {
    show::repairLoops(events_);
    structure_.rebuild(events_);
    if (relocate) applyLocked(cursor_.lastTime);
}

// Clamps the requested time into the open gap between its neighbours, measured on the Event's own
// scale (relative inside a loop). The time is moved one frame inside whichever bound it crosses.
// Returns false if no frame fits, if the absolute time would pass MAX_EVENT_TIME, or if the time
// is unchanged.
bool EventList::setEventTime(int32_t index, TimeValue n) {
    {
        std::lock_guard guard(lock_);
        const auto size = static_cast<int32_t>(events_.size());
        if (index <= 0 || index >= size || n.seconds < 0 || n.frames < 0 ||
            n.frames >= common::FRAMES_PER_SECOND)
            return false;
        const Event& e = events_[index];
        const Event& prev = events_[index - 1];
        // Lower bound (exclusive), on the same scale as the Event's own time.
        TimeValue lower = tv(prev.time);
        // After a LoopEnd the previous stored time is relative, so its absolute time is used
        // instead. The first member after a LoopStart is bounded by 0, its own start.
        if (prev.role == EventRole::LoopEnd)
            lower = tv(absoluteTime(events_, structure_, index - 1));
        else if (e.role == EventRole::LoopMember && prev.role == EventRole::LoopStart)
            lower = TimeValue{};
        if (n <= lower) n = lower.nextFrame();
        // Upper bound (exclusive).
        std::optional<TimeValue> upper;
        // A LoopStart must finish its loop before the next Event. Example: a loop length of 3000
        // and a next Event at 10000 give an upper bound of 7000.
        if (e.role == EventRole::LoopStart) {
            const int32_t end = structure_.loopEndOf(index);
            if (end >= 0 && end + 1 < size) {
                const TimeValue length = tv(events_[end].time);
                upper = tv(events_[end + 1].time) - length;  // start + length < next
            }
        } else if (index + 1 < size) {
            const int32_t start = structure_.loopStartOf(index);
            // A LoopEnd is relative, but the following Event is absolute, so the loop start is
            // subtracted from it.
            if (e.role == EventRole::LoopEnd && start >= 0)
                upper = tv(events_[index + 1].time) - tv(events_[start].time);
            else
                upper = tv(events_[index + 1].time);
        }
        if (upper && n >= *upper) n = upper->previousFrame();
        // Neighbours one frame apart leave no room: the time stays.
        if (n <= lower || (upper && n >= *upper)) return false;
        ShowTime ms = n.toMilliseconds();
        const int32_t start = structure_.loopStartOf(index);
        // offset converts a relative time to absolute for the MAX_EVENT_TIME check.
        const ShowTime offset = hasAbsoluteTime(e.role) || start < 0 ? 0 : events_[start].time;
        if (int64_t{ms} + offset > MAX_EVENT_TIME) return false;
        if (ms == e.time) return false;
        events_[index].time = ms;
        structure_.rebuild(events_);
    }
    changes_.notify();
    return true;
}

// Turns each run of consecutive Ordinary Events within first..last into a loop, with non-Ordinary
// Events splitting the runs. Example: Ordinary Events at 1000, 2000 and 4000 become LoopStart
// 1000, LoopMember 1000 and LoopEnd 3000.
bool EventList::makeLoops(int32_t first, int32_t last) {
    // A loop needs at least three Events, so a range of fewer is refused at once.
    if (first + 1 >= last) return false;
    std::lock_guard engine(engineLock_);
    {
        std::lock_guard guard(lock_);
        const auto size = static_cast<int32_t>(events_.size());
        if (first < 0 || last >= size) return false;
        bool made = false;
        int32_t i = first;
        while (i <= last) {
            if (events_[i].role != EventRole::Ordinary) {
                ++i;
                continue;
            }
            int32_t end = i;
            while (end + 1 <= last && events_[end + 1].role == EventRole::Ordinary) ++end;
            const ShowTime t0 = events_[i].time;
            // Fewer than three Events, or no length, make no loop.
            if (end - i >= 2 && events_[end].time > t0) {
                events_[i].role = EventRole::LoopStart;
                for (int32_t j = i + 1; j <= end; ++j) {
                    events_[j].role = j == end ? EventRole::LoopEnd : EventRole::LoopMember;
                    events_[j].time -= t0;
                }
                made = true;
            }
            i = end + 1;
        }
        if (!made) return false;
        afterEdit(true);
    }
    changes_.notify();
    return true;
}

// Flattens the loop that holds index back into Ordinary Events by adding the start time to each
// relative time, undoing makeLoops.
bool EventList::removeLoop(int32_t index) {
    std::lock_guard engine(engineLock_);
    {
        std::lock_guard guard(lock_);
        if (index < 0 || index >= static_cast<int32_t>(events_.size())) return false;
        const int32_t start = structure_.loopStartOf(index);
        const int32_t end = structure_.loopEndOf(index);
        // index is not inside a loop.
        if (start < 0 || end < 0) return false;
        const ShowTime t0 = events_[start].time;
        for (int32_t j = start; j <= end; ++j) {
            if (j > start) events_[j].time += t0;
            events_[j].role = EventRole::Ordinary;
        }
        afterEdit(true);
    }
    changes_.notify();
    return true;
}

// ---------------------------------------------------------------- markers

bool EventList::setNextMarker(int32_t index) {
    std::lock_guard guard(lock_);
    if (index < 0 || index >= static_cast<int32_t>(events_.size())) return false;
    if (events_[index].role == EventRole::LoopEnd) return false;
    // The next marker can be chosen only while this list is current and stopped in Step mode. It
    // cannot be a LoopEnd or the current Event. changed makes readMarkers report the choice.
    if (cursor_.lastMode != ClockMode::Step || cursor_.lastState != ClockState::Stopped ||
        index == cursor_.current || !isCurrent_)
        return false;
    cursor_.next = index;
    cursor_.changed = true;
    return true;
}

bool EventList::setCurrentMarker(int32_t index) {
    std::lock_guard guard(lock_);
    if (index < 0 || index >= static_cast<int32_t>(events_.size())) return false;
    if (events_[index].role == EventRole::LoopEnd) return false;
    // Only in Internal mode while stopped. The cursor itself is not changed here: the clock is set
    // to the Event's absolute time instead.
    if (cursor_.lastMode != ClockMode::Internal || cursor_.lastState != ClockState::Stopped)
        return false;
    return clock_.setTime(absoluteTime(events_, structure_, index), NO_TIME);
}

std::optional<Markers> EventList::readMarkers() {
    std::lock_guard guard(lock_);
    // The flag is cleared on read, so a poller sees each marker change once.
    if (!cursor_.changed) return std::nullopt;
    cursor_.changed = false;
    return Markers{cursor_.current, cursor_.next};
}

Markers EventList::markers() const {
    std::lock_guard guard(lock_);
    return {cursor_.current, cursor_.next};
}

bool EventList::eventAtTime(ShowTime t, int32_t from) const {
    std::lock_guard guard(lock_);
    return findTimeValue(tv(t), from) >= 0;
}

}  // namespace j4::engine
