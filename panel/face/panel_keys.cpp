/*
 * Turns a key code that the toolkit reported with Shift held back into the key that types it
 * unshifted on a US layout. It does this with a linear search of an 18-pair table. Any key not in
 * the table's shifted column is returned unchanged.
 */
#include "panel/face/panel_keys.h"

#include <QtCore/qnamespace.h>

namespace j4::panel::face {

// For example, Key_Greater ('>') returns Key_Period. Key_Period itself, the letters and F-keys are
// not shifted entries, so they pass through as they are.
int baseKey(int key) {
    struct Shifted {
        int shifted;
        int plain;
    };
    static constexpr Shifted TABLE[] = {
        {Qt::Key_Backtab, Qt::Key_Tab},
        {Qt::Key_Greater, Qt::Key_Period},
        {Qt::Key_Less, Qt::Key_Comma},
        {Qt::Key_Plus, Qt::Key_Equal},
        {Qt::Key_Underscore, Qt::Key_Minus},
        {Qt::Key_BraceRight, Qt::Key_BracketRight},
        {Qt::Key_BraceLeft, Qt::Key_BracketLeft},
        {Qt::Key_Question, Qt::Key_Slash},
        {Qt::Key_Exclam, Qt::Key_1},
        {Qt::Key_At, Qt::Key_2},
        {Qt::Key_NumberSign, Qt::Key_3},
        {Qt::Key_Dollar, Qt::Key_4},
        {Qt::Key_Percent, Qt::Key_5},
        {Qt::Key_AsciiCircum, Qt::Key_6},
        {Qt::Key_Ampersand, Qt::Key_7},
        {Qt::Key_Asterisk, Qt::Key_8},
        {Qt::Key_ParenLeft, Qt::Key_9},
        {Qt::Key_ParenRight, Qt::Key_0},
    };
    // The first matching pair wins. No plain key also appears as a shifted one, so the order does
    // not matter.
    for (const Shifted& s : TABLE)
        if (s.shifted == key) return s.plain;
    return key;
}

}  // namespace j4::panel::face
