#pragma once
// Version numbers as the system reports them ("6.1.0-18-amd64", "5.15.0+", "2.36",
// "6.8.0-rc3"): the leading dotted numbers are the version, whatever follows them is a
// build label. Compared number by number, so 10.0 is newer than 9.99 and 3.15 newer than
// 3.2; a missing part counts as 0 (2.36 equals 2.36.0). Plain functions, any thread.

#include <array>
#include <optional>
#include <string_view>

namespace j4::installcheck {

struct Version {
    // Major, minor, patch; a part too long for an int is held at the largest int.
    std::array<int, 3> parts{};
};

// The version at the start of `text` (spaces and a leading 'v' skipped); nothing when
// it does not start with a number.
std::optional<Version> parseVersion(std::string_view text);

// True when `actual` is `minimum` or newer.
bool atLeast(const Version& actual, const Version& minimum);

}  // namespace j4::installcheck
