/*
 * Paints the fixed skin pictures: the window face and the plates behind the crossfader and chaser
 * controls. drawPlate paints a panel's rounded fill, frame, heading band and caption, with a
 * brighter lit look; drawWell paints a sunken rounded display well. panelPlate combines these into
 * one picture sized for a panel. windowFace paints the body, title strip and fixed panels, then
 * draws two crossfader and four chaser plates onto it at the layout's positions. Colours, fonts
 * and rectangles all come from SkinLayout; these functions only render.
 */
#include "tools/skinbuilder/backgrounds.h"

#include <QFont>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

#include "tools/skinbuilder/control_pictures.h"

namespace j4::tools::skinbuilder {

namespace {

// Corner radius of every plate; the lit inner rim uses one less, so it runs parallel to the outer
// rim.
constexpr qreal PLATE_RADIUS = 6.0;
// Height of the caption band, used both for the lit tint and for the caption's text box.
constexpr int HEADING_HEIGHT = 18;

void drawWell(QPainter& p, const Palette& palette, const QRect& well) {
    p.setPen(QPen(palette.buttonEdge.darker(120), 1.0));
    p.setBrush(palette.well);
    // The half-pixel inset puts the 1-pixel pen on pixel centres, so the frame stays inside the
    // well: a well at x 10 and width 40 is framed from 10.5 to 49.5.
    p.drawRoundedRect(QRectF(well).adjusted(0.5, 0.5, -0.5, -0.5), 3, 3);
}

// A panel's plate: fill, frame, heading. `lit` draws the frame and heading in the
// active colour, so the panel holding the active chaser stands out at a distance.
void drawPlate(QPainter& p, const SkinLayout& layout, const QRectF& frame, const QString& caption,
               bool lit) {
    const Palette& palette = layout.palette;
    // Both looks share one outline, so the Active and InActive plates have one shape;
    // the lit frame is a second rim inside it.
    const QRectF outline = frame.adjusted(0.5, 0.5, -0.5, -0.5);
    // The top is lighter than the plain panel colour at the bottom: 118% when lit, 108% otherwise.
    QLinearGradient shade(frame.topLeft(), frame.bottomLeft());
    shade.setColorAt(0, palette.panel.lighter(lit ? 118 : 108));
    shade.setColorAt(1, palette.panel);
    p.setPen(QPen(lit ? palette.activeEdge : palette.panelEdge, 1.0));
    p.setBrush(shade);
    p.drawRoundedRect(outline, PLATE_RADIUS, PLATE_RADIUS);
    if (lit) {
        p.setBrush(Qt::NoBrush);
        // The second rim is 1 px inside the first, with a radius one smaller.
        p.drawRoundedRect(outline.adjusted(1, 1, -1, -1), PLATE_RADIUS - 1, PLATE_RADIUS - 1);
    }
    if (lit) {
        QColor band = palette.activeEdge;
        // An alpha of 60 out of 255 lets the fill gradient show through the tint.
        band.setAlpha(60);
        QPainterPath head;
        // The band is the rounded outline clipped to the top HEADING_HEIGHT rows, so the tint
        // follows the top corners instead of sticking out past them.
        head.addRoundedRect(outline, PLATE_RADIUS, PLATE_RADIUS);
        QPainterPath top;
        top.addRect(QRectF(frame.left(), frame.top(), frame.width(), HEADING_HEIGHT));
        p.setPen(Qt::NoPen);
        p.setBrush(band);
        p.drawPath(head.intersected(top));
    }
    // A plate without a caption still gets its fill, frame and band.
    if (caption.isEmpty()) return;
    p.setFont(fontOf(layout.fonts.caption));
    QColor text = lit ? palette.activeEdge : palette.caption;
    p.setPen(text);
    // The text box is inset 8 px on each side and starts 1 px down, below the frame line, with a
    // height of 17, so the caption is centred in the band.
    p.drawText(QRectF(frame.left() + 8, frame.top() + 1, frame.width() - 16, HEADING_HEIGHT - 1),
               Qt::AlignLeft | Qt::AlignVCenter, caption);
}

QRect moved(const QRect& r, QPoint by) {
    return r.translated(by);
}

}  // namespace

// Rectangles in plate coordinates, because panelPlate paints them on a picture whose origin is the
// plate's corner.
std::vector<QRect> crossfaderWells(const CrossfaderLayout& l) {
    return {l.label1, l.label2};
}

std::vector<QRect> chaserWells(const ChaserLayout& l) {
    return {l.levelLabel, l.speedInSec, l.speedInBpm, l.cuesDisplay};
}

QImage panelPlate(const SkinLayout& layout, QSize size, const QString& caption,
                  const std::vector<QRect>& wells, const std::vector<Note>& notes, bool active) {
    QImage image = blankPicture(size);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    // The plate is painted first, then the wells and notes on top of it; the reverse order would
    // hide them.
    drawPlate(p, layout, QRectF(QPointF(0, 0), QSizeF(size)), caption, active);
    for (const QRect& well : wells) drawWell(p, layout.palette, well);
    p.setFont(fontOf(layout.fonts.caption));
    // Notes are a little lighter on an active plate, matching its brighter fill.
    p.setPen(active ? layout.palette.caption.lighter(120) : layout.palette.caption);
    for (const Note& note : notes) p.drawText(note.rect, Qt::AlignCenter, note.text);
    return image;
}

QImage windowFace(const SkinLayout& layout) {
    const Palette& palette = layout.palette;
    QImage image = blankPicture(layout.window);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    // Inset by half a pixel for the same reason as the wells, so the 1-pixel face edge stays
    // inside the picture.
    const QRectF outline(0.5, 0.5, layout.window.width() - 1.0, layout.window.height() - 1.0);
    const qreal r = layout.cornerRadius;
    QLinearGradient body(0, 0, 0, layout.window.height());
    body.setColorAt(0, palette.face.lighter(112));
    body.setColorAt(1, palette.face);
    p.setPen(QPen(palette.faceEdge, 1.0));
    p.setBrush(body);
    p.drawRoundedRect(outline, r, r);

    // The title strip: a band the window is dragged by, with the title.
    const TitleStripLayout& strip = layout.titleStrip;
    QPainterPath windowPath;
    // The strip is clipped to the outline inset 1 px, so it keeps the rounded corners and leaves
    // the face edge visible.
    windowPath.addRoundedRect(outline.adjusted(1, 1, -1, -1), r, r);
    QPainterPath band;
    band.addRect(QRectF(strip.frame));
    p.setPen(Qt::NoPen);
    p.setBrush(palette.panel.darker(115));
    p.drawPath(windowPath.intersected(band));
    p.setPen(QPen(palette.panelEdge, 1.0));
    // The separator goes on the strip's edge that faces the window's middle. A strip at the top
    // with frame rows 0 to 23 gets its line at 23.5; a strip in the bottom half gets it along its
    // top.
    const qreal lineY = strip.frame.top() < layout.window.height() / 2 ? strip.frame.bottom() + 0.5
                                                                       : strip.frame.top() + 0.5;
    // The line stops r short of each side so it does not cross the rounded corners.
    p.drawLine(QPointF(r, lineY), QPointF(layout.window.width() - r, lineY));
    p.setFont(fontOf(layout.fonts.title));
    p.setPen(layout.fonts.title.colour);
    // The point passed to drawText is the text baseline, offset by titleAt from the strip's
    // corner.
    p.drawText(strip.frame.topLeft() + strip.titleAt, QStringLiteral("Quelvo"));

    const SubmastersLayout& subs = layout.submasters;
    const GrandmasterLayout& gm = layout.grandmaster;
    const RandomLayout& random = layout.random;
    drawPlate(p, layout, subs.panel.frame, subs.panel.caption, false);
    // subs.display is relative to the panel frame; each of the four wells is shifted a further
    // subs.step from the one before.
    for (int i = 0; i < 4; ++i)
        drawWell(p, palette, moved(subs.display, subs.panel.frame.topLeft() + subs.step * i));
    drawPlate(p, layout, gm.panel.frame, gm.panel.caption, false);
    // The label rectangles are relative to their plate, so they are moved by the plate's corner.
    drawWell(p, palette, moved(gm.label, gm.panel.frame.topLeft()));
    drawPlate(p, layout, random.panel.frame, random.panel.caption, false);
    drawWell(p, palette, moved(random.label, random.panel.frame.topLeft()));
    drawPlate(p, layout, layout.sequences.panel.frame, layout.sequences.panel.caption, false);
    drawPlate(p, layout, layout.pages.panel.frame, layout.pages.panel.caption, false);

    // The crossfader and chaser plates are painted as separate unlit pictures, numbered 1–2 and
    // 1–4, and composited at their layout positions.
    for (int q = 0; q < 2; ++q)
        p.drawImage(
            layout.crossfaderAt[q],
            panelPlate(layout, layout.crossfader.size, numbered(layout.crossfader.caption, q + 1),
                       crossfaderWells(layout.crossfader), layout.crossfader.notes, false));
    for (int i = 0; i < 4; ++i)
        p.drawImage(layout.chaserAt[i],
                    panelPlate(layout, layout.chaser.size, numbered(layout.chaser.caption, i + 1),
                               chaserWells(layout.chaser), layout.chaser.notes, false));
    // The face has no transparency inside its rounded outline; only the corners outside it stay
    // blank.
    return image;
}

}  // namespace j4::tools::skinbuilder
