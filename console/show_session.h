#pragma once
// The one way into the show for everything outside the engine thread: the windows, the
// DMX input, the automation commands and the panel link. An edit takes the engine lock,
// performs one show edit through the engine's and the stores' own operations (patch,
// Cues, Events, presets, assignments), and notifies the change; a read runs a reader
// under the engine lock. Callers never take the engine's recursive lock themselves, so
// none can hold it across a dialog: a window asks its question first, then makes one
// call here.
//
// Changes: every change of show data, made here or by the engine itself (an Event
// recorded from a submaster, an edit of an Event List), arrives through the engine's
// ShowChanges notice. The session then marks the open show changed, counts one more
// revision and calls its listeners. Windows poll revision() from a timer and redraw
// when it moved; nothing here calls into a toolkit. Opening or discarding a show
// counts a revision too.
//
// Threads: any thread but the engine thread. Listeners are added before the console's
// threads start; they run on the thread that made the change, possibly with the engine
// lock held, so they only record (set a flag, wake a loop) and never wait.

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include "common/cue_number.h"
#include "console/cue_preview.h"
#include "console/show_document.h"
#include "engine/engine.h"
#include "show/cue.h"
#include "show/cue_store.h"
#include "show/device_store.h"
#include "show/event.h"
#include "show/preset.h"
#include "show/show_messages.h"
#include "show/template.h"

namespace j4::console {

class ShowSession {
  public:
    // Registers itself as the engine's ShowChanges listener (replacing the document's).
    ShowSession(ShowObjects objects, ShowDocument& document);
    ShowSession(const ShowSession&) = delete;
    ShowSession& operator=(const ShowSession&) = delete;

    // --- reading ---
    // Runs `reader(objects)` under the engine lock and returns what it returns.
    template <typename Reader>
    auto read(Reader&& reader) const {
        std::lock_guard guard(objects_.engine.lock());
        return reader(static_cast<const ShowObjects&>(objects_));
    }
    // Counts every change of show data, New and Open since start.
    uint64_t revision() const { return revision_.load(std::memory_order_acquire); }
    void addListener(std::function<void()> listener);

    // --- the whole show ---
    show::ShowReadResult openShow(const std::string& path);
    SaveResult saveShow(const std::string& path) { return document_.save(path); }
    void newShow();

    // --- patch ---
    // `count` Devices of the Template from absolute channel `address`, named after the
    // Template and numbered from `firstNumber` (0: one past the largest number a Device
    // named after the Template already carries, found under the same lock): 525, 501 or
    // 542 and nothing created, else None.
    show::MessageId insertDevices(const show::Template& tpl, int count, int32_t address,
                                  int firstNumber = 1);
    // 501 when the new place overlaps another Device or leaves the frame; the Cues
    // holding the Device move their values with it.
    show::MessageId moveDevice(int index, int32_t address);
    // The Devices leave every Cue first. Indexes out of range: false, nothing changes.
    bool deleteDevices(std::vector<int> indexes);
    bool renameDevice(int index, std::string name);

    // --- Cues ---
    // A new empty Cue with its name and description (a number not valid and free:
    // false, nothing created).
    bool createCue(common::CueNumber number, std::string name = {}, std::string description = {});
    // A deep copy of `existing` under `number`, keeping the source's name and description,
    // or taking the ones given.
    bool duplicateCue(common::CueNumber existing, common::CueNumber number);
    bool duplicateCue(common::CueNumber existing, common::CueNumber number, std::string name,
                      std::string description);
    // Cues `first`..`last` by number (inclusive); layers playing them fall back to the
    // none Cue. False when no Cue lies in the range.
    bool deleteCues(common::CueNumber first, common::CueNumber last);
    bool renameCue(common::CueNumber number, std::string name);
    bool describeCue(common::CueNumber number, std::string description);
    // A Cue made outside (a snapshot under its chosen number): false when its number is
    // not valid and free (the Cue is dropped).
    bool addCue(std::unique_ptr<show::Cue> cue);
    // The live output as an unnumbered Cue: every channel as it leaves now and the
    // Devices of the Cues on the submasters and the X/Y layers.
    std::unique_ptr<show::Cue> snapshot() const;

    // --- the Cue Editor's edits of one Cue ---
    struct ChannelValue {
        int32_t channel = 0;  // 0..8191
        uint8_t value = 0;
        bool operator==(const ChannelValue&) const = default;
    };
    // Stores the values in Cue `number`. True when one of them changed; a channel outside
    // the frame, the none Cue or a missing Cue refuse the whole call.
    bool setCueValues(common::CueNumber number, const std::vector<ChannelValue>& values);
    // The Cue's Devices become `devices` (Devices of the show): the ones not listed leave
    // the Cue (their values zeroed, their effects dropped), new ones are appended in the
    // order given. A Device the show does not hold refuses the whole call.
    bool setCueDevices(common::CueNumber number, const std::vector<const show::Device*>& devices);
    // The movement effect of a Device's position control (`control` indexes its
    // top-level controls): effect `shape` of the effect library, or -1 for none. A new
    // entry starts with the default settings; an existing one keeps its settings.
    bool setCueEffect(common::CueNumber number, const show::Device* device, int control, int shape);
    // The settings of an existing effect entry; out-of-range settings are refused.
    bool setCueEffectSettings(common::CueNumber number, const show::Device* device, int control,
                              const show::EffectSettings& settings);

