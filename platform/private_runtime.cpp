/*
 * Finds or makes the user's private runtime folder and checks entries in it. privateRuntimeFolder
 * judges ownership on an opened descriptor rather than on the name. isPrivateEntryIn first checks
 * the path's shape as text, then the entry itself with lstat.
 */
#include "platform/private_runtime.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "platform/lock_file.h"

namespace j4::platform {

std::string privateRuntimeFolder() {
    const std::string folder = LockFile::runtimeFolder();
    // EEXIST is accepted because the folder may already be there; whose it is gets decided below.
    if (::mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST) return {};
    // O_NOFOLLOW: a link planted under the folder's name is refused, not followed.
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) return {};
    struct stat st {};
    // fstat and fchmod act on the descriptor opened above, so the checks and the mode change reach
    // the same directory.
    const bool own = ::fstat(fd, &st) == 0 && S_ISDIR(st.st_mode) && st.st_uid == ::geteuid() &&
                     ::fchmod(fd, 0700) == 0;
    ::close(fd);
    return own ? folder : std::string();
}

bool isPrivateEntryIn(const std::string& folder, const std::string& path, bool socket) {
    // For folder "/r", the path "/r/" (size 3) is refused, while "/r/s" goes on to the checks
    // below.
    if (folder.empty() || path.size() <= folder.size() + 1) return false;
    if (path.compare(0, folder.size(), folder) != 0 || path[folder.size()] != '/') return false;
    const std::string name = path.substr(folder.size() + 1);
    if (name.find('/') != std::string::npos || name == "." || name == "..") return false;
    struct stat st {};
    if (::lstat(path.c_str(), &st) != 0) return false;
    const bool kind = socket ? S_ISSOCK(st.st_mode) : S_ISREG(st.st_mode);
    // 077 masks the group and other bits: mode 0600 passes, 0640 fails.
    return kind && st.st_uid == ::geteuid() && (st.st_mode & 077) == 0;
}

}  // namespace j4::platform
