#pragma once
// The toolkit font of a skin font (size, style bits, family with a sans-serif fallback).
// It forwards to the skin library's conversion once that is linked; until then it
// builds the font here.
//
// Window thread (fonts are toolkit objects).

#include <QFont>

#include "panel/skin/skin.h"

namespace j4::panel::face {

QFont labelFont(const skin::SkinFont& font);

}  // namespace j4::panel::face
