/*
 * Each exchange operation is one open, its work and a close of the compound file, so the panel is
 * shut out only briefly. Each operation taking an exchange path first checks acceptable(), so
 * nothing outside the private runtime folder is read or written. The cycle is as follows:
 * createExchangeFile; exportExtraData with the show's data; readChangeFlag for the panel's "Info";
 * copyExtraDataInto during a save, which records the FileVersion; then clearChangeFlag after the
 * commit, but only if the file is still that version.
 */
#include "console/panel_link/exchange_file.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <vector>

#include "common/panel_link_names.h"
#include "platform/private_runtime.h"

namespace j4::console::panel_link {

namespace {

using platform::CompoundErrorCode;
using platform::CompoundFile;
using platform::CreateMode;
using platform::Storage;

constexpr const char* EXTRA_DATA = "Extra Data";
constexpr const char* INFO = "Info";

ExchangeResult fromError(const std::string& what, const platform::CompoundError& e) {
    return ExchangeResult::failure(e.code, what + ": " + e.message);
}

// The part before the last slash, so "/a/b/f" gives "/a/b". A name without a slash gives an empty
// folder.
std::string folderOf(const std::string& path) {
    const auto slash = path.rfind('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash);
}

// The exchange file lives directly in the runtime folder and is this user's, private.
bool acceptable(const std::string& path) {
    // Both must hold: the entry is private in its folder, and that folder is exactly the runtime
    // folder, so a private file in a subfolder is refused.
    return platform::isPrivateEntryIn(folderOf(path), path) &&
           folderOf(path) == platform::privateRuntimeFolder();
}

ExchangeResult refused(const std::string& path) {
    return ExchangeResult::failure(CompoundErrorCode::InvalidArgument,
                                   path + ": not a private file of the runtime folder");
}

std::optional<FileVersion> versionOf(const std::string& path) {
    struct stat st {};
    // lstat identifies a symbolic link itself, not its target. Device and inode together tell a
    // replaced file from the one that was read.
    if (::lstat(path.c_str(), &st) != 0) return std::nullopt;
    return FileVersion{st.st_dev, st.st_ino};
}

platform::CompoundStatus writeFlag(Storage& extra, int32_t value) {
    const uint32_t v = static_cast<uint32_t>(value);
    // Little-endian whatever the host: 1 becomes 01 00 00 00, the order readChangeFlag reads back.
    const uint8_t bytes[4] = {uint8_t(v), uint8_t(v >> 8), uint8_t(v >> 16), uint8_t(v >> 24)};
    auto stream = extra.createStream(INFO, CreateMode::Replace);
    if (!stream) return stream.error();
    return stream->writeAll(bytes);
}

}  // namespace

std::string createExchangeFile(const std::string& folder) {
    if (folder.empty()) return {};
    // mkstemp replaces the six X's with a unique suffix in place, so it needs a writable
    // NUL-terminated buffer; hence the vector copy.
    std::string pattern = folder + "/" + common::EXCHANGE_FILE_PREFIX + "XXXXXX";
    std::vector<char> name(pattern.begin(), pattern.end());
    name.push_back('\0');
    // mkstemp: a new name, created exclusively with mode 0600.
    const int fd = ::mkstemp(name.data());
    if (fd < 0) return {};
    ::close(fd);
    const std::string path = name.data();
    // The empty file that mkstemp made becomes an empty compound file at the same path.
    auto file = CompoundFile::create(path);
    // The commit keeps the mode of the file it replaces (0600).
    if (!file || !file->commit()) {
        ::unlink(path.c_str());
        return {};
    }
    return path;
}

void deleteExchangeFile(const std::string& folder, const std::string& path) {
    // When the path is not a private entry of `folder`, nothing happens; the result of unlink is
    // ignored.
    if (platform::isPrivateEntryIn(folder, path)) ::unlink(path.c_str());
}

ExchangeResult exportExtraData(const std::string& path, const Storage* showRoot) {
    if (!acceptable(path)) return refused(path);
    auto file = CompoundFile::openReadWrite(path);
    if (!file) return fromError("opening the exchange file", file.error());
    Storage root = file->root();
    // Every child of the root is removed first, so the file ends holding only what this export
    // adds: one "Extra Data" or nothing.
    for (const auto& child : root.children())
        if (auto s = root.remove(child.name); !s) return fromError("emptying it", s.error());
    // A null showRoot, or a show without "Extra Data", leaves the root empty but still commits, so
    // the panel finds an empty file.
    if (showRoot) {
        if (auto source = showRoot->openStorage(EXTRA_DATA)) {
            auto target = root.createStorage(EXTRA_DATA, CreateMode::Replace);
            if (!target) return fromError("creating its \"Extra Data\"", target.error());
            if (auto s = source->copyTo(*target); !s)
                return fromError("copying the show's \"Extra Data\"", s.error());
        }
    }
    // The removals and the copy reach the file through this commit.
    if (auto s = file->commit(); !s) return fromError("writing the exchange file", s.error());
    return ExchangeResult::success();
}

// A refused path, a file the panel holds, and a missing storage or stream all give nullopt and
// cannot be told apart. PanelLink counts each of them as not changed.
std::optional<int32_t> readChangeFlag(const std::string& path) {
    if (!acceptable(path)) return std::nullopt;
    auto file = CompoundFile::openRead(path);
    if (!file) return std::nullopt;
    auto extra = file->root().openStorage(EXTRA_DATA);
    if (!extra) return std::nullopt;
    auto info = extra->openStream(INFO);
    if (!info) return std::nullopt;
    uint8_t b[4];
    // A stream shorter than four bytes counts as having no value.
    if (info->read(b, sizeof b) != sizeof b) return std::nullopt;
    return static_cast<int32_t>(uint32_t(b[0]) | uint32_t(b[1]) << 8 | uint32_t(b[2]) << 16 |
                                uint32_t(b[3]) << 24);
}

ExchangeResult copyExtraDataInto(const std::string& path, Storage& showRoot, FileVersion* copied) {
    if (!acceptable(path)) return refused(path);
    // Shared: the panel cannot replace the file while it is read.
    auto file = CompoundFile::openRead(path);
    if (!file) return fromError("opening the exchange file", file.error());
    // The version is taken after the open, while this reader holds the file, so it is the version
    // being copied. If lstat fails, *copied keeps its earlier value.
    const auto version = versionOf(path);
    if (copied && version) *copied = *version;
    auto source = file->root().openStorage(EXTRA_DATA);
    if (!source) {
        // Only not-found means the panel has no data. Any other error fails the step, so a save
        // does not go on without the panel's data.
        if (source.isNotFound()) {
            // The panel has no data: the show is saved without any, as it was opened.
            if (showRoot.contains(EXTRA_DATA)) (void)showRoot.remove(EXTRA_DATA);
            return ExchangeResult::success();
        }
        return fromError("opening its \"Extra Data\"", source.error());
    }
    // Replace discards the show's earlier "Extra Data" before the copy goes in.
    auto target = showRoot.createStorage(EXTRA_DATA, CreateMode::Replace);
    if (!target) return fromError("creating the show's \"Extra Data\"", target.error());
    if (auto s = source->copyTo(*target); !s)
        return fromError("copying the panel's \"Extra Data\"", s.error());
    // The show file holds what is saved: nothing in it is unsaved.
    if (auto s = writeFlag(*target, 0); !s) return fromError("clearing its \"Info\"", s.error());
    return ExchangeResult::success();
}

ExchangeResult clearChangeFlag(const std::string& path, const FileVersion& copied) {
    if (!acceptable(path)) return refused(path);
    // The file is opened for writing before the version check, so the panel cannot replace it
    // between the check and the write.
    auto file = CompoundFile::openReadWrite(path);
    if (!file) return fromError("opening the exchange file", file.error());
    // A different device or inode means the panel committed a newer change after the copy. Its
    // flag is left set, and the result is still success.
    if (versionOf(path) != copied) return ExchangeResult::success();  // changed since
    auto extra = file->root().openStorage(EXTRA_DATA);
    // Without "Extra Data" there is no flag to clear.
    if (!extra) return ExchangeResult::success();
    if (auto s = writeFlag(*extra, 0); !s) return fromError("clearing its \"Info\"", s.error());
    if (auto s = file->commit(); !s) return fromError("writing the exchange file", s.error());
    return ExchangeResult::success();
}

}  // namespace j4::console::panel_link
