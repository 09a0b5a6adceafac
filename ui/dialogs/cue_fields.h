#pragma once
// The rules of the Cue number fields.
//
// Assigning a Cue (to a submaster, or to the X and Y layers of the current Event List)
// takes the none Cue (0, which removes the assignment) or the number of an existing
// Cue; an empty field reads as 0. Anything else is refused with message 531 and the
// dialog stays open. Of the X and Y fields, X is checked first and only the first
// refused field is reported, so the user sees one message and lands on that field.
//
// A new Cue (snapshot, insert, duplicate) needs a number from 1 to 1 000 000 that no
// Cue has; otherwise message 530 and the dialog stays open.
//
// Plain functions, no toolkit. They run on the user-interface thread; `cueExists` is
// asked only for numbers in 1..1 000 000 (a CueStore lookup takes the store's lock
// shared and is safe there).

#include <functional>
#include <optional>
#include <string_view>

#include "common/cue_number.h"

namespace j4::ui::dialogs {

// Whether a Cue with that number is in the show.
using CueExists = std::function<bool(common::CueNumber)>;

// The number a Cue field names: an empty field is the none Cue (0); digits give their
// number when it lies in 0..1 000 000. Other text, and larger numbers, name no Cue.
[[nodiscard]] std::optional<common::CueNumber> parseCueField(std::string_view text);

// A number may be assigned: the none Cue, or a Cue number that `exists` in the show.
[[nodiscard]] bool validAssignedCue(common::CueNumber number, bool exists);
// A number may be given to a new Cue: 1..1 000 000 and not `inUse`.
[[nodiscard]] bool validNewCueNumber(common::CueNumber number, bool inUse);

// The Cue a field assigns, or nothing when it must be refused (message 531).
[[nodiscard]] std::optional<common::CueNumber> assignedCueFromField(std::string_view text,
                                                                    const CueExists& cueExists);
// The number a field gives a new Cue, or nothing when it must be refused (message 530).
[[nodiscard]] std::optional<common::CueNumber> newCueNumberFromField(std::string_view text,
                                                                     const CueExists& cueExists);

// The X and Y assignment: both Cues, or the first field that is refused.
enum class XyField { X, Y };
struct XyCues {
    common::CueNumber x = common::NONE_CUE;
    common::CueNumber y = common::NONE_CUE;

    bool operator==(const XyCues&) const = default;
};
struct XyCheck {
    std::optional<XyField> refused;  // set when message 531 must be shown
    XyCues cues;                     // valid when nothing was refused
};
[[nodiscard]] XyCheck xyCuesFromFields(std::string_view x, std::string_view y,
                                       const CueExists& cueExists);

}  // namespace j4::ui::dialogs
