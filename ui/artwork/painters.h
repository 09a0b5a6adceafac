#pragma once
// The painters of each kind of picture. Each draws one picture into a painter set up
// on a transparent image of the picture's size (antialiased), in picture coordinates.
// `look` is the picture's place in its family (see Picture): 0 normal or idle, 1 hover,
// 2 pressed, 3 latched.
//
// Used only while Artwork draws its cache.

#include <QPoint>

#include "ui/artwork/picture.h"

class QPainter;

namespace j4::ui::artwork::paint {

void faderArrow(QPainter& p, bool up, int look);
void faderTrack(QPainter& p, bool focused);
void faderKnob(QPainter& p, int look);
void bumpButton(QPainter& p, bool momentary, int look);
void xyArrow(QPainter& p, bool up, int look);
void xyKnob(QPainter& p, Axis axis, int look);
void xyBand(QPainter& p, int look);
void radioButton(QPainter& p, int look);  // 3 lit, 4 lit with hover
void background(QPainter& p);
void sliderCursor(QPainter& p);
inline constexpr QPoint SLIDER_CURSOR_HOT_SPOT{15, 15};
void menuCheck(QPainter& p);
void commandIcon(QPainter& p, Picture icon);
// The Event List window's transport buttons, clock-mode icons and timecode indicator.
void eventListPicture(QPainter& p, Family family, int look);
void eventTablePicture(QPainter& p, Picture picture);
// The Device Manager's tree icons and universe-tab marks.
void deviceManagerPicture(QPainter& p, Picture picture);
// The Cue Editor's value widgets and Device tree.
void cueEditorPicture(QPainter& p, Picture picture);
// The Template Editor's tool icons and insertion cursors.
void templateEditorPicture(QPainter& p, Picture picture);

}  // namespace j4::ui::artwork::paint
