/*
 * Helpers for folder paths: makeFolders recurses up through parentFolder so each missing ancestor
 * is made before its child, and programFolder takes the folder part of the executable's path.
 */
#include "platform/file_util.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>

namespace j4::platform {

bool makeFolders(const std::string& folder, unsigned mode) {
    if (folder.empty()) return false;
    struct stat st {};
    // An existing path succeeds only if it is a directory.
    if (stat(folder.c_str(), &st) == 0) return S_ISDIR(st.st_mode);
    const std::string parent = parentFolder(folder);
    if (!parent.empty() && parent != folder && !makeFolders(parent, mode)) return false;
    // EEXIST covers the folder appearing meanwhile; the stat then confirms it is a directory.
    if (mkdir(folder.c_str(), mode) == 0 || errno == EEXIST)
        return stat(folder.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
    return false;
}

std::string parentFolder(const std::string& path) {
    const size_t end = path.find_last_not_of('/');
    if (end == std::string::npos) return path.empty() ? "" : "/";
    const size_t slash = path.rfind('/', end);
    if (slash == std::string::npos) return "";
    // "/a" gives "/" and "a/b/" gives "a"; trailing slashes are skipped first.
    if (slash == 0) return "/";
    return path.substr(0, slash);
}

std::string programFolder() {
    char path[PATH_MAX];
    // readlink does not terminate the text, so one byte is kept for the terminator.
    const ssize_t n = ::readlink("/proc/self/exe", path, sizeof path - 1);
    if (n <= 0) return {};
    path[n] = '\0';
    return parentFolder(path);
}

}  // namespace j4::platform
