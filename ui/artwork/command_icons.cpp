// The 16 x 16 command icons of the menus and the toolbar. At this size every shape is
// set on whole pixels with a one-pixel dark outline, so that each icon reads on a light
// menu, a dark toolbar and a highlighted row alike. Icons that share a meaning share a
// shape: a sheet is a document, the blue sheet a Template, the amber star "new", the
// pencil "edit".
#include <array>
#include <cmath>

#include <QLinearGradient>
#include <QPainterPath>
#include <QRadialGradient>

#include "ui/artwork/paint_kit.h"
#include "ui/artwork/painters.h"

namespace j4::ui::artwork::paint {

using namespace kit;

namespace {

// The shared outline pen. At width 1 on coordinates ending in .5 it covers one whole pixel row or
// column, which is why many outlines here sit on half pixels.
QPen ink(qreal width = 1) {
    return QPen(rgb(colour::INK), width, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin);
}

// The gradient is pinned to r's edges, so the fill follows the shape it is given rather than the
// whole icon.
QLinearGradient vertical(const QRectF& r, const QColor& top, const QColor& bottom) {
    QLinearGradient g(r.topLeft(), r.bottomLeft());
    g.setColorAt(0, top);
    g.setColorAt(1, bottom);
    return g;
}

// A line drawn as a light core inside a dark outline.
void outlinedStroke(QPainter& p, const QPainterPath& path, const QColor& core, qreal width) {
    // The ink pass goes first and two pixels wider, so the core drawn over it leaves one pixel of
    // outline on each side. Flat caps leave the path's ends without outline.
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(rgb(colour::INK), width + 2, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin));
    p.drawPath(path);
    p.setPen(QPen(core, width, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin));
    p.drawPath(path);
}

// A sheet of paper with its top-right corner folded.
void sheet(QPainter& p, const QRectF& r, const QColor& paper = rgb(colour::PAPER)) {
    // fold is the size of the cut corner. For New's sheet (right 12.5, top 1.5) the outline steps
    // from (9.5, 1.5) to (12.5, 4.5), and the triangle drawn after it fills that notch in
    // PAPER_SHADE with the ink pen still set.
    const qreal fold = 3;
    QPolygonF outline;
    outline << r.topLeft() << QPointF(r.right() - fold, r.top())
            << QPointF(r.right(), r.top() + fold) << r.bottomRight() << r.bottomLeft();
    p.setPen(ink());
    p.setBrush(vertical(r, paper, mix(paper, rgb(colour::PAPER_SHADE), 0.8)));
    p.drawPolygon(outline);
    QPolygonF corner;
    corner << QPointF(r.right() - fold, r.top()) << QPointF(r.right() - fold, r.top() + fold)
           << QPointF(r.right(), r.top() + fold);
    p.setBrush(rgb(colour::PAPER_SHADE));
    p.drawPolygon(corner);
}

// Lines of text on a sheet.
void textLines(QPainter& p, qreal left, qreal right, std::initializer_list<qreal> rows) {
    // fillRect ignores the pen, so the bars have no outline, and a whole-number y fills exactly
    // one pixel row.
    for (qreal y : rows) p.fillRect(QRectF(left, y, right - left, 1), rgb(0x8797A3));
}

// The amber four-pointed star of every "new" command.
void star(QPainter& p, QPointF c, qreal r) {
    QPolygonF shape;
    for (int i = 0; i < 8; ++i) {
        // The eight points alternate between the full radius (the tips, at even i) and 0.38 of it
        // (the notches), 45 degrees apart starting straight up. With c at (12.5, 3.5) and r 3.5,
        // point 0 is (12.5, 0) and point 1 lies 1.33 out toward the upper right.
        const qreal radius = i % 2 == 0 ? r : r * 0.38;
        const qreal angle = M_PI / 4 * i - M_PI / 2;
        shape << c + QPointF(radius * std::cos(angle), radius * std::sin(angle));
    }
    p.setPen(QPen(rgb(colour::FOLDER_DARK), 1, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(rgb(0xFFE066));
    p.drawPolygon(shape);
}

// A folder, open (its front flap tipped forward) or closed.
void folder(QPainter& p, bool open) {
    QPolygonF back;
    back << QPointF(1.5, 3.5) << QPointF(6.5, 3.5) << QPointF(8, 5) << QPointF(14.5, 5)
         << QPointF(14.5, 13.5) << QPointF(1.5, 13.5);
    p.setPen(ink());
    // When open, the back takes the darker colour so that it reads as the inside behind the flap.
    p.setBrush(rgb(open ? colour::FOLDER_DARK : colour::FOLDER));
    p.drawPolygon(back);
    QPolygonF front;
    // Open, the front's top edge moves down to 7.5 and right to span 4 to 15.5, past the back's
    // edge at 14.5, so the flap leans forward. Closed, it is a rectangle over the back from y 6.5
    // down.
    if (open)
        front << QPointF(4, 7.5) << QPointF(15.5, 7.5) << QPointF(13.5, 13.5) << QPointF(1.5, 13.5);
    else
        front << QPointF(1.5, 6.5) << QPointF(14.5, 6.5) << QPointF(14.5, 13.5)
              << QPointF(1.5, 13.5);
    p.setBrush(vertical(QRectF(1.5, 6.5, 14, 7), rgb(colour::FOLDER_LIGHT), rgb(colour::FOLDER)));
    p.drawPolygon(front);
}

// The pencil of every "edit" command, lying diagonally in the bottom-right corner.
void pencil(QPainter& p) {
    // save and restore keep the transform out of later drawing. After translating to (11, 11) and
    // rotating by -45 degrees, local +x points up and right on screen. The body therefore lies on
    // the diagonal around (11, 11), and the tip, at negative x, points down and left.
    p.save();
    p.translate(11, 11);
    p.rotate(-45);
    const QRectF body(-3.5, -1.8, 7.5, 3.6);
    p.setPen(ink());
    p.setBrush(rgb(0xF5C242));
    p.drawRect(body);
    p.setBrush(rgb(0xE98A9B));
    // A 2.2-wide band caps the body's far end, which is the upper-right end on screen.
    p.drawRect(QRectF(body.right(), body.top(), 2.2, body.height()));
    QPolygonF tip;
    tip << QPointF(body.left(), body.top()) << QPointF(body.left() - 3.6, 0)
        << QPointF(body.left(), body.bottom());
    p.setBrush(rgb(0xF2DDB6));
    p.drawPolygon(tip);
    // The lead is the cone's last 1.4 units, filled with ink and no pen, so it covers the cone's
    // outline at the point.
    p.setPen(Qt::NoPen);
    p.setBrush(rgb(colour::INK));
    p.drawPolygon(QPolygonF() << QPointF(body.left() - 2.2, -0.7) << QPointF(body.left() - 3.6, 0)
                              << QPointF(body.left() - 2.2, 0.7));
    p.restore();
}

// A Template: the blue drafting sheet with a fixture drawn on it in white.
void blueprint(QPainter& p) {
    sheet(p, QRectF(1.5, 1.5, 11, 13), rgb(0x4A86C4));
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(Qt::white, 1));
    p.drawEllipse(QPointF(7, 7), 2.5, 2.5);
    p.drawLine(QPointF(3.5, 11.5), QPointF(10.5, 11.5));
    p.drawLine(QPointF(7, 9.5), QPointF(7, 11.5));
}

// A marker flag on its pole.
void flag(QPainter& p, qreal x, const QColor& pole) {
    p.setPen(ink());
    p.setBrush(pole);
    // The pole is 2 wide and ends at x + 0.5. Its outline reaches x + 1, which is where the
    // pennant starts.
    p.drawRect(QRectF(x - 1.5, 1.5, 2, 13));
    QPolygonF pennant;
    pennant << QPointF(x + 1, 1.5) << QPointF(x + 8.5, 4.5) << QPointF(x + 1, 7.5);
    p.setPen(ink());
    p.setBrush(rgb(colour::AMBER));
    p.drawPolygon(pennant);
}

void iconNew(QPainter& p) {
    // The sheet stops at x 12.5 and its text starts at y 7, so the star centred on the folded
    // corner covers the fold but not the lines.
    sheet(p, QRectF(2.5, 1.5, 10, 13));
    textLines(p, 4.5, 10.5, {7, 9, 11});
    star(p, QPointF(12.5, 3.5), 3.5);
}

void iconSave(QPainter& p) {
    p.setPen(ink());
    p.setBrush(vertical(QRectF(1.5, 1.5, 13, 13), rgb(colour::BLUE_LIGHT), rgb(colour::BLUE)));
    p.drawRoundedRect(QRectF(1.5, 1.5, 13, 13), 1.5, 1.5);
    p.setBrush(rgb(0xD7DEE4));
    p.drawRect(QRectF(4.5, 1.5, 7, 4));
    p.fillRect(QRectF(9, 2.5, 1.5, 2), rgb(colour::INK));
    p.setBrush(rgb(colour::PAPER));
    p.drawRect(QRectF(3.5, 8.5, 9, 6));
    textLines(p, 5, 11, {10, 12});
}

void iconEventList(QPainter& p) {
    p.setPen(ink());
    p.setBrush(rgb(colour::PANEL));
    p.drawRect(QRectF(0.5, 1.5, 15, 13));
    p.fillRect(QRectF(2, 4, 6, 2), rgb(colour::GREEN_LIGHT));
    p.fillRect(QRectF(5, 7, 8, 2), rgb(colour::ACCENT));
    p.fillRect(QRectF(3, 10, 7, 2), rgb(colour::AMBER));
    // The playhead.
    p.fillRect(QRectF(10, 2, 1, 12), rgb(colour::RED_LIGHT));
}

void iconDeviceManager(QPainter& p) {
    // A lamp in its yoke on a stand, seen from the front.
    QPainterPath yoke;
    yoke.moveTo(2, 6);
    yoke.lineTo(2, 11.5);
    yoke.lineTo(14, 11.5);
    yoke.lineTo(14, 6);
    yoke.moveTo(8, 11.5);
    yoke.lineTo(8, 13.5);
    // The two arms and the post down to the stand form one path, so they are outlined together.
    // The arms rise to y 6, on either side of the head drawn next.
    outlinedStroke(p, yoke, rgb(0x9AA8B3), 1.2);
    p.setPen(ink());
    p.setBrush(rgb(0x9AA8B3));
    p.drawRect(QRectF(4.5, 13.5, 7, 2));
    p.setBrush(vertical(QRectF(2, 1, 12, 12), rgb(0x56646E), rgb(0x222B31)));
    p.drawEllipse(QPointF(8, 6.5), 5.5, 5.5);
    // The gradient is centred up and left of the lens (7.2, 5.6 against 8, 6.5), so its brightest
    // point reads as a highlight.
    QRadialGradient lens(QPointF(7.2, 5.6), 4.2);
    lens.setColorAt(0, rgb(0xFFFBE6));
    lens.setColorAt(0.5, rgb(0xFFE08A));
    lens.setColorAt(1, rgb(0xD9962B));
    p.setBrush(lens);
    p.setPen(QPen(rgb(0x3A2A10), 1));
    p.drawEllipse(QPointF(8, 6.5), 3.4, 3.4);
}

void iconCueList(QPainter& p) {
    p.setPen(ink());
    p.setBrush(rgb(colour::PAPER));
    p.drawRect(QRectF(1.5, 1.5, 13, 13));
    // The header strip is filled inside the outline (x 2 to 14). Each row below it is a blue
    // square bullet with a grey line centred on it at y + 0.5.
    p.fillRect(QRectF(2, 2, 12, 2), rgb(colour::BLUE));
    for (qreal y : {6.0, 9.0, 12.0}) {
        p.fillRect(QRectF(3, y, 2, 2), rgb(colour::BLUE));
        p.fillRect(QRectF(6, y + 0.5, 7, 1), rgb(0x6F808C));
    }
}

void iconCueEditor(QPainter& p) {
    sheet(p, QRectF(1.5, 1.5, 10, 12));
    textLines(p, 3.5, 8.5, {5, 7, 9});
    pencil(p);
}

void iconMain(QPainter& p) {
    // The console itself: a dark panel with three faders at different levels.
    p.setPen(QPen(rgb(colour::ACCENT), 1));
    p.setBrush(vertical(QRectF(0.5, 0.5, 15, 15), rgb(0x3A5062), rgb(0x1B2933)));
    p.drawRoundedRect(QRectF(0.5, 0.5, 15, 15), 2.5, 2.5);
    // caps holds each fader cap's top y: 9, 4 and 7. The middle fader, at x 8 between the slots at
    // 4 and 12, therefore stands highest.
    const std::array<qreal, 3> caps{9, 4, 7};
    for (int i = 0; i < 3; ++i) {
        const qreal x = 4 + 4 * i;
        p.fillRect(QRectF(x, 3, 1, 10), rgb(0x05090C));
        p.fillRect(QRectF(x - 1.5, caps[i], 4, 3), rgb(colour::INK));
        p.fillRect(QRectF(x - 1, caps[i] + 0.5, 3, 2),
                   i == 1 ? rgb(colour::ACCENT) : QColor(Qt::white));
    }
}

void iconPlay(QPainter& p) {
    QPolygonF triangle;
    triangle << QPointF(3.5, 1.5) << QPointF(14, 8) << QPointF(3.5, 14.5);
    // Round joins keep the sharp tip at (14, 8) from growing a long mitre.
    p.setPen(QPen(rgb(colour::INK), 1, Qt::SolidLine, Qt::SquareCap, Qt::RoundJoin));
    p.setBrush(vertical(QRectF(3, 1, 11, 14), rgb(colour::GREEN_LIGHT), rgb(colour::GREEN)));
    p.drawPolygon(triangle);
}

void iconStop(QPainter& p) {
    p.setPen(ink());
    p.setBrush(vertical(QRectF(2.5, 2.5, 11, 11), rgb(colour::BLUE_LIGHT), rgb(colour::BLUE)));
    p.drawRoundedRect(QRectF(2.5, 2.5, 11, 11), 1.5, 1.5);
}

void iconRecord(QPainter& p) {
    // The gradient's centre (6.5, 6) sits up and left of the ball's centre (8, 8). The ball's
    // lower-right edge lies up to 8.5 from that point, beyond the radius of 7, so that part is
    // filled in plain RED.
    QRadialGradient ball(QPointF(6.5, 6), 7);
    ball.setColorAt(0, rgb(colour::RED_LIGHT));
    ball.setColorAt(1, rgb(colour::RED));
    p.setPen(ink());
    p.setBrush(ball);
    p.drawEllipse(QPointF(8, 8), 6, 6);
}

void iconInternal(QPainter& p) {
    // The internal clock: a clock face.
    p.setPen(ink());
    p.setBrush(vertical(QRectF(1, 1, 14, 14), Qt::white, rgb(0xD9E2E8)));
    p.drawEllipse(QPointF(8, 8), 6.5, 6.5);
    for (QRectF tick : {QRectF(7.5, 2.5, 1, 2), QRectF(7.5, 11.5, 1, 2), QRectF(2.5, 7.5, 2, 1),
                        QRectF(11.5, 7.5, 2, 1)})
        p.fillRect(tick, rgb(0x6F808C));
    // The hands run up from y 8.5 to 4 and right from x 7.5 to 11.5. The red 2 x 2 pivot, drawn
    // last, covers the point where they meet.
    p.fillRect(QRectF(7.5, 4, 1, 4.5), rgb(colour::INK));
    p.fillRect(QRectF(7.5, 7.5, 4, 1), rgb(colour::INK));
    p.fillRect(QRectF(7, 7, 2, 2), rgb(colour::RED));
}

void iconTimecode(QPainter& p) {
    // Timecode: the signal on a display.
    p.setPen(ink());
    p.setBrush(rgb(0x0F1E17));
    p.drawRoundedRect(QRectF(0.5, 2.5, 15, 11), 1.5, 1.5);
    // A square wave with pulses 3, 1 and 2 wide, drawn as an open polyline so its ends at x 2 and
    // 14 are not joined.
    QPolygonF wave;
    wave << QPointF(2, 10.5) << QPointF(3.5, 10.5) << QPointF(3.5, 5.5) << QPointF(6.5, 5.5)
         << QPointF(6.5, 10.5) << QPointF(7.5, 10.5) << QPointF(7.5, 5.5) << QPointF(8.5, 5.5)
         << QPointF(8.5, 10.5) << QPointF(11.5, 10.5) << QPointF(11.5, 5.5) << QPointF(13.5, 5.5)
         << QPointF(13.5, 10.5) << QPointF(14, 10.5);
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(rgb(colour::GREEN_LIGHT), 1, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
    p.drawPolyline(wave);
}

void iconStep(QPainter& p) {
    // Stepping: a staircase.
    QPolygonF stairs;
    // Three steps, each 4 wide and 4 high, rise to a top landing at y 3.5. The outline then closes
    // down the right side at x 14.5 and along the bottom.
    stairs << QPointF(1.5, 14.5) << QPointF(1.5, 11.5) << QPointF(5.5, 11.5) << QPointF(5.5, 7.5)
           << QPointF(9.5, 7.5) << QPointF(9.5, 3.5) << QPointF(14.5, 3.5) << QPointF(14.5, 14.5);
    p.setPen(ink());
    p.setBrush(vertical(QRectF(1.5, 3.5, 13, 11), rgb(colour::BLUE_LIGHT), rgb(colour::BLUE)));
    p.drawPolygon(stairs);
    // The treads catch the light.
    p.setPen(QPen(QColor(255, 255, 255, 170), 1));
    // Each highlight runs one pixel below its step's top edge and starts one pixel in from the
    // riser.
    for (QLineF tread :
         {QLineF(2.5, 12.5, 4.5, 12.5), QLineF(6.5, 8.5, 8.5, 8.5), QLineF(10.5, 4.5, 13.5, 4.5)})
        p.drawLine(tread);
}

void iconSetNextMarker(QPainter& p) {
    flag(p, 3.5, rgb(0xB4C1CA));
    QPainterPath arrow;
    arrow.moveTo(8, 12);
    arrow.lineTo(13, 12);
    arrow.moveTo(11, 9.5);
    arrow.lineTo(13.5, 12);
    arrow.lineTo(11, 14.5);
    outlinedStroke(p, arrow, rgb(colour::GREEN_LIGHT), 1.4);
}

void iconSetCurrentMarker(QPainter& p) {
    // The flag on the playhead.
    flag(p, 6.5, rgb(colour::RED));
    QPolygonF head;
    head << QPointF(2.5, 11.5) << QPointF(9.5, 11.5) << QPointF(6, 15);
    p.setPen(ink());
    p.setBrush(rgb(colour::RED_LIGHT));
    p.drawPolygon(head);
}

void iconNewTemplate(QPainter& p) {
    blueprint(p);
    star(p, QPointF(12.5, 3.5), 3.5);
}

void iconNewFolder(QPainter& p) {
    folder(p, false);
    star(p, QPointF(12.5, 3.5), 3.5);
}

void iconTemplateEditor(QPainter& p) {
    blueprint(p);
    pencil(p);
}

void iconPerformancePanel(QPainter& p) {
    // A pad controller: a grid of pads, some lit.
    p.setPen(ink());
    p.setBrush(rgb(colour::PANEL));
    p.drawRoundedRect(QRectF(0.5, 0.5, 15, 15), 2, 2);
    // pads lists the nine pads row by row. i % 3 gives the column and i / 3 the row, at offsets 2,
    // 6.5 and 11, so i = 5 lands at (11, 6.5). The repeated dark entries are the unlit pads.
    const std::array<QRgb, 9> pads{colour::GREEN_LIGHT, 0x4A5A66, colour::AMBER,     0x4A5A66,
                                   colour::ACCENT,      0x4A5A66, colour::RED_LIGHT, 0x4A5A66,
                                   colour::GREEN_LIGHT};
    for (int i = 0; i < 9; ++i)
        p.fillRect(QRectF(2 + 4.5 * (i % 3), 2 + 4.5 * (i / 3), 3, 3), rgb(pads[i]));
}

// The Disable command's icon: the list's lamp, off and crossed out when the list is
// disabled, lit when enabled, and ringed when that list is also the selected one.
void iconDisable(QPainter& p, Picture which) {
    const QPointF centre(8, 8);
    // Only EnabledSelected gets the accent ring on an ink disc, drawn first so that the lamp
    // covers its centre. Any value other than Disabled counts as enabled and lights the lamp.
    if (which == Picture::IconDisableEnabledSelected) {
        p.setPen(QPen(rgb(colour::ACCENT), 1.5));
        p.setBrush(rgb(colour::INK));
        p.drawEllipse(centre, 7.2, 7.2);
    }
    const bool enabled = which != Picture::IconDisableDisabled;
    drawLamp(p, centre, 5.5, enabled ? rgb(colour::GREEN_LIGHT) : rgb(0x9AA8B3), enabled);
    if (!enabled) {
        // The slash is stroked twice, 3.4 wide in ink and then 1.6 wide in red, leaving 0.9 of
        // outline on each side.
        QPainterPath slash;
        slash.moveTo(3.5, 12.5);
        slash.lineTo(12.5, 3.5);
        p.setBrush(Qt::NoBrush);
        p.setPen(QPen(rgb(colour::INK), 3.4, Qt::SolidLine, Qt::RoundCap));
        p.drawPath(slash);
        p.setPen(QPen(rgb(colour::RED), 1.6, Qt::SolidLine, Qt::RoundCap));
        p.drawPath(slash);
    }
}

}  // namespace

void commandIcon(QPainter& p, Picture icon) {
    // Open is the open folder on its own, and the three Disable pictures share one painter that
    // tells them apart. Any other picture falls to default and leaves the canvas untouched.
    switch (icon) {
        case Picture::IconNew:
            iconNew(p);
            break;
        case Picture::IconOpen:
            folder(p, true);
            break;
        case Picture::IconSave:
            iconSave(p);
            break;
        case Picture::IconEventList:
            iconEventList(p);
            break;
        case Picture::IconDeviceManager:
            iconDeviceManager(p);
            break;
        case Picture::IconCueList:
            iconCueList(p);
            break;
        case Picture::IconCueEditor:
            iconCueEditor(p);
            break;
        case Picture::IconTemplateEditor:
            iconTemplateEditor(p);
            break;
        case Picture::IconMain:
            iconMain(p);
            break;
        case Picture::IconPlay:
            iconPlay(p);
            break;
        case Picture::IconStop:
            iconStop(p);
            break;
        case Picture::IconRecord:
            iconRecord(p);
            break;
        case Picture::IconInternal:
            iconInternal(p);
            break;
        case Picture::IconTimecode:
            iconTimecode(p);
            break;
        case Picture::IconStep:
            iconStep(p);
            break;
        case Picture::IconSetNextMarker:
            iconSetNextMarker(p);
            break;
        case Picture::IconSetCurrentMarker:
            iconSetCurrentMarker(p);
            break;
        case Picture::IconNewTemplate:
            iconNewTemplate(p);
            break;
        case Picture::IconNewFolder:
            iconNewFolder(p);
            break;
        case Picture::IconPerformancePanel:
            iconPerformancePanel(p);
            break;
        case Picture::IconDisableDisabled:
        case Picture::IconDisableEnabledSelected:
        case Picture::IconDisableEnabled:
            iconDisable(p, icon);
            break;
        default:
            break;
    }
}

}  // namespace j4::ui::artwork::paint
