/*
 * Implements the shared painting helpers that the picture painters call: colour conversion and
 * blending, a transparent canvas, and the bevelled face, triangle glyph, fader cap and lamp
 * shapes. drawFace is the base shape. buttonFace supplies its colours for graphite buttons, and
 * drawFaderCap fills in its own Face, calls drawFace, then adds ridges and an index line. Each of
 * the four drawing helpers wraps its pen and brush changes in save/restore, so the caller's
 * painter state is left as it was.
 */
#include "ui/artwork/paint_kit.h"

#include <cmath>

#include <QLinearGradient>
#include <QRadialGradient>

namespace j4::ui::artwork::kit {

QColor rgb(QRgb value) {
    // Any alpha bits in `value` are dropped, so a 0xAARRGGBB constant still gives an opaque
    // colour.
    return QColor::fromRgb(qRed(value), qGreen(value), qBlue(value));
}

QColor rgba(QRgb value, int alpha) {
    return QColor::fromRgb(qRed(value), qGreen(value), qBlue(value), alpha);
}

QColor mix(const QColor& a, const QColor& b, double t) {
    // Adding 0.5 before truncating rounds to the nearest value. For example, from 23 to 176 at t =
    // 0.5 gives 23 + 76.5 + 0.5 = 100.
    auto channel = [t](int x, int y) { return static_cast<int>(x + (y - x) * t + 0.5); };
    return QColor::fromRgb(channel(a.red(), b.red()), channel(a.green(), b.green()),
                           channel(a.blue(), b.blue()), channel(a.alpha(), b.alpha()));
}

QImage blankImage(QSize size) {
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    // The fill is needed because QImage's constructor leaves the pixel data uninitialised.
    image.fill(Qt::transparent);
    return image;
}

void drawFace(QPainter& p, const QRectF& r, qreal radius, const Face& face) {
    p.save();
    QLinearGradient fill(r.topLeft(), r.bottomLeft());
    fill.setColorAt(0, face.top);
    fill.setColorAt(1, face.bottom);
    p.setPen(Qt::NoPen);
    p.setBrush(fill);
    p.drawRoundedRect(r, radius, radius);

    // The bevel: a line just inside the top edge, and its opposite inside the bottom,
    // stopping where the corners start to curve.
    const QColor light = face.sunken ? QColor(0, 0, 0, 110) : QColor(255, 255, 255, 70);
    const QColor dark = face.sunken ? QColor(255, 255, 255, 28) : QColor(0, 0, 0, 70);
    // The bevel lines start and end `radius` in from each side. For the cue arrow's face (0.5,
    // 0.5, 39, 13) with radius 3, they span x 3.5 to 36.5.
    const qreal left = r.left() + radius, right = r.right() - radius;
    p.setPen(QPen(light, 1, Qt::SolidLine, Qt::FlatCap));
    p.drawLine(QPointF(left, r.top() + 1), QPointF(right, r.top() + 1));
    p.setPen(QPen(dark, 1, Qt::SolidLine, Qt::FlatCap));
    p.drawLine(QPointF(left, r.bottom() - 1), QPointF(right, r.bottom() - 1));

    p.setBrush(Qt::NoBrush);
    // A default-constructed rim is invalid and falls back to OUTLINE; buttonFace's resting look
    // relies on this.
    p.setPen(QPen(face.rim.isValid() ? face.rim : rgb(colour::OUTLINE), 1));
    p.drawRoundedRect(r, radius, radius);
    p.restore();
}

Face buttonFace(int look) {
    using namespace colour;
    switch (look) {
        case 1:
            return {rgb(CAP_HOVER_TOP), rgb(CAP_HOVER_BOTTOM), false, rgb(ACCENT)};
        case 2:
            return {rgb(SUNKEN_TOP), rgb(SUNKEN_BOTTOM), true, rgba(ACCENT, 200)};
        default:
            // Any look other than 1 or 2, negative values included, gets the resting face.
            return {rgb(CAP_TOP), rgb(CAP_BOTTOM), false, QColor()};
    }
}

void drawTriangle(QPainter& p, QPointF centre, qreal width, qreal height, bool up,
                  const QColor& colour) {
    const qreal top = centre.y() - height / 2;
    const qreal bottom = centre.y() + height / 2;
    QPolygonF triangle;
    if (up)
        triangle << QPointF(centre.x(), top) << QPointF(centre.x() + width / 2, bottom)
                 << QPointF(centre.x() - width / 2, bottom);
    else
        triangle << QPointF(centre.x() - width / 2, top) << QPointF(centre.x() + width / 2, top)
                 << QPointF(centre.x(), bottom);
    p.save();
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0, 0, 0, 150));
    // The shadow is drawn first, one pixel lower, so the coloured triangle covers all of it except
    // a one-pixel edge along the bottom.
    p.drawPolygon(triangle.translated(0, 1));
    p.setBrush(colour);
    p.drawPolygon(triangle);
    p.restore();
}

