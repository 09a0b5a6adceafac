#pragma once
// A label's font as the panel draws it: the skin's family when this machine has it,
// otherwise the generic sans-serif family, at the skin's point size and with its bold,
// italic, underline and strikeout bits. The colour is not part of a QFont; it is the
// SkinFont's `colour` (0xAARRGGBB, as QRgb).
//
// Threads: the window thread, after the QGuiApplication exists (the font database).

#include <QFont>

#include "panel/skin/skin.h"

namespace j4::panel::skin {

QFont toQFont(const SkinFont& font);

}  // namespace j4::panel::skin
