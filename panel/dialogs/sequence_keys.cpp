/*
 * Maps a function key number and modifiers to a place; Shift+Alt+F5 gives row 1, column 4, since
 * Shift is tested first.
 */
#include "panel/dialogs/sequence_keys.h"

#include "panel/engine/sequence.h"

namespace j4::panel::dialogs {

std::optional<SequencePlace> sequencePlaceForKey(int functionKey, KeyModifiers m) {
    if (functionKey < 1 || functionKey > SEQUENCE_COLUMNS) return std::nullopt;
    const int row = m.shift ? 1 : m.ctrl ? 2 : m.alt ? 3 : 0;
    return SequencePlace{row, functionKey - 1};
}

}  // namespace j4::panel::dialogs
