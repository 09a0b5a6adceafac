#pragma once
// Previews for reviewing the artwork in place: a fader strip and the main window's
// content put together from the pictures as the live-control widgets place them
// (arrows, a track stretched over its 150 rows, knobs, bumps, the band sheared between
// the XY knobs, the selector's buttons), with sample labels and levels. They only
// show the pictures; the widgets themselves live with the windows.
//
// Threads: the labels need fonts, so they run where a QGuiApplication exists.

#include <QImage>
#include <QPainter>
#include <QString>

#include "ui/artwork/artwork.h"

namespace j4::ui::artwork {

struct StripSample {
    QString label;
    int percent = 0;
    bool focused = false;
    Look upArrow = Look::Normal;
    Look downArrow = Look::Normal;
    Look knob = Look::Normal;
    bool hasBump = true;  // a submaster; the grand master has none
    bool momentary = true;
    BumpLook bump = BumpLook::Idle;
    int cue = 0;
    QString cueName;
};

// One strip into `r` (50 or 60 wide; 280 high with a bump, 240 without).
void paintStripSample(QPainter& p, const Artwork& art, const QRect& r, const StripSample& s);

// The main window's 766 x 566 content with every control in some state.
[[nodiscard]] QImage renderMainWindowPreview(const Artwork& art);

}  // namespace j4::ui::artwork
