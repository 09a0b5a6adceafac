#include "panel/dialogs/cue_entry.h"

#include <limits>

namespace j4::panel::dialogs {

namespace {

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

// A run of digits as a number, saturating at `ceiling` however long the run is.
uint64_t digitValue(std::string_view digits, uint64_t ceiling) {
    uint64_t v = 0;
    for (char c : digits) {
        v = v * 10 + static_cast<uint64_t>(c - '0');
        if (v > ceiling) return ceiling + 1;
    }
    return v;
}

}  // namespace

std::vector<int32_t> parseCueList(std::string_view text) {
    std::vector<int32_t> cues;
    size_t i = 0;
    while (i < text.size()) {
        if (!isDigit(text[i])) {
            ++i;
            continue;
        }
        size_t end = i;
        while (end < text.size() && isDigit(text[end])) ++end;
        const uint64_t v = digitValue(text.substr(i, end - i), PANEL_CUE_MAX);
        cues.push_back(static_cast<int32_t>(v > PANEL_CUE_MAX ? PANEL_CUE_MAX : v));
        i = end;
    }
    return cues;
}

std::string formatCueList(const std::vector<int32_t>& cues) {
    std::string text;
    for (size_t i = 0; i < cues.size(); ++i) {
        if (i > 0) text += ' ';
        text += std::to_string(cues[i]);
    }
    return text;
}

int32_t parseAssignedCue(std::string_view text) {
    // Surrounding blanks are forgiven; anything else that is not a digit makes it 0.
    while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
    while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
    if (text.empty()) return 0;
    for (char c : text) {
        if (!isDigit(c)) return 0;
    }
    constexpr uint64_t INT32_CEILING = std::numeric_limits<int32_t>::max();
    const uint64_t v = digitValue(text, INT32_CEILING);
    if (v > INT32_CEILING) return 0;  // would be negative as a signed Cue
    return static_cast<int32_t>(v > PANEL_CUE_MAX ? PANEL_CUE_MAX : v);
}

}  // namespace j4::panel::dialogs
