#pragma once
// renderContactSheet: every picture of a skin on one page for review, grouped by panel,
// one row per element (a button's three looks, a toggle's six, a meter's 21 steps, an
// indicator's 10 frames) with small captions, each on the skin's panel colour as it is
// seen on the window. Chasers 2 to 4 and crossfader 2 draw the same controls as chaser
// 1 and crossfader 1 at other places, so only their plates are shown.
//
// Threads: text needs fonts, so it runs where a QGuiApplication exists.

#include <QColor>
#include <QImage>
#include <QString>

#include "panel/skin/skin.h"

namespace j4::tools::skinbuilder {

[[nodiscard]] QImage renderContactSheet(const panel::skin::Skin& skin, const QString& title,
                                        const QColor& backdrop);

}  // namespace j4::tools::skinbuilder
