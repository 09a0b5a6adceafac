#include "panel/face/sequence_keys.h"

#include "panel/engine/sequence.h"

namespace j4::panel::face {

int sequenceNumberForKey(int functionKey, Modifiers held) {
    if (functionKey < 1 || functionKey > SEQUENCE_COLUMNS) return 0;
    // The rows follow the modifiers' order of precedence: none, Shift, Ctrl, Alt.
    const int row = static_cast<int>(rateModifier(held)) + 1;
    return row * SEQUENCE_COLUMNS + functionKey;
}

}  // namespace j4::panel::face