    // --- the Cue Editor's live preview (cue_preview.h) ---
    // Shows the Cue on the current list's X layer; false while the show runs or the clock
    // cannot be read (nothing is borrowed then, and an earlier preview is given back).
    [[nodiscard]] bool previewCue(common::CueNumber number);
    void endPreview();
    // Moves the preview to the list that became current; true when it moved.
    bool followPreview();
    bool previewing() const;

    // --- Events (list 0..3) ---
    // The index the Event took, or -1.
    int32_t insertEvent(int list, const show::Event& event);
    bool updateEvent(int list, int32_t index, const show::Event& fields);
    bool deleteEvents(int list, int32_t first, int32_t last);
    // Enables or disables list 0..3. Disabling also takes the Cues off the list's X and Y
    // layers (the list no longer drives them); enabling leaves the layers empty until the
    // list crosses an Event. The running clock's stop time follows the lists that are
    // still enabled. False (nothing changes) for another index or the state it already has.
    bool setEventListEnabled(int list, bool enabled);

    // Changes the fields of the Events from `first` on (not times or roles), all or none:
    // false when a row lies outside the list or a field is out of range. The lists are
    // re-evaluated when anything changed.
    bool updateEvents(int list, int32_t first, const std::vector<show::Event>& fields);
    // The stop time is computed again and the list applied at the clock time, as after
    // any change of times, stop flags, loops, Cues or enabled lists.
    void reevaluateEvents(int list);
    // Moves an Event (not Event 0) to `time` on its own scale (loop-relative inside a
    // loop), clamped between its neighbours; re-evaluates when the time changed.
    bool setEventTime(int list, int32_t index, common::TimeValue time);
    // Every run of three or more ordinary Events inside first..last becomes a loop.
    bool makeLoops(int list, int32_t first, int32_t last);
    // The loop holding the Event becomes ordinary Events at their absolute times.
    bool removeLoop(int list, int32_t index);
    // The markers of Step mode (next Event) and Internal mode (the clock moves to the
    // Event); refused as the Event List refuses them.
    bool setNextMarker(int list, int32_t index);
    bool setCurrentMarker(int list, int32_t index);

    // Pastes copied rows onto the selected rows first..last in one step: the first
    // selected Event keeps its time and takes rows[0]'s fields, the other selected rows
    // are removed, and every further row is inserted at the first Event's absolute time
    // plus its own (relative) time. Refused with nothing changed when a pasted Event
    // would share its time (to the frame) with an Event that stays or with another
    // pasted one (Overlap, message 539), or when a row is out of range (Refused).
    enum class PasteResult { Pasted, Overlap, Refused };
    PasteResult pasteEventRows(int list, int32_t first, int32_t last,
                               const std::vector<show::Event>& rows);
    // The timecode settings kept with the show: the lost-timecode switch and the
    // offset. The show changes only when a value differs.
    bool setTimecodeSettings(bool lostTimecodeSwitch, int32_t offsetMilliseconds);
    // While the show records: an Event at the clock time in the current Event List with
    // no fades. Its index, or -1 when the clock cannot be read, the show does not
    // record, or the time is taken.
    int32_t recordEvent(common::CueNumber cue, std::string comment);

    // --- presets and assignments ---
    bool savePreset(int preset);                           // 1..24
    bool loadPreset(int preset);                           // 1..24
    bool setPreset(int preset, const show::Preset& cues);  // 1..24
    // The Cue of submaster 1..24.
    bool assignSubmasterCue(int submaster, common::CueNumber cue);
    void setDmxInputSettings(const show::DmxInputSettings& settings);

  private:
    // Runs `change` under the engine lock; when it says it changed show data, the
    // change is notified after the lock is released.
    template <typename Change>
    bool edit(Change&& change) {
        bool changed = false;
        {
            std::lock_guard guard(objects_.engine.lock());
            changed = change();
        }
        if (changed) objects_.engine.showChanges().notify();
        return changed;
    }
    // An edit of one existing Cue (not the none Cue); false when there is no such Cue.
    template <typename Change>
    bool editCue(common::CueNumber number, Change&& change) {
        return edit([&] {
            show::Cue* cue = objects_.cues.find(number);
            if (!cue || cue->number() == common::NONE_CUE) return false;
            change(*cue);
            return true;
        });
    }
    void changed();
    void countRevision();
    // reevaluateEvents with the engine lock held.
    void reevaluateLocked(int list);

    // An edit of one Device's top-level control in an existing Cue holding the Device.
    template <typename Change>
    bool editCueControl(common::CueNumber number, const show::Device* device, int control,
                        Change&& change);

    ShowObjects objects_;
    ShowDocument& document_;
    CuePreview preview_{objects_};
    std::atomic<uint64_t> revision_{0};
    std::vector<std::function<void()>> listeners_;
};

}  // namespace j4::console
