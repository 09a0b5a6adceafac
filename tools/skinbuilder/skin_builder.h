#pragma once
// buildSkin: draws a whole skin in code from its layout description - every picture of
// every panel with its shape, the fonts and text rectangles of the labels, and the 48
// sequence slots - into the in-memory model the panel draws from and the skin writer
// stores.
//
// Threads: text needs fonts, so it runs where a QGuiApplication exists (the builder
// program's main thread, a test's). Failure: none once the layout has been read; a
// layout that places controls badly still builds, and checkSkin (skin_rules.h) says
// what is wrong with it.

#include "panel/skin/skin.h"
#include "tools/skinbuilder/skin_layout.h"

namespace j4::tools::skinbuilder {

[[nodiscard]] panel::skin::Skin buildSkin(const SkinLayout& layout);

// The skin's font for a label drawn with `style`.
[[nodiscard]] panel::skin::SkinFont skinFontOf(const LayoutFont& style);

}  // namespace j4::tools::skinbuilder
