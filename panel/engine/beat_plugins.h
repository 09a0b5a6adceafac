#pragma once
// The beat plug-ins: the list of installed plug-ins (machine settings "PlugInInfo%d" and
// "PlugInPath%d" under the panel's key), the one that is loaded, and fetching its events.
// A plug-in is a shared library with the three functions of panel/plugins/quelvo_plugin.h,
// looked up by name; it gets the engine's beat semaphore and signals it once per event.
//
// Threads: the panel engine calls every operation with the panel lock held (loading
// from the window thread, fetching on the engine thread); no lock of its own. The
// plug-in's thread only releases the semaphore, whose own count lock is a leaf.
//
// Failure: a library that does not load, lacks one of the functions or refuses to
// initialise is unloaded again at once; the result says why, and the plug-in that was
// current before stays as the index says (none when it was unloaded first).

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "common/panel_link_names.h"
#include "panel/plugins/quelvo_plugin.h"
#include "platform/semaphore.h"
#include "platform/settings_store.h"
#include "platform/shared_library.h"

namespace j4::panel {

using common::PANEL_SETTINGS_KEY;
inline constexpr const char* SETTING_PLUGIN = "PlugIn";

struct PluginEntry {
    std::string info;  // the name shown to the user
    std::string path;  // passed to the loader as it stands
};

struct [[nodiscard]] PluginLoadResult {
    enum Code { Loaded = 0, Failed = 2 } code = Failed;
    std::string message;  // why it failed; empty when loaded
    bool ok() const { return code == Loaded; }
};

class BeatPlugins {
  public:
    explicit BeatPlugins(platform::Semaphore& beats);
    ~BeatPlugins();
    BeatPlugins(const BeatPlugins&) = delete;
    BeatPlugins& operator=(const BeatPlugins&) = delete;

    // Reads the list: k = 0, 1, ... until the first empty "PlugInInfo%d"; an entry with
    // an empty path is skipped.
    void enumerate(const platform::SettingsStore& machine);
    // Loads the plug-in the user chose last time (user setting "PlugIn"), if it is one
    // of the list. Nothing to load is success.
    PluginLoadResult loadSaved(platform::SettingsStore& user);
    // Loads entry `index` of the list; on success remembers it in `user` (when given).
    PluginLoadResult load(int index, bool atStart, platform::SettingsStore* user);
    // Cleans up and unloads the current plug-in, if any.
    void unload();

    int current() const { return current_; }
    const std::vector<PluginEntry>& list() const { return list_; }
    bool loaded() const { return getEventData_ != nullptr; }

    // One event from the plug-in: the chaser mask of a beat, or none (no plug-in, no
    // event, another type of event).
    std::optional<uint8_t> fetch();

  private:
    void clearEntryPoints();
    static void releaseBeat(void* semaphore);

    platform::Semaphore& beats_;
    QuelvoPIBeatSemaphore handle_;
    std::vector<PluginEntry> list_;
    platform::SharedLibrary library_;
    QuelvoPIInitializeFunction initialize_ = nullptr;
    QuelvoPICleanupFunction cleanup_ = nullptr;
    QuelvoPIGetEventDataFunction getEventData_ = nullptr;
    int current_ = -1;
    std::array<uint8_t, QUELVO_PI_EVENT_BUFFER_BYTES> buffer_{};
};

}  // namespace j4::panel
