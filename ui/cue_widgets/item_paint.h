#pragma once
// What the Cue Editor's items share when they paint: the control area's colours, the
// label and readout texts, and the focus frame.
//
// Thread: the user-interface thread.

#include <QColor>
#include <QRect>
#include <QString>

class QPainter;

namespace j4::ui::cue_widgets {

inline const QColor AREA_BACKGROUND(0x23, 0x32, 0x46);  // ARGB 0xFF233246
inline const QColor READOUT_COLOUR(0x64, 0xC9, 0xDE);   // ARGB 0xFF64C9DE
inline const QColor LABEL_COLOUR(0xDC, 0xE6, 0xEE);
inline const QColor PANEL_COLOUR(0x17, 0x22, 0x30);
inline const QColor MESSAGE_COLOUR(0xFF, 0xFF, 0xC8);  // ARGB 0xFFFFFFC8

// Small text centred (or left/right aligned by `flags`) in `box`, elided to fit.
void drawLabel(QPainter& p, const QRect& box, const QString& text, const QColor& colour,
               int flags = 0x0084 /* Qt::AlignCenter */);
// A thin frame around a focused item.
void drawFocus(QPainter& p, const QRect& rect);
// A sunken panel (the field, the select's box, a slider's bar).
void drawPanel(QPainter& p, const QRect& rect);

}  // namespace j4::ui::cue_widgets
