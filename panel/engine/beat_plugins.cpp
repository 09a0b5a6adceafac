/*
 * Keeps the list of installed beat plug-ins and at most one loaded plug-in. enumerate fills the
 * list from machine settings. load (or loadSaved) opens an entry, resolves its three functions and
 * initialises it with a handle that lets it release the engine's beat semaphore. Each fetch then
 * reads one event into a fixed buffer. unload, which the destructor also runs, calls the plug-in's
 * cleanup before closing the library.
 */
#include "panel/engine/beat_plugins.h"

#include <cstring>

namespace j4::panel {

// handle_ pairs the semaphore's address with releaseBeat, so the plug-in signals through a plain
// function pointer and its context.
BeatPlugins::BeatPlugins(platform::Semaphore& beats)
    : beats_(beats), handle_{&beats, &BeatPlugins::releaseBeat} {}

BeatPlugins::~BeatPlugins() {
    unload();
}

void BeatPlugins::releaseBeat(void* semaphore) {
    // Saturates at the maximum: a plug-in running ahead never blocks or fails.
    static_cast<platform::Semaphore*>(semaphore)->release(1);
}

void BeatPlugins::enumerate(const platform::SettingsStore& machine) {
    list_.clear();
    // The loop has no bound of its own: it ends at the first empty info string, so a gap in the
    // numbering hides every later entry.
    for (int k = 0;; ++k) {
        const std::string n = std::to_string(k);
        const std::string info =
            machine.readString(PANEL_SETTINGS_KEY, "PlugInInfo" + n).value_or("");
        if (info.empty()) break;
        const std::string path =
            machine.readString(PANEL_SETTINGS_KEY, "PlugInPath" + n).value_or("");
        if (!path.empty()) list_.push_back({info, path});
    }
}

PluginLoadResult BeatPlugins::loadSaved(platform::SettingsStore& user) {
    const auto saved = user.readNumber(PANEL_SETTINGS_KEY, SETTING_PLUGIN);
    if (!saved) return {PluginLoadResult::Loaded, {}};
    const auto index = static_cast<int32_t>(*saved);  // -1 (all bits set): none
    // An index the current list does not reach counts as nothing to load, not as a failure.
    if (index < 0 || index >= static_cast<int32_t>(list_.size()))
        return {PluginLoadResult::Loaded, {}};
    return load(index, true, &user);
}

PluginLoadResult BeatPlugins::load(int index, bool atStart, platform::SettingsStore* user) {
    if (index < 0 || index >= static_cast<int>(list_.size()))
        return {PluginLoadResult::Failed,
                "there is no BPM plug-in number " + std::to_string(index)};
    const PluginEntry& entry = list_[index];
    // Only one plug-in at a time: a library still loaded is cleaned up first.
    if (library_.isOpen()) unload();
    if (!library_.open(entry.path)) {
        current_ = -1;
        return {PluginLoadResult::Failed,
                "the BPM plug-in \"" + entry.info + "\" could not be loaded: " + library_.error()};
    }
    initialize_ = library_.function<QuelvoPIInitializeFunction>("QuelvoPIInitialize");
    cleanup_ = library_.function<QuelvoPICleanupFunction>("QuelvoPICleanup");
    getEventData_ = library_.function<QuelvoPIGetEventDataFunction>("QuelvoPIGetEventData");
    std::string problem;
    if (!initialize_ || !cleanup_ || !getEventData_) {
        problem = "lacks one of QuelvoPIInitialize, QuelvoPICleanup and QuelvoPIGetEventData";
    } else {
        uint32_t flags = atStart ? QUELVO_PI_LOADED_AT_START : 0;
        // Any non-zero result is a refusal; the flags tell the plug-in whether it is being loaded
        // at start.
        const int32_t result = initialize_(0, &handle_, &flags);
        if (result == 0) {
            current_ = index;
            if (user)
                user->writeNumber(PANEL_SETTINGS_KEY, SETTING_PLUGIN, static_cast<uint32_t>(index));
            return {PluginLoadResult::Loaded, {}};
        }
        problem = "refused to start (result " + std::to_string(result) + ")";
    }
    // Entry points are cleared before the close so that loaded() and fetch no longer reach the
    // library. Cleanup is not called, because initialise never succeeded.
    clearEntryPoints();
    library_.close();
    return {PluginLoadResult::Failed, "the BPM plug-in \"" + entry.info + "\" " + problem};
}

void BeatPlugins::unload() {
    if (library_.isOpen() && cleanup_) cleanup_();
    clearEntryPoints();
    library_.close();
    current_ = -1;
}

void BeatPlugins::clearEntryPoints() {
    initialize_ = nullptr;
    cleanup_ = nullptr;
    getEventData_ = nullptr;
}

std::optional<uint8_t> BeatPlugins::fetch() {
    // A signal released just before the plug-in was cleaned up is consumed without one.
    if (!getEventData_) return std::nullopt;
    // The buffer is zeroed each time so that bytes the plug-in leaves unwritten read as zero, not
    // as the previous event.
    buffer_.fill(0);
    if (getEventData_(buffer_.data()) != 0) return std::nullopt;
    int32_t type = 0;
    std::memcpy(&type, buffer_.data(), sizeof type);  // little-endian, as the machine
    if (type != QUELVO_PI_EVENT_BEAT) return std::nullopt;
    // Byte 4, after the 32-bit type, is the chaser mask; the engine beats chaser i when bit i is
    // set.
    return buffer_[4];
}

}  // namespace j4::panel
