/*
 * Paints every control picture of a skin with QPainter into transparent images made by
 * blankPicture. Buttons and toggles share one path: drawFace lays the shaded rounded body and rim
 * for the Idle, Hover or Pressed look. Then drawCaption writes the text, or a drawn symbol for '@'
 * captions, in a box that moves one pixel right and down when pressed. Meters, indicators, lamps,
 * padlocks and sequence tiles are painted directly from the palette. The palette and fonts are
 * copied in at construction, and every method is const, so each picture depends only on its
 * arguments.
 */
#include "tools/skinbuilder/control_pictures.h"

#include <algorithm>
#include <cmath>

#include <QFont>
#include <QFontMetrics>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>
#include <QRadialGradient>

namespace j4::tools::skinbuilder {

namespace {

// Twenty segments of five percent each: a level lights percent / 5 segments, so 100 lights all
// twenty and 4 lights none.
constexpr int METER_SEGMENTS = 20;  // one per five percent; "Percent 0" lights none

// Blends each channel, alpha included, from a at t = 0 to b at t = 1, rounding to the nearest
// integer: a red of 40 toward 240 at t = 0.16 gives 40 + 200 * 0.16 = 72.
QColor mix(const QColor& a, const QColor& b, double t) {
    const auto lerp = [t](int x, int y) { return static_cast<int>(std::lround(x + (y - x) * t)); };
    return QColor(lerp(a.red(), b.red()), lerp(a.green(), b.green()), lerp(a.blue(), b.blue()),
                  lerp(a.alpha(), b.alpha()));
}

// Dark text on light faces, light text on dark ones.
QColor textOn(const QColor& face) {
    // Weighted luminance: a white face gives 1.0 and takes the dark text; a mid grey of 0x80 gives
    // about 0.50 and takes the light text.
    const double luminance = 0.299 * face.redF() + 0.587 * face.greenF() + 0.114 * face.blueF();
    return luminance > 0.55 ? QColor(0x14, 0x16, 0x1a) : QColor(0xf6, 0xf7, 0xf8);
}

// A quarter of the shorter side, capped at 4 pixels, so the corners of small controls never meet:
// a 60 x 20 face gets 4, a 12 x 12 one gets 3.
qreal radiusFor(QSize size) {
    return std::min<qreal>(4.0, std::min(size.width(), size.height()) / 4.0);
}

// Centres a named symbol in box, sized from s, which is 30 percent of the shorter side. The four
// arrows are filled triangles; close and minimize are round-capped strokes; any other name draws
// nothing.
void drawSymbol(QPainter& p, const QRectF& box, const QString& name, const QColor& colour) {
    const qreal s = std::min(box.width(), box.height()) * 0.30;
    const QPointF c = box.center();
    p.setPen(Qt::NoPen);
    p.setBrush(colour);
    QPolygonF triangle;
    if (name == QLatin1String("@up"))
        triangle << QPointF(c.x(), c.y() - s) << QPointF(c.x() + s * 1.1, c.y() + s * 0.7)
                 << QPointF(c.x() - s * 1.1, c.y() + s * 0.7);
    else if (name == QLatin1String("@down"))
        triangle << QPointF(c.x(), c.y() + s) << QPointF(c.x() + s * 1.1, c.y() - s * 0.7)
                 << QPointF(c.x() - s * 1.1, c.y() - s * 0.7);
    else if (name == QLatin1String("@left"))
        triangle << QPointF(c.x() - s, c.y()) << QPointF(c.x() + s * 0.7, c.y() - s * 1.1)
                 << QPointF(c.x() + s * 0.7, c.y() + s * 1.1);
    else if (name == QLatin1String("@right"))
        triangle << QPointF(c.x() + s, c.y()) << QPointF(c.x() - s * 0.7, c.y() - s * 1.1)
                 << QPointF(c.x() - s * 0.7, c.y() + s * 1.1);
    if (!triangle.isEmpty()) {
        p.drawPolygon(triangle);
        return;
    }
    // The stroke grows with the symbol but never goes below 1.6 pixels: a 20 x 16 box gives s =
    // 4.8 and a width of 1.68.
    QPen pen(colour, std::max<qreal>(1.6, s * 0.35), Qt::SolidLine, Qt::RoundCap);
    p.setPen(pen);
    p.setBrush(Qt::NoBrush);
    if (name == QLatin1String("@close")) {
        p.drawLine(QPointF(c.x() - s, c.y() - s), QPointF(c.x() + s, c.y() + s));
        p.drawLine(QPointF(c.x() - s, c.y() + s), QPointF(c.x() + s, c.y() - s));
    } else if (name == QLatin1String("@minimize")) {
        p.drawLine(QPointF(c.x() - s, c.y() + s * 0.6), QPointF(c.x() + s, c.y() + s * 0.6));
    }
}

}  // namespace

QImage blankPicture(QSize size) {
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    return image;
}

// Pixel size rather than point size, so text is as large as pixelsOf says on any screen; the
// SansSerif hint guides the choice of a substitute when the family is missing.
QFont fontOf(const LayoutFont& style) {
    QFont font(style.family);
    font.setPixelSize(pixelsOf(style.points));
    font.setBold(style.bold);
    font.setStyleHint(QFont::SansSerif);
    return font;
}

// Converts at 96 dots per inch and rounds, with a floor of 6: 9 points gives 12 pixels, while 3
// points gives 4 and is raised to 6.
int pixelsOf(double points) {
    return std::max(6, static_cast<int>(std::lround(points * 96.0 / 72.0)));
}

ControlPictures::ControlPictures(const Palette& palette, const Fonts& fonts)
    : palette_(palette), fonts_(fonts) {}

void ControlPictures::drawFace(QPainter& p, QSize size, const QColor& face, const QColor& rim,
                               Look look) const {
    // The half-pixel inset puts the one-pixel rim on whole pixels inside the image.
    const QRectF outline(0.5, 0.5, size.width() - 1.0, size.height() - 1.0);
    const qreal radius = radiusFor(size);
    QLinearGradient shade(0, 0, 0, size.height());
    // Idle shades the given face under the given rim. Hover lightens the face and takes the
    // palette's hover rim. Pressed paints the palette's pressed colour, whatever face is passed,
    // under a darkened rim.
    switch (look) {
        case Look::Idle:
            shade.setColorAt(0, face.lighter(122));
            shade.setColorAt(1, face);
            p.setPen(QPen(rim, 1.0));
            break;
        case Look::Hover:
            shade.setColorAt(0, face.lighter(150));
            shade.setColorAt(1, face.lighter(115));
            p.setPen(QPen(palette_.hover, 1.0));
            break;
        case Look::Pressed:
            // Pushed in: darker at the top, as if lit from above over a dent.
            shade.setColorAt(0, palette_.pressed.darker(135));
            shade.setColorAt(1, palette_.pressed);
            p.setPen(QPen(rim.darker(140), 1.0));
            break;
    }
    p.setBrush(shade);
    p.drawRoundedRect(outline, radius, radius);
    if (look == Look::Hover) {
        // A second, inner rim: the lit edge reads at a distance.
        p.setBrush(Qt::NoBrush);
        QColor glow = palette_.hover;
        glow.setAlpha(110);
        p.setPen(QPen(glow, 1.0));
        // The inner rim sits one pixel inside the outer one, with a radius one smaller, so the two
        // curves stay parallel.
        p.drawRoundedRect(outline.adjusted(1, 1, -1, -1), radius - 1, radius - 1);
    } else if (look == Look::Pressed) {
        QColor shadow(0, 0, 0, 120);
        p.setPen(QPen(shadow, 1.0));
        // This shadow stops a radius short of each end, so it does not cross the rounded corners.
        p.drawLine(QPointF(radius, 1.5), QPointF(size.width() - radius, 1.5));
    }
}

void ControlPictures::drawCaption(QPainter& p, const QRect& box, const QString& caption,
                                  const QColor& colour) const {
    // A caption starting with '@' names a drawn symbol. The exception is '@help', which is written
    // as a question mark in the button font.
    if (caption.startsWith(QLatin1Char('@')) && caption != QLatin1String("@help")) {
        drawSymbol(p, box, caption, colour);
        return;
    }
    const QString text = caption == QLatin1String("@help") ? QStringLiteral("?") : caption;
    const QFont font = fontOf(fonts_.button);
    p.setFont(font);
    p.setPen(colour);
    const QFontMetrics metrics(font);
    // A caption too wide for one line takes two when the face is tall enough for them.
    const bool wraps = metrics.horizontalAdvance(text) > box.width() &&
                       text.contains(QLatin1Char(' ')) && box.height() >= 2 * metrics.height();
    // The word-wrap path centres both lines in the box and does no eliding.
    if (wraps) {
        p.drawText(box, Qt::AlignCenter | Qt::TextWordWrap, text);
        return;
    }
    // On a single line, text wider than the box is cut with an ellipsis at the right.
    p.drawText(box, Qt::AlignCenter, metrics.elidedText(text, Qt::ElideRight, box.width()));
}

// The face is drawn first and the caption on top. The caption box leaves 2 pixels at each side and
// 1 at top and bottom, and the Pressed look moves it so the text sinks with the dent.
QImage ControlPictures::button(QSize size, const QString& caption, Look look) const {
    QImage image = blankPicture(size);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    drawFace(p, size, palette_.button, palette_.buttonEdge, look);
    const QColor text =
        look == Look::Hover ? palette_.buttonText.lighter(115) : palette_.buttonText;
    const int shift = look == Look::Pressed ? 1 : 0;
    drawCaption(p, QRect(QPoint(2 + shift, 1 + shift), size - QSize(4, 2)), caption, text);
    return image;
}

QImage ControlPictures::toggle(QSize size, const QString& caption, ToggleLook style, bool selected,
                               Look look) const {
    QImage image = blankPicture(size);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    const int shift = look == Look::Pressed ? 1 : 0;
    // In the Key style a selected key is filled with the accent, and its caption takes whichever
    // text colour textOn picks for the accent.
    if (style == ToggleLook::Key) {
        const QColor face = selected ? palette_.accent : palette_.button;
        drawFace(p, size, face, selected ? palette_.accent.lighter(130) : palette_.buttonEdge,
                 look);
        if (selected && look == Look::Pressed) {
            // Held while selected still reads as selected: re-tint the dent with the accent.
            QColor tint = palette_.accent;
            tint.setAlpha(150);
            p.setPen(Qt::NoPen);
            p.setBrush(tint);
            const qreal r = radiusFor(size);
            // The tint starts at y 2.5, below the shadow line drawFace draws at 1.5 for Pressed,
            // so that shadow still shows.
            p.drawRoundedRect(QRectF(1.5, 2.5, size.width() - 3.0, size.height() - 4.0), r, r);
        }
        const QColor text = selected ? textOn(palette_.accent) : palette_.buttonText;
        drawCaption(p, QRect(QPoint(1 + shift, shift), size - QSize(2, 0)), caption, text);
        return image;
    }
    // A selected key is warmed by its lamp, so it reads as on from across a dark room.
    const QColor face = selected ? mix(palette_.button, palette_.accent, 0.16) : palette_.button;
    // In the Lamp style a selected face moves only 16 percent of the way toward the accent, and
    // its rim becomes a darker accent.
    drawFace(p, size, face, selected ? palette_.accent.darker(130) : palette_.buttonEdge, look);
    // The lamp is a bar of light along the top edge, as on a console's keys: it reads at
    // a distance and leaves the whole width to the caption.
    const qreal inset = std::max<qreal>(4.0, radiusFor(size) + 1.0);
    // The bar's inset is at least 4 and at least one past the corner radius. A radius of 4 gives
    // an inset of 5, so the bar is 10 pixels shorter than the face and 3.5 high from y 3.
    const QRectF bar(inset + shift, 3.0 + shift, size.width() - 2 * inset, 3.5);
    if (selected) {
        QColor halo = palette_.accent;
        halo.setAlpha(90);
        p.setPen(Qt::NoPen);
        p.setBrush(halo);
        // The halo is drawn before the bar so the bar sits on it. It reaches 1.5 pixels past the
        // bar's ends, 1 above and 2 below.
        p.drawRoundedRect(bar.adjusted(-1.5, -1.0, 1.5, 2.0), 2.5, 2.5);
    }
    p.setPen(Qt::NoPen);
    p.setBrush(selected ? palette_.accent.lighter(115) : palette_.lampOff);
    p.drawRoundedRect(bar, 1.5, 1.5);
    const QColor text = selected ? palette_.accent.lighter(115) : palette_.buttonText;
    // The caption box starts at y 7, clear of the bar's bottom at 6.5, and is 8 pixels shorter
    // than the face.
    drawCaption(p, QRect(2 + shift, 7 + shift, size.width() - 4, size.height() - 8), caption, text);
    return image;
}

QImage ControlPictures::meter(QSize size, int percent) const {
    QImage image = blankPicture(size);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF outline(0.5, 0.5, size.width() - 1.0, size.height() - 1.0);
    p.setPen(QPen(palette_.buttonEdge, 1.0));
    p.setBrush(palette_.well);
    p.drawRoundedRect(outline, 3, 3);
    // Orientation comes from the shape alone; a square meter is horizontal.
    const bool vertical = size.height() > size.width();
    const qreal margin = 3.0;
    const qreal gap = 1.5;
    const qreal length = (vertical ? size.height() : size.width()) - 2 * margin;
    // The segments share what remains after a 3 pixel margin at each end and nineteen 1.5 pixel
    // gaps. A 100 pixel meter leaves 94 pixels, 28.5 of them gaps, so each segment is 3.275 long.
    const qreal segment = (length - gap * (METER_SEGMENTS - 1)) / METER_SEGMENTS;
    // Out-of-range levels are clamped, and levels between steps round down: 37 lights 7 segments.
    const int lit = std::clamp(percent, 0, 100) / 5;
    p.setPen(Qt::NoPen);
    for (int i = 0; i < METER_SEGMENTS; ++i) {
        const qreal along = margin + i * (segment + gap);
        // Vertical meters count from the bottom, so segment 0 is the lowest; horizontal ones count
        // from the left.
        const QRectF cell = vertical ? QRectF(margin, size.height() - along - segment,
                                              size.width() - 2 * margin, segment)
                                     : QRectF(along, margin, segment, size.height() - 2 * margin);
        // A segment's colour depends on its position, not on the level: segment 0 is meterLow,
        // segment 19 is meterHigh, and the rest are blended between them.
        const QColor on = mix(palette_.meterLow, palette_.meterHigh, i / (METER_SEGMENTS - 1.0));
        p.setBrush(i < lit ? on : palette_.meterOff);
        p.drawRoundedRect(cell, 1.0, 1.0);
    }
    return image;
}

QImage ControlPictures::indicator(QSize size, int frame) const {
    // Frames 1..10 map to a fade of 0..1, and frames outside that range are clamped. Frame 1 gives
    // 0 (full accent), frame 4 gives 1/3, and frame 10 or later gives 1 (the off colour).
    const double faded = std::clamp(frame - 1, 0, 9) / 9.0;
    QImage image = blankPicture(size);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    // The diameter is the shorter side less one, so the one-pixel bezel stroke fits inside the
    // image.
    const qreal d = std::min(size.width(), size.height()) - 1.0;
    const QPointF centre(size.width() / 2.0, size.height() / 2.0);
    // The bezel is the same in every frame, so every frame has the same shape.
    p.setPen(QPen(palette_.buttonEdge, 1.0));
    p.setBrush(palette_.well);
    p.drawEllipse(centre, d / 2, d / 2);
    const QColor lamp = mix(palette_.accent, palette_.lampOff, faded);
    QRadialGradient bulb(centre, d / 2 - 1.5);
    // The bright centre fades along with the lamp: at frame 10 the centre equals the lamp colour,
    // leaving only the darkened edge.
    bulb.setColorAt(0, mix(lamp.lighter(170), lamp, faded));
    bulb.setColorAt(0.7, lamp);
    bulb.setColorAt(1, lamp.darker(130));
    p.setPen(Qt::NoPen);
    p.setBrush(bulb);
    p.drawEllipse(centre, d / 2 - 1.5, d / 2 - 1.5);
    return image;
}

QImage ControlPictures::lamp(QSize size, bool lit) const {
    // A lamp uses the two ends of the indicator: lit is frame 1, unlit is frame 10.
    return indicator(size, lit ? 1 : 10);
}

QImage ControlPictures::padlock(QSize size, bool locked) const {
    QImage image = blankPicture(size);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    const qreal w = size.width();
    const qreal h = size.height();
    p.setPen(QPen(palette_.buttonEdge, 1.0));
    p.setBrush(palette_.well);
    p.drawRoundedRect(QRectF(0.5, 0.5, w - 1, h - 1), 3, 3);
    // A locked padlock is drawn in the accent; an open one is drawn in the caption colour.
    const QColor metal = locked ? palette_.accent : palette_.buttonText;
    QPen shackle(metal, std::max<qreal>(1.5, w * 0.1));
    p.setPen(shackle);
    p.setBrush(Qt::NoBrush);
    // The open shackle starts higher, at 8 percent of the height, than the locked one at 18
    // percent.
    const QRectF arc(w * 0.32, h * (locked ? 0.18 : 0.08), w * 0.36, h * 0.45);
    // Qt angles are in sixteenths of a degree, so 0 to 180 * 16 is the upper half of the ellipse.
    p.drawArc(arc, 0, 180 * 16);
    p.drawLine(QPointF(arc.left(), arc.center().y()), QPointF(arc.left(), h * 0.5));
    // When locked, both legs reach the body at half height. When open, only the left one does, so
    // the right side hangs above the body.
    if (locked) p.drawLine(QPointF(arc.right(), arc.center().y()), QPointF(arc.right(), h * 0.5));
    p.setPen(Qt::NoPen);
    p.setBrush(metal);
    // The body spans 48 to 84 percent of the height and covers the legs' ends at 50 percent.
    p.drawRoundedRect(QRectF(w * 0.24, h * 0.48, w * 0.52, h * 0.36), 1.5, 1.5);
    return image;
}

QImage ControlPictures::sequenceTile(QSize size, bool used) const {
    QImage image = blankPicture(size);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF outline(0.5, 0.5, size.width() - 1.0, size.height() - 1.0);
    const qreal radius = radiusFor(size);
    if (used) {
        QLinearGradient shade(0, 0, 0, size.height());
        shade.setColorAt(0, palette_.sequenceUsed.lighter(125));
        shade.setColorAt(1, palette_.sequenceUsed);
        p.setPen(QPen(palette_.sequenceUsed.lighter(160), 1.0));
        p.setBrush(shade);
        p.drawRoundedRect(outline, radius, radius);
        // A lit strip along the top tells a stored sequence from an empty slot at a glance.
        p.setPen(Qt::NoPen);
        p.setBrush(palette_.accent);
        // The strip runs from y 2.5 to 5.5; buildSequences starts slot text at least 7 pixels
        // down, below it.
        p.drawRoundedRect(QRectF(3, 2.5, size.width() - 6.0, 3.0), 1.5, 1.5);
    } else {
        p.setPen(QPen(palette_.buttonEdge, 1.0));
        p.setBrush(palette_.sequenceUnused);
        p.drawRoundedRect(outline, radius, radius);
    }
    return image;
}

}  // namespace j4::tools::skinbuilder
