/*
 * Parses the leading dotted numbers of a version string and compares two versions part by part.
 */
#include "installcheck/version_number.h"

#include <algorithm>
#include <climits>

namespace j4::installcheck {

std::optional<Version> parseVersion(std::string_view text) {
    size_t i = 0;
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) ++i;
    if (i < text.size() && (text[i] == 'v' || text[i] == 'V')) ++i;
    Version v;
    for (size_t part = 0; part < v.parts.size(); ++part) {
        if (i >= text.size() || text[i] < '0' || text[i] > '9') {
            if (part == 0) return std::nullopt;
            break;
        }
        long long n = 0;
        for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i)
            n = std::min<long long>(INT_MAX, n * 10 + (text[i] - '0'));
        v.parts[part] = static_cast<int>(n);
        // Another part only after a dot followed by a digit: "6.1.0-rc" ends at the dash.
        if (i + 1 < text.size() && text[i] == '.' && text[i + 1] >= '0' && text[i + 1] <= '9')
            ++i;
        else
            break;
    }
    return v;
}

bool atLeast(const Version& actual, const Version& minimum) {
    // std::array compares lexicographically, so 3.15.0 against 3.2.0 is decided by 15 > 2.
    return actual.parts >= minimum.parts;
}

}  // namespace j4::installcheck
