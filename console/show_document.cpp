/*
 * Keeps the live show and its file in step. Open reads the whole file first, then, under the
 * engine lock, discards the old show and installs the new one. Save captures the live show under
 * that lock and writes it through the show writer. Whether the show is changed rests on two
 * counters: each change notice from the engine bumps changeCount_, and Open, New and a successful
 * Save copy a count into savedCount_. The optional ShowExtraData hears of every replacement and
 * every save attempt, and always after the engine lock is released.
 */
#include "console/show_document.h"

#include <filesystem>

#include "common/settings_names.h"
#include "common/string_table.h"
#include "show/file/show_writer.h"

namespace j4::console {

ShowDocument::ShowDocument(ShowObjects objects, platform::SettingsStore* lastOpenStore)
    : objects_(objects), lastOpenStore_(lastOpenStore) {
    // Each show change the engine reports counts as one edit, so changed() stays true until the
    // next Open, New or successful Save.
    objects_.engine.showChanges().setListener([this] { markChanged(); });
}

std::string ShowDocument::path() const {
    // path_ is also written by rememberPath and discardLocked, so a reader takes the same mutex
    // and gets a copy.
    std::lock_guard guard(pathLock_);
    return path_;
}

std::string ShowDocument::title() const {
    // For example "/shows/tour.j4" gives "tour.j4", and an empty path gives the untitled text from
    // the string table.
    const std::string p = path();
    if (p.empty()) return common::stringText(common::STR_UNTITLED_SHOW);
    return std::filesystem::path(p).filename().string();
}

std::string ShowDocument::lastOpenFile(const platform::SettingsStore& store) {
    return store.readString(common::SETTINGS_KEY, common::SETTING_LAST_OPEN_FILE).value_or("");
}

// The in-memory path changes under pathLock_ first, and the setting is written afterwards outside
// that lock. discard passes "", which empties LastOpenFile as well.
void ShowDocument::rememberPath(const std::string& path) {
    {
        std::lock_guard guard(pathLock_);
        path_ = path;
    }
    // A failure to remember is not a failure of the show operation.
    if (lastOpenStore_)
        (void)lastOpenStore_->writeString(common::SETTINGS_KEY, common::SETTING_LAST_OPEN_FILE,
                                          path);
}

// The caller holds the engine lock, and pathLock_ is taken inside it here, so code that needs both
// must take the engine lock first. Channel counts are published again once the Device store is
// empty.
void ShowDocument::discardLocked() {
    objects_.engine.clearShow();
    // Cues refer to Devices: they go first.
    objects_.cues.clear();
    objects_.devices.clear();
    objects_.devices.publishChannelCounts();
    objects_.engine.mixer().markDirty();
    std::lock_guard guard(pathLock_);
    path_.clear();
}

void ShowDocument::discard() {
    {
        std::lock_guard guard(objects_.engine.lock());
        discardLocked();
    }
    rememberPath("");
    // The empty show counts as unchanged. The extra data is told only after the engine lock has
    // been released, as ShowExtraData requires.
    savedCount_.store(changeCount_.load());
    if (extra_) extra_->replaced(nullptr);
}

void ShowDocument::noteOutsideChanges() {
    // Only the extra data's own report can mark the show changed here; with no extra data object
    // nothing happens.
    if (extra_ && extra_->changedOutside()) markChanged();
}

// Moves the Devices, then the Cues, then each Event List's events out of content, so content is
// spent afterwards. Devices go in before Cues because Cues refer to them. On the first failure it
// stops with reason set and leaves a partly installed show, which open then discards.
bool ShowDocument::installLocked(show::ShowContent& content, std::string& reason) {
    engine::Engine& engine = objects_.engine;
    for (auto& device : content.devices)
        if (objects_.devices.append(std::move(device)) < 0) {
            reason = "a show::Device could not be added";
            return false;
        }
    for (auto& cue : content.cues) {
        const common::CueNumber number = cue->number();
        if (!objects_.cues.insert(std::move(cue))) {
            reason = "Cue " + std::to_string(number) + " could not be added";
            return false;
        }
    }
    engine::EventLists& lists = engine.eventLists();
    for (int k = 0; k < common::EVENT_LIST_COUNT; ++k) {
        engine::EventList* list = lists.list(k);
        show::EventListContent& source = content.lists[k];
        // replaceEvents writes its own reason when it refuses.
        if (!list->replaceEvents(std::move(source.events), &reason)) return false;
        list->setEnabled(source.enabled);
        list->setName(std::move(source.name));
    }
    lists.setLostTimecodeSwitch(content.lostTimecodeSwitch);
    lists.setTimecodeOffset(content.timecodeOffset);
    engine::Mixer& mixer = engine.mixer();
    for (int p = 0; p < common::PRESET_COUNT; ++p) mixer.setPreset(p, content.presets[p]);
    for (int i = 0; i < common::SUBMASTER_COUNT; ++i)
        mixer.setLayerCue(common::submasterLayer(i), content.submasterCues[i]);
    mixer.setDmxInputSettings(content.input);
    objects_.devices.publishChannelCounts();
    lists.resetPlayback();
    return true;
}

show::ShowReadResult ShowDocument::open(const std::string& path) {
    show::ShowContent content;
    show::ShowReadResult result;
    // The whole file is read into content before the engine lock is taken, so the live show stays
    // untouched while reading.
    auto file = platform::CompoundFile::openRead(path);
    if (!file)
        result = {common::MSG_SHOW_OPEN_FAILED, path + ": " + file.error().message};
    else
        result = show::readShowContent(file->root(), objects_.effects, content);

    {
        std::lock_guard guard(objects_.engine.lock());
        // The old show goes even when reading failed, so every outcome below starts from an empty
        // show.
        discardLocked();
        if (result.ok() && !installLocked(content, result.reason)) {
            result.message = common::MSG_SHOW_OPEN_FAILED;
            discardLocked();
        }
        // The driver learns the input base only of a show that is in place, so it never
        // keeps the base of a show that failed to install.
        if (result.ok() && inputBase_ && !inputBase_(content.input.base)) {
            result = {common::MSG_SHOW_OPEN_FAILED, "the input base address was refused"};
            discardLocked();
        }
        // A failed open leaves the empty show: the driver follows its settings.
        if (!result.ok() && inputBase_)
            (void)inputBase_(objects_.engine.mixer().dmxInputSettings().base);
    }
    // Whether the open succeeded or left an empty show, the show now counts as unchanged.
    savedCount_.store(changeCount_.load());
    // A failed open leaves an empty show, whose extra data is empty too: the previous
    // show's must not end up in whatever the empty show is saved as.
    if (!result.ok()) {
        // On this path file may hold no open file at all, so only the null root is passed.
        if (extra_) extra_->replaced(nullptr);
        return result;
    }
    // Only a successful open changes the remembered path; a failed one has already cleared path_
    // through discardLocked.
    rememberPath(path);
    if (extra_) {
        // file is still open here, so the extra data reads its storages from the same file the
        // show was read from.
        const platform::Storage root = file->root();
        extra_->replaced(&root);
    }
    return result;
}

// Values the engine does not hold fall back to defaults: a missing clock offset gives 0, a
// submaster without a Cue gives 0, and a missing preset gives an empty show::Preset.
show::ShowView captureLiveShow(const ShowObjects& objects) {
    engine::Engine& engine = objects.engine;
    show::ShowView view;
    view.lostTimecodeSwitch = engine.clock().lostTimecodeSwitch().value_or(false);
    view.timecodeOffset = engine.clock().timecodeOffset().value_or(0);
    for (int k = 0; k < common::EVENT_LIST_COUNT; ++k) {
        const engine::EventList* list = engine.eventLists().list(k);
        view.lists[k].enabled = list->enabled();
        view.lists[k].name = list->name();
        view.lists[k].events = list->events();
    }
    for (int i = 0; i < objects.devices.count(); ++i) view.devices.push_back(objects.devices.at(i));
    for (int i = 0; i < objects.cues.count(); ++i) view.cues.push_back(objects.cues.at(i));
    const engine::Mixer& mixer = engine.mixer();
    for (int i = 0; i < common::SUBMASTER_COUNT; ++i)
        view.submasterCues[i] = mixer.layerCueNumber(common::submasterLayer(i)).value_or(0);
    for (int p = 0; p < common::PRESET_COUNT; ++p)
        view.presets[p] = mixer.preset(p).value_or(show::Preset{});
    view.input = mixer.dmxInputSettings();
    return view;
}

SaveResult ShowDocument::save(const std::string& path) {
    // captured is the change count at the moment the live show was copied into the file. Marking
    // that count as saved keeps an edit made during the commit visible: with 5 captured, an edit
    // that raises the count to 6 leaves changed() true.
    uint64_t captured = 0;
    std::string reason;
    const bool saved = show::saveShowFile(
        path,
        [&](platform::CompoundFile& file, std::string* error) {
            platform::Storage root = file.root();
            {
                std::lock_guard guard(objects_.engine.lock());
                captured = changeCount_.load();
                // The engine lock covers only the capture and writing of the show content; the
                // extra data is written after the lock is released.
                if (!show::writeShowContent(root, captureLiveShow(objects_), error)) return false;
            }
            // Into the same file before it is committed: the show and its extra data are
            // replaced together or not at all.
            return !extra_ || extra_->writeInto(root, error);
        },
        &reason);
    // The extra data hears of every save attempt, whether it was committed or not, before the
    // result is returned.
    if (extra_) extra_->saved(saved);
    // A failed save keeps savedCount_ and the remembered path as they were.
    if (!saved) return {common::MSG_SHOW_SAVE_FAILED, reason};
    savedCount_.store(captured);
    rememberPath(path);
    return {};
}

}  // namespace j4::console