void drawFaderCap(QPainter& p, const QRectF& cap, int look) {
    p.save();
    // A drop shadow under the cap so that it stands off the slot.
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0, 0, 0, 90));
    p.drawRoundedRect(cap.translated(0, 1.5), 4, 4);

    Face face;
    // Look 0 is at rest and look 1 is hover; any other value takes the darker dragged shades.
    face.top = look == 0 ? rgb(0x5A6874) : look == 1 ? rgb(0x6A7D8C) : rgb(0x50606C);
    face.bottom = look == 0 ? rgb(0x242C32) : look == 1 ? rgb(0x2E3942) : rgb(0x1E262C);
    face.rim = look == 1 ? rgb(colour::ACCENT) : look == 2 ? QColor(Qt::white) : QColor();
    drawFace(p, cap, 4, face);

    // Grip ridges above and below the index line: a dark groove with a lit lower lip.
    const qreal mid = cap.center().y();
    // Each ridge takes two rows: the groove at y and the lit lip at y + 1. With KNOB_CAP the
    // middle is 16, so the grooves fall at rows 6, 9, 12, 19, 22 and 25, and the index covers rows
    // 15 and 16.
    for (qreal dy : {-10.0, -7.0, -4.0, 3.0, 6.0, 9.0}) {
        const qreal y = std::floor(mid + dy);
        p.fillRect(QRectF(cap.left() + 4, y, cap.width() - 8, 1), QColor(0, 0, 0, 120));
        p.fillRect(QRectF(cap.left() + 4, y + 1, cap.width() - 8, 1), QColor(255, 255, 255, 38));
    }
    const QRectF index(cap.left() + 2, std::floor(mid) - 1, cap.width() - 4, 2);
    // The glow is filled first, one row taller on each side, so the index line drawn next sits on
    // top of it.
    if (look == 2) p.fillRect(index.adjusted(0, -1, 0, 1), rgba(colour::ACCENT, 110));
    p.fillRect(index, look == 0 ? QColor(Qt::white) : rgb(colour::ACCENT));
    p.restore();
}

void drawLamp(QPainter& p, QPointF centre, qreal radius, const QColor& colour, bool lit) {
    p.save();
    p.setPen(Qt::NoPen);
    if (lit) {
        // The glass disc drawn afterwards covers the halo's inner part. What remains is a ring
        // from `radius` out to 1.6 × `radius` that fades to transparent.
        QRadialGradient glow(centre, radius * 1.6);
        QColor halo = colour;
        halo.setAlpha(110);
        glow.setColorAt(0.45, halo);
        halo.setAlpha(0);
        glow.setColorAt(1, halo);
        p.setBrush(glow);
        p.drawEllipse(centre, radius * 1.6, radius * 1.6);
    }
    // The gradient's centre is shifted up and to the left, like the glint, so the glass looks lit
    // from above.
    QRadialGradient glass(centre - QPointF(radius * 0.3, radius * 0.35), radius * 1.3);
    if (lit) {
        glass.setColorAt(0, mix(colour, Qt::white, 0.75));
        glass.setColorAt(0.45, colour);
        glass.setColorAt(1, mix(colour, Qt::black, 0.35));
    } else {
        glass.setColorAt(0, mix(colour, Qt::black, 0.55));
        glass.setColorAt(1, mix(colour, Qt::black, 0.82));
    }
    p.setBrush(glass);
    p.setPen(QPen(rgb(colour::OUTLINE), 1));
    p.drawEllipse(centre, radius, radius);
    // The glint on the glass, stronger when lit.
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 255, 255, lit ? 190 : 60));
    p.drawEllipse(centre + QPointF(-radius * 0.32, -radius * 0.38), radius * 0.32, radius * 0.22);
    p.restore();
}

}  // namespace j4::ui::artwork::kit
