#pragma once
// Where the Cue Editor's Next and Previous go (the Cue after or before the edited one in
// ascending number order; none at the ends) and the editor's title.
//
// Plain C++, no toolkit.

#include <optional>
#include <string>
#include <vector>

#include "common/cue_number.h"

namespace j4::ui::cue_editor {

// `numbers` ascending. Nothing at the last (first) Cue or when `edited` is not listed
// and no Cue lies beyond it.
[[nodiscard]] std::optional<common::CueNumber> nextCue(
    const std::vector<common::CueNumber>& numbers, common::CueNumber edited);
[[nodiscard]] std::optional<common::CueNumber> previousCue(
    const std::vector<common::CueNumber>& numbers, common::CueNumber edited);

// The show's title followed by " - Cue #%d [%s]" (a named Cue) or " - Cue #%d".
[[nodiscard]] std::string editorTitle(const std::string& showTitle, common::CueNumber cue,
                                      const std::string& cueName);

}  // namespace j4::ui::cue_editor
