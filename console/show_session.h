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
    // `count` Devices of the Template from absolute channel `address`: 525, 501 or 542
    // and nothing created, else None.
    show::MessageId insertDevices(const show::Template& tpl, int count, int32_t address);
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

    ShowObjects objects_;
    ShowDocument& document_;
    std::atomic<uint64_t> revision_{0};
    std::vector<std::function<void()>> listeners_;
};

}  // namespace j4::console
