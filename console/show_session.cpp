/*
 * Routes user edits of the live show to the engine and its stores, and forwards whole-show
 * operations to ShowDocument. Most edits go through edit() with a lambda that returns whether
 * something actually changed. Event List edits instead take the engine lock directly and then
 * re-evaluate the stop flags and the playback of that list. Engine change notices reach changed(),
 * which marks the document changed and counts a revision, and each revision calls every registered
 * listener synchronously. preview_ is only touched under the engine lock.
 */
#include "console/show_session.h"

#include <algorithm>
#include <optional>

#include "common/layers.h"
#include "show/effect_library.h"

namespace j4::console {

ShowSession::ShowSession(ShowObjects objects, ShowDocument& document)
    : objects_(objects), document_(document) {
    objects_.engine.showChanges().setListener([this] { changed(); });
}

void ShowSession::addListener(std::function<void()> listener) {
    // An empty std::function is dropped, so countRevision never calls one.
    if (listener) listeners_.push_back(std::move(listener));
}

void ShowSession::countRevision() {
    // The count is bumped first; then the listeners run on the calling thread, in the order they
    // were added.
    revision_.fetch_add(1, std::memory_order_acq_rel);
    for (const auto& listener : listeners_) listener();
}

void ShowSession::changed() {
    // The document is marked changed before the listeners hear of the new revision.
    document_.markChanged();
    countRevision();
}

show::ShowReadResult ShowSession::openShow(const std::string& path) {
    // The revision is counted whether or not the open succeeds, because a failed open still
    // replaces the show with an empty one.
    show::ShowReadResult result = document_.open(path);
    countRevision();
    return result;
}

void ShowSession::newShow() {
    // New always replaces the show, so the revision is always counted.
    document_.discard();
    countRevision();
}

show::MessageId ShowSession::insertDevices(const show::Template& tpl, int count, int32_t address,
                                           int firstNumber) {
    show::MessageId message = show::MessageId::None;
    edit([&] {
        // A firstNumber of 0 or below asks the store for the next free number in this template's
        // series.
        const int first =
            firstNumber > 0 ? firstNumber : objects_.devices.nextSeriesNumber(tpl.name());
        message = objects_.devices.insertSeries(tpl, count, address, first);
        // Any message other than None refuses the edit and is returned to the caller.
        if (message != show::MessageId::None) return false;
        objects_.engine.mixer().markDirty();
        return true;
    });
    return message;
}

show::MessageId ShowSession::moveDevice(int index, int32_t address) {
    // The starting value DeviceOverlap is what a call returns when the index names no Device;
    // otherwise the store's own answer is returned.
    show::MessageId message = show::MessageId::DeviceOverlap;
    edit([&] {
        show::Device* device = objects_.devices.at(index);
        if (!device) return false;
        message = objects_.devices.moveDevice(device, address, objects_.cues);
        if (message != show::MessageId::None) return false;
        objects_.engine.mixer().markDirty();
        return true;
    });
    return message;
}

bool ShowSession::deleteDevices(std::vector<int> indexes) {
    return edit([&] {
        // Every index is checked before anything is deleted, so a single bad index leaves the
        // store untouched.
        if (indexes.empty()) return false;
        for (const int i : indexes)
            if (i < 0 || i >= objects_.devices.count()) return false;
        // The indexes are sorted and their duplicates dropped before deletion: {4, 1, 4} becomes
        // {1, 4}.
        std::sort(indexes.begin(), indexes.end());
        indexes.erase(std::unique(indexes.begin(), indexes.end()), indexes.end());
        // The Cue store is passed along because Cues refer to Devices.
        objects_.devices.deleteDevices(std::move(indexes), objects_.cues);
        objects_.engine.mixer().markDirty();
        return true;
    });
}

bool ShowSession::renameDevice(int index, std::string name) {
    return edit([&] {
        show::Device* device = objects_.devices.at(index);
        if (!device) return false;
        device->setName(std::move(name));
        return true;
    });
}

bool ShowSession::createCue(common::CueNumber number, std::string name, std::string description) {
    return edit([&] {
        show::Cue* cue = objects_.cues.create(number);
        // When the store returns null the edit is refused, and the name and description are never
        // set.
        if (!cue) return false;
        cue->setName(std::move(name));
        cue->setDescription(std::move(description));
        return true;
    });
}

bool ShowSession::duplicateCue(common::CueNumber existing, common::CueNumber number) {
    // Success means duplicate returned a non-null Cue.
    return edit([&] { return objects_.cues.duplicate(existing, number) != nullptr; });
}

bool ShowSession::duplicateCue(common::CueNumber existing, common::CueNumber number,
                               std::string name, std::string description) {
    return edit([&] {
        show::Cue* cue = objects_.cues.duplicate(existing, number);
        if (!cue) return false;
        cue->setName(std::move(name));
        cue->setDescription(std::move(description));
        return true;
    });
}

bool ShowSession::deleteCues(common::CueNumber first, common::CueNumber last) {
    return edit([&] {
        // Take Cues 1, 2, 5 and 7 in the store with the range 2 to 5: from is 1 and count is 2.
        // The deletion removes count entries starting at the first match, so the matches must sit
        // next to each other in the store.
        if (first > last) return false;
        int from = -1, count = 0;
        for (int i = 0; i < objects_.cues.count(); ++i) {
            const common::CueNumber n = objects_.cues.at(i)->number();
            if (n < first || n > last) continue;
            if (from < 0) from = i;
            ++count;
        }
        // A range with no Cue in it is refused rather than counted as an edit.
        if (count == 0) return false;
        objects_.cues.deleteRange(from, count);
        objects_.engine.mixer().markDirty();
        return true;
    });
}

bool ShowSession::addCue(std::unique_ptr<show::Cue> cue) {
    // Ownership moves to the store; a null result from insert means the Cue was not added.
    return edit([&] { return objects_.cues.insert(std::move(cue)) != nullptr; });
}

std::unique_ptr<show::Cue> ShowSession::snapshot() const {
    // The new Cue is not placed in the store; addCue does that.
    auto cue = std::make_unique<show::Cue>();
    objects_.engine.mixer().snapshot(*cue);  // under the engine lock it takes
    return cue;
}

bool ShowSession::renameCue(common::CueNumber number, std::string name) {
    return editCue(number, [&](show::Cue& cue) { cue.setName(std::move(name)); });
}

bool ShowSession::describeCue(common::CueNumber number, std::string description) {
    return editCue(number, [&](show::Cue& cue) { cue.setDescription(std::move(description)); });
}

bool ShowSession::setCueValues(common::CueNumber number, const std::vector<ChannelValue>& values) {
    // Channels are checked before the edit starts, so a list with one bad channel changes no
    // value.
    for (const ChannelValue& v : values)
        if (!common::isChannelIndex(v.channel)) return false;
    return edit([&] {
        show::Cue* cue = objects_.cues.find(number);
        // The NONE_CUE Cue cannot take values.
        if (!cue || cue->number() == common::NONE_CUE) return false;
        bool changed = false;
        for (const ChannelValue& v : values) {
            uint8_t& stored = cue->values()[static_cast<size_t>(v.channel)];
            // Every value is written, but only a real difference counts. Writing the values a Cue
            // already holds returns false and leaves the mixer alone.
            changed = changed || stored != v.value;
            stored = v.value;
        }
        if (changed) objects_.engine.mixer().markDirty();
        return changed;
    });
}

bool ShowSession::setCueDevices(common::CueNumber number,
                                const std::vector<const show::Device*>& devices) {
    return edit([&] {
        show::Cue* cue = objects_.cues.find(number);
        if (!cue || cue->number() == common::NONE_CUE) return false;
        // Every wanted Device must belong to the store before the Cue is touched.
        for (const show::Device* d : devices)
            if (!objects_.devices.contains(d)) return false;
        bool changed = false;
        // This is a copy, because removeDevice changes the Cue's own list while it is being
        // walked.
        const std::vector<show::Device*> before = cue->devices();
        for (const show::Device* d : before)
            if (std::find(devices.begin(), devices.end(), d) == devices.end())
                changed = cue->removeDevice(d) || changed;
        for (const show::Device* d : devices)
            if (!cue->containsDevice(d))
                changed =
                    cue->addDevice(objects_.devices.at(objects_.devices.indexOf(d))) || changed;
        if (changed) objects_.engine.mixer().markDirty();
        return changed;
    });
}

// Holds the checks shared by the effect edits: the Cue exists and is not NONE_CUE, the Device is
// in the store and in the Cue, the control index is in range, and the control is a Position
// control. change reports whether it altered anything, and only then is the mixer marked dirty.
template <typename Change>
bool ShowSession::editCueControl(common::CueNumber number, const show::Device* device, int control,
                                 Change&& change) {
    return edit([&] {
        show::Cue* cue = objects_.cues.find(number);
        if (!cue || cue->number() == common::NONE_CUE) return false;
        // The pointer is only compared until the store vouches for it.
        const int index = objects_.devices.indexOf(device);
        if (index < 0 || !cue->containsDevice(device)) return false;
        const show::ControlList& controls = objects_.devices.at(index)->controls();
        if (control < 0 || control >= static_cast<int>(controls.size())) return false;
        show::Control* c = controls[static_cast<size_t>(control)].get();
        if (c->kind() != show::ControlKind::Position) return false;
        if (!change(*cue, c)) return false;
        objects_.engine.mixer().markDirty();
        return true;
    });
}

bool ShowSession::setCueEffect(common::CueNumber number, const show::Device* device, int control,
                               int shape) {
    return editCueControl(number, device, control, [&](show::Cue& cue, show::Control* c) {
        // A negative shape removes the effect entry; any other value must name a shape in the
        // effect library.
        if (shape < 0) return cue.removeEffectEntry(c);
        const show::EffectShape* s = objects_.effects.at(shape);
        if (!s) return false;
        if (show::EffectEntry* entry = cue.effectEntryOf(c)) {
            // Setting the same shape again counts as no change.
            if (entry->shape == s) return false;
            entry->shape = s;
            return true;
        }
        return cue.addEffectEntry(c, s);
    });
}

bool ShowSession::setCueEffectSettings(common::CueNumber number, const show::Device* device,
                                       int control, const show::EffectSettings& settings) {
    // Invalid settings are refused before any lookup is made.
    if (!settings.valid()) return false;
    return editCueControl(number, device, control, [&](show::Cue& cue, show::Control* c) {
        show::EffectEntry* entry = cue.effectEntryOf(c);
        // Settings apply only to a control that already has an effect entry, and settings equal to
        // the current ones count as no change.
        if (!entry || entry->settings == settings) return false;
        entry->settings = settings;
        return true;
    });
}

bool ShowSession::previewCue(common::CueNumber number) {
    // preview_ is guarded by the engine lock, so every preview call takes that lock.
    std::lock_guard guard(objects_.engine.lock());
    return preview_.show(number);
}

void ShowSession::endPreview() {
    std::lock_guard guard(objects_.engine.lock());
    preview_.end();
}

bool ShowSession::followPreview() {
    std::lock_guard guard(objects_.engine.lock());
    return preview_.followCurrentList();
}

bool ShowSession::previewing() const {
    std::lock_guard guard(objects_.engine.lock());
    return preview_.borrowing();
}

int32_t ShowSession::insertEvent(int list, const show::Event& event) {
    // Returns -1 when list names no Event List; otherwise it returns the list's own insert result.
    int32_t index = -1;
    // The Event List notifies the change itself.
    std::lock_guard guard(objects_.engine.lock());
    if (engine::EventList* l = objects_.engine.eventLists().list(list))
        index = l->insertEvent(event);
    return index;
}

bool ShowSession::updateEvent(int list, int32_t index, const show::Event& fields) {
    std::lock_guard guard(objects_.engine.lock());
    engine::EventList* l = objects_.engine.eventLists().list(list);
    // An unknown list gives false.
    return l && l->updateEvent(index, fields);
}

bool ShowSession::deleteEvents(int list, int32_t first, int32_t last) {
    std::lock_guard guard(objects_.engine.lock());
    engine::EventList* l = objects_.engine.eventLists().list(list);
    return l && l->deleteEvents(first, last);
}

bool ShowSession::setEventListEnabled(int list, bool enabled) {
    return edit([&] {
        engine::EventList* l = objects_.engine.eventLists().list(list);
        // The list must exist and its enabled state must actually change.
        if (!l || l->enabled() == enabled) return false;
        l->setEnabled(enabled);
        // A stop flag of a disabled list no longer holds the show (and one of a list
        // enabled again does); the clock's lock is a leaf below the engine lock.
        (void)objects_.engine.eventLists().reevaluateStop();
        if (!enabled) {
            // Disabling a list also clears its x and y layers to NONE_CUE.
            engine::Mixer& mixer = objects_.engine.mixer();
            (void)mixer.setLayerCue(common::xLayer(list), common::NONE_CUE);
            (void)mixer.setLayerCue(common::yLayer(list), common::NONE_CUE);
        }
        return true;
    });
}

bool ShowSession::updateEvents(int list, int32_t first, const std::vector<show::Event>& fields) {
    std::lock_guard guard(objects_.engine.lock());
    engine::EventList* l = objects_.engine.eventLists().list(list);
    // The end of the range is computed in 64 bits, so a first near INT32_MAX cannot wrap past the
    // count check. For example, first 8 with 3 fields on a list of 10 Events is refused.
    if (!l || fields.empty() || first < 0 ||
        int64_t{first} + static_cast<int64_t>(fields.size()) > l->eventCount())
        return false;
    // All fields are validated before any Event changes, so one bad row leaves every row
    // unchanged.
    for (const show::Event& e : fields)
        if (e.fadeIn < 0 || e.fadeOut < 0 || !common::isCueOrNone(e.cue)) return false;
    bool changed = false;
    for (size_t k = 0; k < fields.size(); ++k) {
        const int32_t index = first + static_cast<int32_t>(k);
        const std::optional<show::Event> old = l->event(index);
        show::Event wanted = fields[k];
        // Each Event keeps its own time and role, and only the other fields come from fields.
        // Because first+k lies within eventCount, old always holds a value.
        wanted.time = old->time;
        wanted.role = old->role;
        // Events that would not change are skipped, and the list is re-evaluated only if some
        // update took effect.
        if (wanted == *old) continue;
        changed = l->updateEvent(index, wanted) || changed;
    }
    if (changed) reevaluateLocked(list);
    return changed;
}

void ShowSession::reevaluateEvents(int list) {
    std::lock_guard guard(objects_.engine.lock());
    reevaluateLocked(list);
}

// The caller holds the engine lock. The stop flags are settled first, then the list is applied at
// the current clock time.
void ShowSession::reevaluateLocked(int list) {
    engine::EventLists& lists = objects_.engine.eventLists();
    lists.reevaluateStop();
    lists.applyAtClockTime(list);
}

bool ShowSession::setEventTime(int list, int32_t index, common::TimeValue time) {
    std::lock_guard guard(objects_.engine.lock());
    engine::EventList* l = objects_.engine.eventLists().list(list);
    // Re-evaluation follows only a successful change.
    if (!l || !l->setEventTime(index, time)) return false;
    reevaluateLocked(list);
    return true;
}

bool ShowSession::makeLoops(int list, int32_t first, int32_t last) {
    std::lock_guard guard(objects_.engine.lock());
    engine::EventList* l = objects_.engine.eventLists().list(list);
    if (!l || !l->makeLoops(first, last)) return false;
    reevaluateLocked(list);
    return true;
}

bool ShowSession::removeLoop(int list, int32_t index) {
    std::lock_guard guard(objects_.engine.lock());
    engine::EventList* l = objects_.engine.eventLists().list(list);
    if (!l || !l->removeLoop(index)) return false;
    reevaluateLocked(list);
    return true;
}

bool ShowSession::setNextMarker(int list, int32_t index) {
    std::lock_guard guard(objects_.engine.lock());
    engine::EventList* l = objects_.engine.eventLists().list(list);
    // Markers move without re-evaluating the list.
    return l && l->setNextMarker(index);
}

bool ShowSession::setCurrentMarker(int list, int32_t index) {
    std::lock_guard guard(objects_.engine.lock());
    engine::EventList* l = objects_.engine.eventLists().list(list);
    return l && l->setCurrentMarker(index);
}

ShowSession::PasteResult ShowSession::pasteEventRows(int list, int32_t first, int32_t last,
                                                     const std::vector<show::Event>& rows) {
    // Times compared as the list compares them: to the frame.
    auto frameOf = [](common::ShowTime t) {
        const common::TimeValue v = common::TimeValue::fromMilliseconds(t);
        return int64_t{v.seconds} * common::FRAMES_PER_SECOND + v.frames;
    };
    std::lock_guard guard(objects_.engine.lock());
    engine::EventList* l = objects_.engine.eventLists().list(list);
    if (!l || rows.empty()) return PasteResult::Refused;
    const int32_t count = l->eventCount();
    // The replaced rows run from first to last and must all lie within the list.
    if (first < 0 || first > last || last >= count) return PasteResult::Refused;
    for (const show::Event& e : rows)
        if (e.time < 0 || e.fadeIn < 0 || e.fadeOut < 0 || !common::isCueOrNone(e.cue))
            return PasteResult::Refused;
    // base is the absolute time of Event first; row k lands at base plus its own time.
    const common::ShowTime base = *l->absoluteEventTime(first);

    // The frames of the Events that stay (the replaced rows go), then of the pasted ones.
    std::vector<int64_t> taken;
    taken.reserve(static_cast<size_t>(count) + rows.size());
    for (int32_t i = 0; i < count; ++i)
        if (i <= first || i > last) taken.push_back(frameOf(*l->absoluteEventTime(i)));
    std::sort(taken.begin(), taken.end());
    std::vector<int64_t> pasted;
    pasted.reserve(rows.size());
    // Row 0 is skipped here. Each later row is placed at base plus its offset in 64 bits and
    // refused past MAX_EVENT_TIME. It is an Overlap when its frame is already held by a kept
    // Event.
    for (size_t k = 1; k < rows.size(); ++k) {
        const int64_t t = int64_t{base} + rows[k].time;
        if (t > show::MAX_EVENT_TIME) return PasteResult::Refused;
        pasted.push_back(frameOf(static_cast<common::ShowTime>(t)));
        if (std::binary_search(taken.begin(), taken.end(), pasted.back()))
            return PasteResult::Overlap;
    }
    std::sort(pasted.begin(), pasted.end());
    // Two pasted rows in the same frame are also an Overlap.
    if (std::adjacent_find(pasted.begin(), pasted.end()) != pasted.end())
        return PasteResult::Overlap;

    // The list changes only after every check has passed, so Refused and Overlap leave it as it
    // was.
    if (last > first) (void)l->deleteEvents(first + 1, last);
    (void)l->updateEvent(first, rows.front());
    for (size_t k = 1; k < rows.size(); ++k) {
        show::Event e = rows[k];
        e.time = base + rows[k].time;
        // Pasted rows after the first are inserted as Ordinary Events, whatever role they carried.
        e.role = show::EventRole::Ordinary;
        (void)l->insertEvent(std::move(e));
    }
    reevaluateLocked(list);
    return PasteResult::Pasted;
}

bool ShowSession::setTimecodeSettings(bool lostTimecodeSwitch, int32_t offsetMilliseconds) {
    std::lock_guard guard(objects_.engine.lock());
    engine::EventLists& lists = objects_.engine.eventLists();
    // Both setters run even if the first one fails, and the call succeeds only if both did.
    const bool a = lists.setLostTimecodeSwitch(lostTimecodeSwitch);
    const bool b = lists.setTimecodeOffset(offsetMilliseconds);
    return a && b;
}

int32_t ShowSession::recordEvent(common::CueNumber cue, std::string comment) {
    std::lock_guard guard(objects_.engine.lock());
    common::ClockReading r;
    // Only a readable clock in the Recording state records. The Event takes the clock's time and
    // goes into the current list.
    if (!objects_.engine.clock().read(r) || r.state != common::ClockState::Recording) return -1;
    engine::EventLists& lists = objects_.engine.eventLists();
    show::Event e;
    e.time = r.time;
    e.cue = cue;
    e.comment = std::move(comment);
    const int32_t index = lists.list(lists.currentList())->insertEvent(std::move(e));
    // A negative insert result is returned as -1.
    return index >= 0 ? index : -1;
}

bool ShowSession::savePreset(int preset) {
    return edit([&] { return objects_.engine.live().savePreset(preset); });
}

bool ShowSession::loadPreset(int preset) {
    return edit([&] { return objects_.engine.live().loadPreset(preset); });
}

bool ShowSession::setPreset(int preset, const show::Preset& cues) {
    // preset counts from 1 here while the mixer counts from 0: preset 1 sets mixer preset 0.
    return edit([&] { return objects_.engine.mixer().setPreset(preset - 1, cues); });
}

bool ShowSession::assignSubmasterCue(int submaster, common::CueNumber cue) {
    return edit([&] { return objects_.engine.live().assignSubmasterCue(submaster, cue); });
}

void ShowSession::setDmxInputSettings(const show::DmxInputSettings& settings) {
    edit([&] {
        objects_.engine.mixer().setDmxInputSettings(settings);
        // Always reports a change, even when the new settings equal the current ones.
        return true;
    });
}

}  // namespace j4::console
