/*
 * Turns Cue field text into Cue numbers. parseCueField reads the text with readNumberField: an
 * empty field becomes the none Cue, and digits up to LAST_CUE become their number. The assign and
 * new-Cue paths then consult the lookup and apply validAssignedCue or validNewCueNumber.
 * xyCuesFromFields runs the assign path on X before Y.
 */
#include "ui/dialogs/cue_fields.h"

#include "ui/dialogs/number_field.h"

namespace j4::ui::dialogs {

std::optional<common::CueNumber> parseCueField(std::string_view text) {
    const FieldReading reading = readNumberField(text);
    switch (reading.kind) {
        case FieldKind::Empty:
            return common::NONE_CUE;
        case FieldKind::Number:
            // A saturated reading also lands here and is refused; for example "99999999999" reads
            // as FIELD_NUMBER_CAP and gives nothing.
            if (reading.value <= common::LAST_CUE)
                return static_cast<common::CueNumber>(reading.value);
            return std::nullopt;
        case FieldKind::Text:
            break;
    }
    return std::nullopt;
}

bool validAssignedCue(common::CueNumber number, bool exists) {
    return number == common::NONE_CUE || (common::isCueNumber(number) && exists);
}

bool validNewCueNumber(common::CueNumber number, bool inUse) {
    return common::isCueNumber(number) && !inUse;
}

std::optional<common::CueNumber> assignedCueFromField(std::string_view text,
                                                      const CueExists& cueExists) {
    const std::optional<common::CueNumber> number = parseCueField(text);
    if (!number) return std::nullopt;
    // The lookup is asked only about real Cue numbers, so 0 skips it. An empty function counts as
    // no Cue existing, so every nonzero number is then refused.
    const bool exists = common::isCueNumber(*number) && cueExists && cueExists(*number);
    if (!validAssignedCue(*number, exists)) return std::nullopt;
    return number;
}

std::optional<common::CueNumber> newCueNumberFromField(std::string_view text,
                                                       const CueExists& cueExists) {
    const std::optional<common::CueNumber> number = parseCueField(text);
    // 0, which an empty field parses to, is refused here before the lookup is asked.
    if (!number || !common::isCueNumber(*number)) return std::nullopt;
    const bool inUse = cueExists && cueExists(*number);
    if (!validNewCueNumber(*number, inUse)) return std::nullopt;
    return number;
}

XyCheck xyCuesFromFields(std::string_view x, std::string_view y, const CueExists& cueExists) {
    const std::optional<common::CueNumber> cueX = assignedCueFromField(x, cueExists);
    if (!cueX) return {XyField::X, {}};
    const std::optional<common::CueNumber> cueY = assignedCueFromField(y, cueExists);
    if (!cueY) return {XyField::Y, {}};
    return {std::nullopt, {*cueX, *cueY}};
}

}  // namespace j4::ui::dialogs
