#include "panel/face/sequence_keys.h"

#include "panel/engine/sequence.h"

namespace j4::panel::face {

int sequenceNumberForKey(int functionKey, SequenceKeyModifiers held) {
    if (functionKey < 1 || functionKey > SEQUENCE_COLUMNS) return 0;
    const int row = held.shift ? 1 : held.ctrl ? 2 : held.alt ? 3 : 0;
    return row * SEQUENCE_COLUMNS + functionKey;
}

}  // namespace j4::panel::face
