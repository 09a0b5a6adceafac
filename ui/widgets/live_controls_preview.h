#pragma once
// A preview of the main window's live controls for review: the real widgets (the XY
// pad, the grand master, the bump-mode selector and the 24 submaster strips) placed on
// the main window's background picture, each put into some state through its model
// (levels, Cues, focus, hover, a pressed and a latched bump, a dragged knob), and
// rendered to one image.
//
// Threads: the user-interface thread, with a QApplication.

#include <QImage>

#include "ui/artwork/artwork.h"

namespace j4::ui::widgets {

[[nodiscard]] QImage renderLiveControlsPreview(const artwork::Artwork& art);

}  // namespace j4::ui::widgets
