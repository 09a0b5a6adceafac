/*
 * Holds effect shapes loaded from a folder of .eff files and looks them up by position, identity
 * or pointer. scan resolves the folder through locateLibrary and reports it to the caller.
 * scanFolder empties the list first, so a failed or repeated scan keeps no old shapes, then loads
 * each file that reads successfully.
 */
#include "show/effect_library.h"

#include <new>

#include "common/settings_names.h"
#include "platform/settings_store.h"
#include "show/effect_file.h"
#include "show/folder_listing.h"
#include "show/library_locations.h"

namespace j4::show {

MessageId EffectLibrary::scan(const platform::SettingsStore& machineSettings,
                              const std::string& programFolder, LibraryLocation* used) {
    const LibraryLocation where = locateLibrary(machineSettings, common::SETTING_EFFECT_PATH,
                                                programFolder, BUILT_IN_EFFECTS);
    // The location is reported even when no folder was found.
    if (used) *used = where;
    // An empty folder means none was configured: the list is emptied and a message returned.
    if (where.folder.empty()) {
        shapes_.clear();
        return MessageId::EffectSettingsMissing;
    }
    return scanFolder(where.folder);
}

MessageId EffectLibrary::scanFolder(const std::string& folder) {
    shapes_.clear();
    if (!isFolder(folder)) return MessageId::EffectFolderMissing;
    for (const std::string& file : listEntries(folder, EntryKind::File, ".eff")) {
        // Running out of memory for one shape skips only that file, and the scan goes on.
        try {
            auto shape = std::make_unique<EffectShape>();
            // A file that fails any check is skipped without a message.
            if (readEffectFile(joinPath(folder, file), *shape, nullptr))
                shapes_.push_back(std::move(shape));
        } catch (const std::bad_alloc&) {
        }
    }
    return MessageId::None;
}

const EffectShape* EffectLibrary::at(int index) const {
    // A negative or past-the-end index gives null.
    return index >= 0 && index < count() ? shapes_[index].get() : nullptr;
}

const EffectShape* EffectLibrary::find(const common::Identity& identity) const {
    for (const auto& shape : shapes_)
        if (shape->identity == identity) return shape.get();
    return nullptr;
}

int EffectLibrary::indexOf(const EffectShape* shape) const {
    for (size_t i = 0; i < shapes_.size(); ++i)
        if (shapes_[i].get() == shape) return static_cast<int>(i);
    return -1;
}

const EffectShape* EffectLibrary::add(std::unique_ptr<EffectShape> shape) {
    // A null shape is refused. The returned pointer is to the owned shape, not to the vector slot,
    // so later additions do not move it; it lasts until the next scan clears the list.
    if (!shape) return nullptr;
    shapes_.push_back(std::move(shape));
    return shapes_.back().get();
}

}  // namespace j4::show
