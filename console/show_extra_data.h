#pragma once
// ShowExtraData: the storages another program keeps inside the show file, saved and
// handed over with the show (the performance panel's "Extra Data", console/panel_link).

#include <string>

#include "platform/compound/compound_file.h"

namespace j4::console {

// Data another program keeps inside the show file (the performance panel's "Extra
// Data"). Called on the thread that runs the show operation, never with the engine lock
// held; an implementation bounds every wait of its own.
class ShowExtraData {
  public:
    virtual ~ShowExtraData() = default;
    // Inside a save, before the new file is committed: adds the extra storages to it.
    // False (with `error`) fails the save, so the old file stays as it was.
    virtual bool writeInto(platform::Storage& root, std::string* error) = 0;
    // After that save: whether the new file was committed.
    virtual void saved(bool committed) = 0;
    // The show was replaced: by the opened file's `root`, or by an empty show (null:
    // New, a failed open).
    virtual void replaced(const platform::Storage* root) = 0;
    // Whether the extra data changed since the show was last saved or opened.
    virtual bool changedOutside() = 0;
};

}  // namespace j4::console
