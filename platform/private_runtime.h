#pragma once
// The user's private runtime folder ($XDG_RUNTIME_DIR/corvanta-j4, else
// /tmp/corvanta-j4-<uid>) and the checks that keep what lives in it private: the files
// the console and the performance panel share there (the exchange file, the panel's
// socket) are read and written only when they are what they claim to be.
//
// Any thread; no locks. Failures are values (an empty path, false), never exceptions.

#include <string>

namespace j4::platform {

// Creates the folder when missing and makes it private (mode 0700). Refused ("") when it
// is a symbolic link, not a directory, or owned by another user: a folder someone else
// made first must not receive this user's files.
std::string privateRuntimeFolder();

// Whether `path` names an entry directly inside `folder` (no "..", no sub-folder) that
// is, without following a link, a regular file (or with `socket`, a socket) owned by
// this user that neither group nor others may read or write. A path published by
// another program is checked with this before it is opened.
bool isPrivateEntryIn(const std::string& folder, const std::string& path, bool socket = false);

}  // namespace j4::platform
