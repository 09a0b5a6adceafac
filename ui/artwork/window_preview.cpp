/*
 * Paints a preview of the main window's controls from the artwork's pictures: a copy of the
 * background, then the XY pad, the grand master strip, the selector and 24 submaster strips in two
 * rows of 12. The pad and every strip share paintColumn, which stacks the arrows, the stretched
 * track and a knob, with knobTop turning a percentage into the knob's row. paintStripSample saves
 * the painter, clips to its rectangle and restores it, so strips can be painted in any order
 * without spilling into one another. The only state is the QPainter passed down.
 */
#include "ui/artwork/window_preview.h"

#include <array>

#include <QFont>
#include <QTransform>

namespace j4::ui::artwork {

namespace {

// The track is stretched to 150 rows and the knob is 32 rows high, so the knob travels 150 - 32 =
// 118 rows between 0 % and 100 %.
constexpr int TRACK_ROWS = 150;
constexpr int KNOB_ROWS = 32;

// Pixel sizes rather than point sizes keep the text height independent of the screen's resolution.
QFont pixelFont(int size, bool bold) {
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(size);
    font.setBold(bold);
    return font;
}

// A 64-wide picture centred on a column of `width` starting at `left`, its content's
// slot starting at `top` (the picture has `margin` see-through rows above its content).
void centred(QPainter& p, const QImage& picture, int left, int width, int top, int margin) {
    // The horizontal offset can be negative: a 64-wide picture in a 50-wide column at 163 starts
    // at 163 + (50 - 64) / 2 = 156, so 7 columns hang over each side. Drawing `margin` rows higher
    // puts the content, not its see-through rows, at `top`.
    p.drawImage(QPoint(left + (width - picture.width()) / 2, top - margin), picture);
}

// The knob's top row for a level, as the strip places it: its bottom edge at
// track bottom - (150 - 32) * value / max.
int knobTop(int trackTop, int percent) {
    // With the track at row 44: 100 % gives 44 + 150 - 118 - 32 = 44, the track's top; 0 % gives
    // 162, the knob's bottom on the track's bottom at 194; 70 % gives 118 * 70 / 100 = 82 (rounded
    // down), so 44 + 150 - 82 - 32 = 80.
    return trackTop + TRACK_ROWS - (TRACK_ROWS - KNOB_ROWS) * percent / 100 - KNOB_ROWS;
}

// An arrow, track and knob column: the part every strip and both XY sides share.
void paintColumn(QPainter& p, const Artwork& art, int left, int width, int top, bool focused,
                 int percent, Look up, Look down, const QImage& knob) {
    // Rows below `top`: up arrow content at 16, track 44 to 194, down arrow at 194. The knob is
    // drawn last so it lies over the track.
    centred(p, art.image(faderArrow(true, up)), left, width, top + 16, 2);
    // Drawing into a 64 x 150 target rectangle scales the track picture to those 150 rows whatever
    // its own height.
    p.drawImage(QRect(left + (width - 64) / 2, top + 44, 64, TRACK_ROWS),
                art.image(faderTrack(focused)));
    centred(p, art.image(faderArrow(false, down)), left, width, top + 194, 2);
    centred(p, knob, left, width, knobTop(top + 44, percent), 0);
}

void paintXYPad(QPainter& p, const Artwork& art, const QRect& pad) {
    // The pad is always shown unfocused; the conditional below keeps the same fill rule as the
    // strips.
    const bool focused = false;
    p.fillRect(pad, QColor::fromRgba(focused ? FOCUSED_COLOUR : BACKGROUND_COLOUR));
    // Levels of the two knobs in percent, also printed on the first status line.
    const int x = 70, y = 35;  // percent
    const int left = pad.left(), top = pad.top();
    p.setFont(pixelFont(13, true));
    p.setPen(Qt::white);
    p.drawText(QRect(left + 4, top, 50, 16), Qt::AlignCenter, QStringLiteral("X"));
    p.drawText(QRect(left + 94, top, 50, 16), Qt::AlignCenter, QStringLiteral("Y"));
    // The X column spans 4..54 and the Y column 94..144 of the pad, leaving a 40-wide gap at 54
    // for the XY arrows and the band; the Y side shows its down arrow and knob hovering.
    paintColumn(p, art, left + 4, 50, top, focused, x, Look::Normal, Look::Normal,
                art.image(xyKnob(Axis::X, Look::Normal)));
    paintColumn(p, art, left + 94, 50, top, focused, y, Look::Normal, Look::Hover,
                art.image(xyKnob(Axis::Y, Look::Hover)));
    centred(p, art.image(xyArrow(true, Look::Normal)), left + 54, 40, top + 16, 2);
    centred(p, art.image(xyArrow(false, Look::Normal)), left + 54, 40, top + 194, 2);
    // The band from the X knob's rows at the X track's right edge to the Y knob's at
    // the Y track's left edge: the band picture under a vertical shear.
    const int xTop = knobTop(top + 44, x) + 3, yTop = knobTop(top + 44, y) + 3;
    // Saving and restoring keeps the shear and the smooth-scaling hint from reaching the status
    // text drawn afterwards.
    p.save();
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    // This matrix maps y to y + shear * x + xTop and x to x + left + 54, so the band's left edge
    // sits at xTop and its right edge, 40 columns on, at yTop; `true` combines it with the
    // painter's current transform.
    p.setTransform(QTransform(1, (yTop - xTop) / 40.0, 0, 1, left + 54, xTop), true);
    p.drawImage(QPoint(0, 0), art.image(xyBand(Look::Normal)));
    p.restore();
    // The status lines: the current Event List's in light blue, the others in green.
    p.setFont(pixelFont(10, false));
    for (int i = 0; i < 4; ++i) {
        p.setPen(QColor::fromRgba(i == 0 ? LIGHT_BLUE : STATUS_GREEN));
        const int row = top + 219 + 13 * i;
        p.drawText(QRect(left + 4, row + 4, 70, 13), Qt::AlignLeft | Qt::AlignVCenter,
                   QStringLiteral("%1 - %2%").arg(10 + i).arg(i == 0 ? x : 0));
        p.drawText(QRect(left + 78, row + 4, 70, 13), Qt::AlignLeft | Qt::AlignVCenter,
                   QStringLiteral("%1 - %2%").arg(20 + i).arg(i == 0 ? y : 0));
    }
}

void paintSelector(QPainter& p, const Artwork& art, const QRect& r) {
    p.fillRect(r, QColor::fromRgba(BACKGROUND_COLOUR));
    // The first row is lit, the second unlit and hovered, the third unlit and normal.
    const std::array<const char*, 3> labels{"Flash", "Latch", "Solo"};
    const std::array<Picture, 3> looks{radioButton(Look::Normal, true),
                                       radioButton(Look::Hover, false),
                                       radioButton(Look::Normal, false)};
    p.setFont(pixelFont(12, false));
    p.setPen(Qt::white);
    for (int i = 0; i < 3; ++i) {
        // Rows start at 0, 33 and 66 % of the height; for the 94-high selector painted below that
        // is 0, 31 and 62.
        const int rowTop = r.top() + r.height() * 33 * i / 100;
        p.drawImage(QPoint(r.left() + r.width() / 10, rowTop), art.image(looks[i]));
        p.drawText(QRect(r.left() + r.width() / 2, r.top() + r.height() * (2 + 33 * i) / 100,
                         r.width() / 2, r.height() * 13 / 100 + 6),
                   Qt::AlignLeft | Qt::AlignVCenter, QString::fromLatin1(labels[i]));
    }
}

}  // namespace

// Saved, clipped and restored so a 64-wide picture hanging over the strip's edges never paints
// into its neighbours.
void paintStripSample(QPainter& p, const Artwork& art, const QRect& r, const StripSample& s) {
    p.save();
    p.setClipRect(r);
    p.fillRect(r, QColor::fromRgba(s.focused ? FOCUSED_COLOUR : BACKGROUND_COLOUR));
    const int left = r.left(), width = r.width(), top = r.top();
    p.setFont(pixelFont(13, true));
    // Focused strips switch every text to black, presumably for the lighter focus fill.
    p.setPen(s.focused ? Qt::black : Qt::white);
    p.drawText(QRect(left, top, width, 16), Qt::AlignCenter, s.label);
    paintColumn(p, art, left, width, top, s.focused, s.percent, s.upArrow, s.downArrow,
                art.image(faderKnob(s.knob)));
    p.setFont(pixelFont(12, false));
    p.setPen(s.focused ? QColor(Qt::black) : QColor::fromRgba(LIGHT_BLUE));
    p.drawText(QRect(left, top + 222, width, 16), Qt::AlignCenter,
               QStringLiteral("%1%").arg(s.percent));
    // Pressed and latched bumps shift the cue number one pixel right and down; only a latched
    // toggle gets white text, so a momentary bump asked to look latched keeps black.
    if (s.hasBump) {
        centred(p, art.image(bumpButton(s.momentary, s.bump)), left, width, top + 238, 4);
        const bool down = s.bump == BumpLook::Pressed || s.bump == BumpLook::Latched;
        const bool latched = s.bump == BumpLook::Latched && !s.momentary;
        p.setFont(pixelFont(14, true));
        p.setPen(latched ? Qt::white : Qt::black);
        p.drawText(QRect(left + (down ? 1 : 0), top + 238 + (down ? 1 : 0), width, 24),
                   Qt::AlignCenter, QString::number(s.cue));
        p.setFont(pixelFont(11, false));
        p.setPen(Qt::white);
        p.drawText(QRect(left + 2, top + 262, width - 4, 16), Qt::AlignCenter, s.cueName);
    }
    p.restore();
}

QImage renderMainWindowPreview(const Artwork& art) {
    // Painting goes onto a copy, leaving the Artwork's background picture as it is.
    QImage image = art.image(Picture::Background).copy();
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    // QRect from two corners includes both, so the pad spans 149 x 280 and the grand master 60 x
    // 240.
    paintXYPad(p, art, QRect(QPoint(3, 3), QPoint(151, 282)));
    StripSample master;
    master.label = QStringLiteral("GM");
    master.percent = 100;
    master.hasBump = false;
    paintStripSample(p, art, QRect(QPoint(3, 283), QPoint(62, 522)), master);
    paintSelector(p, art, QRect(QPoint(63, 355), QPoint(152, 448)));

    // One level per strip, in strip order.
    const std::array<int, 24> levels{100, 80, 65, 0,  50, 30, 100, 0,   0,  45, 90, 20,
                                     0,   0,  75, 60, 0,  15, 0,   100, 35, 0,  0,  55};
    const std::array<const char*, 6> names{"Wash", "Spots", "Cyc", "Haze", "Key", "Fill"};
    for (int n = 0; n < 24; ++n) {
        StripSample s;
        s.label = QString::number(n + 1);
        s.percent = levels[n];
        s.focused = n == 4;
        // Strips 1 to 18 carry a cue numbered as the strip, with a name cycling through the six;
        // strips 19 to 24 have cue 0 and no name.
        s.cue = n < 18 ? n + 1 : 0;
        s.cueName = s.cue ? QString::fromLatin1(names[n % names.size()]) : QString();
        // Strip 7's bump is pressed and strip 10's hovered; strip 3's knob hovers, strip 16's is
        // pressed and strip 5 is focused.
        s.bump = n == 6 ? BumpLook::Pressed : n == 9 ? BumpLook::Hover : BumpLook::Idle;
        if (n == 2) s.knob = Look::Hover;
        if (n == 15) s.knob = Look::Pressed;
        // Twelve 50-wide strips per row from x 163, the second row 280 rows below the first.
        const int c = n % 12, r = n / 12;
        paintStripSample(p, art, QRect(163 + 50 * c, 3 + 280 * r, 50, 280), s);
    }
    return image;
}

}  // namespace j4::ui::artwork
