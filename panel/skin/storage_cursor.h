#pragma once
// Where a walk of the skin tree (skin_tree.h) stands in a compound file: the storages
// open from the root down, their names for messages, and the first failure. The skin
// reader and writer are walks of this kind; they differ in how they open a storage.
//
// Used by one thread for one walk.

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "panel/skin/skin_path.h"
#include "platform/compound/compound_file.h"

namespace j4::panel::skin {

class StorageCursor {
  public:
    explicit StorageCursor(platform::Storage root) { storages_.push_back(std::move(root)); }

    const std::string& error() const { return error_; }

    void leave() {
        storages_.pop_back();
        path_.pop();
    }

  protected:
    platform::Storage& here() { return storages_.back(); }

    // Goes down into `child` (the storage `name` just opened or created).
    bool descend(platform::CompoundResult<platform::Storage> child, std::string_view name) {
        if (!child) return fail(name, child.isNotFound() ? "missing" : child.error().message);
        storages_.push_back(std::move(*child));
        path_.push(name);
        return true;
    }

    // Records why the element `name` of the current storage failed; always false.
    bool fail(std::string_view name, const std::string& why) {
        error_ = path_.with(name) + ": " + why;
        return false;
    }

  private:
    std::vector<platform::Storage> storages_;
    ElementPath path_;
    std::string error_;
};

}  // namespace j4::panel::skin
