#pragma once
// The exchange file: a compound file in the user's private runtime folder through which
// the console hands the show's "Extra Data" storage to the performance panel and takes
// it back. Its root holds at most "Extra Data"; inside it the panel keeps the int32
// stream "Info" = 1 once it changed anything since the console last saved.
//
// Each operation opens the file (shared for reading, exclusive for writing), does its
// work and closes it at once: the panel opens the same file for each of its own
// operations, and an open that meets the other program's fails with InUse. The file is
// untrusted input (the panel, or anyone running as this user, writes it): the compound
// layer checks its structure, and only a private regular file of this user directly in
// the runtime folder is opened at all.
//
// Threads: the console's main thread; no locks of the console are held or taken.

#include <sys/types.h>

#include <cstdint>
#include <optional>
#include <string>

#include "platform/compound/compound_file.h"

namespace j4::console::panel_link {

// Which version of the file an operation saw: the panel replaces the file (a new inode)
// on every change it commits.
struct FileVersion {
    dev_t device = 0;
    ino_t inode = 0;
    bool operator==(const FileVersion&) const = default;
};

struct [[nodiscard]] ExchangeResult {
    bool ok = false;
    platform::CompoundErrorCode code = platform::CompoundErrorCode::Io;
    std::string error;
    static ExchangeResult success() { return {true, {}, {}}; }
    static ExchangeResult failure(platform::CompoundErrorCode code, std::string error) {
        return {false, code, std::move(error)};
    }
    bool inUse() const { return !ok && code == platform::CompoundErrorCode::InUse; }
};

// A new empty exchange file with a unique name in `folder` (mode 0600, never replacing
// an existing entry); its path, or "" when it cannot be made.
std::string createExchangeFile(const std::string& folder);
// Removes the file when it is a private file of this user in `folder`.
void deleteExchangeFile(const std::string& folder, const std::string& path);

// Replaces the exchange file's content by a copy of `showRoot`'s "Extra Data" (nothing
// when it has none, or `showRoot` is null).
ExchangeResult exportExtraData(const std::string& path, const platform::Storage* showRoot);

// The "Info" value, when the file has one (InUse while the panel holds the file).
std::optional<int32_t> readChangeFlag(const std::string& path);

// Copies the exchange file's "Extra Data" into `showRoot` (replacing one there), with
// "Info" = 0 in the copy, and reports the version of the file it copied.
ExchangeResult copyExtraDataInto(const std::string& path, platform::Storage& showRoot,
                                 FileVersion* copied);

// Writes "Info" = 0 when the file is still the version `copied` (a panel change made
// after the copy keeps its flag, so it is offered for saving next time).
ExchangeResult clearChangeFlag(const std::string& path, const FileVersion& copied);

}  // namespace j4::console::panel_link
