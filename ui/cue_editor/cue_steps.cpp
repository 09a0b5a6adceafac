/*
 * Answers the Cue Editor's Next and Previous by binary search over the ascending Cue numbers, and
 * builds the window title by plain concatenation.
 */
#include "ui/cue_editor/cue_steps.h"

#include <algorithm>

#include "common/string_table.h"

namespace j4::ui::cue_editor {

std::optional<common::CueNumber> nextCue(const std::vector<common::CueNumber>& numbers,
                                         common::CueNumber edited) {
    // upper_bound skips `edited` whether or not it is listed: with 1, 2, 5, 9 and edited 3 it
    // lands on 5.
    const auto after = std::upper_bound(numbers.begin(), numbers.end(), edited);
    if (after == numbers.end()) return std::nullopt;
    return *after;
}

std::optional<common::CueNumber> previousCue(const std::vector<common::CueNumber>& numbers,
                                             common::CueNumber edited) {
    // lower_bound stops at `edited` or the first number above it, so the element before it is the
    // previous Cue; edited 3 gives 2.
    const auto at = std::lower_bound(numbers.begin(), numbers.end(), edited);
    if (at == numbers.begin()) return std::nullopt;
    return *(at - 1);
}

std::string editorTitle(const std::string& showTitle, common::CueNumber cue,
                        const std::string& cueName) {
    // The texts of strings 266 and 267, built without a run-time format.
    std::string title = showTitle + " - Cue #" + std::to_string(cue);
    if (!cueName.empty()) title += " [" + cueName + "]";
    return title;
}

}  // namespace j4::ui::cue_editor
