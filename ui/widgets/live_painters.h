#pragma once
// The painters of the live controls: each draws a control from its model alone (its
// looks, rectangles, texts, focus and values) and the artwork, in the control's own
// coordinates from the painter's origin, clipped to the control's bounds. The widgets
// call them from their paint events; previews call them on images.
//
// Colours come from ui/live/palette.h, text sizes from ui/live/fonts.h. Drawing cannot
// fail; a model in any state draws.
//
// Threads: the user-interface thread.

#include <QPainter>

#include "ui/artwork/artwork.h"
#include "ui/live/bump_mode_selector.h"
#include "ui/live/fader_strip.h"
#include "ui/live/submaster_strip.h"
#include "ui/live/xy_pad.h"

namespace j4::ui::widgets {

void paintControl(QPainter& p, const artwork::Artwork& art, const live::FaderStrip& strip);
void paintControl(QPainter& p, const artwork::Artwork& art, const live::SubmasterStrip& strip);
void paintControl(QPainter& p, const artwork::Artwork& art, const live::XYPad& pad);
void paintControl(QPainter& p, const artwork::Artwork& art, const live::BumpModeSelector& selector);

}  // namespace j4::ui::widgets
