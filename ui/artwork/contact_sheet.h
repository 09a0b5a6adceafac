#pragma once
// The contact sheet: every picture in all its looks on one image, each labelled with
// its name and shown on the background it is drawn on in the console (the focused
// track on the focus colour, icons on a light menu, a dark toolbar and a highlighted
// row, and enlarged), for reviewing the artwork as a whole. The pictures put together
// into the live controls are reviewed on the widgets themselves (ui/widgets).
//
// Threads: the labels need fonts, so it runs where a QGuiApplication exists (the
// user-interface thread or a program's main thread).

#include <QImage>

#include "ui/artwork/artwork.h"

namespace j4::ui::artwork {

[[nodiscard]] QImage renderContactSheet(const Artwork& artwork);

}  // namespace j4::ui::artwork
