#pragma once
// renderFace: the panel's whole face as a skin makes it look at rest, for review - the
// background, every panel's controls Idle (a few toggles Selected, meters and labels
// at sample values so their looks show), the Active sets on chaser 1 and crossfader
// 1, the InActive sets elsewhere, the window's shape as its outline.
//
// It is a preview from the skin alone; the panel draws its face itself.
// Threads: text needs fonts, so it runs where a QGuiApplication exists.

#include <QImage>

#include "panel/skin/skin.h"

namespace j4::tools::skinbuilder {

[[nodiscard]] QImage renderFace(const panel::skin::Skin& skin);

}  // namespace j4::tools::skinbuilder
