/*
 * Draws the splash picture into a fixed 440 by 220 image, in layers from back to front: a rounded
 * card shaded from top to bottom with a dark outline, a highlight along the top edge, an accent
 * bar, the title and two lines of text, and then four lamps. The local drawLamp helper paints each
 * lamp at a falling brightness. The corners that the rounded path leaves unpainted keep the pixels
 * of the kit's blank image, and the tests expect those pixels to be fully transparent.
 */
#include "panel/app/splash_picture.h"

#include <QFont>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>

#include "ui/artwork/paint_kit.h"

namespace j4::panel::app {

namespace {

// These sizes become the image size, and the splash window fixes its own size to that image.
constexpr int WIDTH = 440;
constexpr int HEIGHT = 220;
constexpr qreal RADIUS = 18;

// One round lamp; `level` 0..1 is how brightly it is lit.
void drawLamp(QPainter& p, QPointF centre, qreal radius, QColor lit, qreal level) {
    // The halo is drawn first and reaches 2.2 times the lamp radius. Its alpha is 0.45 times level
    // and it fades to transparent, so a lamp at level 0 has no halo. The body drawn next covers
    // the halo's centre.
    QRadialGradient glow(centre, radius * 2.2);
    QColor halo = lit;
    halo.setAlphaF(0.45 * level);
    glow.setColorAt(0, halo);
    glow.setColorAt(1, Qt::transparent);
    p.setPen(Qt::NoPen);
    p.setBrush(glow);
    p.drawEllipse(centre, radius * 2.2, radius * 2.2);

    // The body gradient's centre is moved up and left by 0.35 radius, so the lighter spot
    // (face.lighter(150)) sits toward the top left of the lamp.
    const QColor face = ui::artwork::kit::mix(QColor(0x26, 0x2e, 0x35), lit, level);
    QRadialGradient body(centre - QPointF(radius * 0.35, radius * 0.35), radius * 1.3);
    body.setColorAt(0, face.lighter(150));
    body.setColorAt(1, face);
    p.setBrush(body);
    p.setPen(QPen(QColor(0x0b, 0x12, 0x16), 1.5));
    p.drawEllipse(centre, radius, radius);
}

}  // namespace

QImage drawSplashPicture() {
    QImage image = ui::artwork::kit::blankImage(QSize(WIDTH, HEIGHT));
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);

    // The card is inset by half a pixel and made one pixel smaller, so the antialiased 1-pixel
    // outline covers whole pixels at the image's edges.
    const QRectF card(0.5, 0.5, WIDTH - 1, HEIGHT - 1);
    QPainterPath outline;
    outline.addRoundedRect(card, RADIUS, RADIUS);
    QLinearGradient shade(0, 0, 0, HEIGHT);
    shade.setColorAt(0, QColor(0x2c, 0x36, 0x3e));
    shade.setColorAt(1, QColor(0x12, 0x18, 0x1d));
    p.fillPath(outline, shade);
    p.setPen(QPen(QColor(0x0b, 0x12, 0x16), 1));
    p.drawPath(outline);
    // A highlight along the inside of the top edge: the card is lit from above.
    p.setPen(QPen(QColor(255, 255, 255, 40), 1));
    // The highlight runs from x = 18 to x = 422 (RADIUS to WIDTH - RADIUS), so it stops where the
    // corners begin to curve.
    p.drawLine(QPointF(RADIUS, 1.5), QPointF(WIDTH - RADIUS, 1.5));

    // An amber accent bar under the title.
    p.fillRect(QRectF(36, 104, 120, 3), QColor(0xf2, 0x9d, 0x1e));

    // If this family is missing, the SansSerif style hint lets Qt fall back to another sans-serif
    // font.
    QFont title(QStringLiteral("DejaVu Sans"));
    title.setStyleHint(QFont::SansSerif);
    title.setPixelSize(46);
    title.setBold(true);
    p.setFont(title);
    p.setPen(QColor(0xe8, 0xee, 0xf2));
    p.drawText(QRectF(34, 38, WIDTH - 60, 60), Qt::AlignLeft | Qt::AlignVCenter,
               QStringLiteral("Quelvo"));

    // The line font starts as a copy of the title font, so it keeps the same family and hint.
    QFont line(title);
    line.setBold(false);
    line.setPixelSize(15);
    p.setFont(line);
    p.setPen(QColor(0x9f, 0xb3, 0xc1));
    p.drawText(QRectF(36, 114, WIDTH - 60, 22), Qt::AlignLeft | Qt::AlignVCenter,
               QStringLiteral("Performance panel of the Corvanta J4 suite"));
    p.setPen(QColor(0x6d, 0x80, 0x8d));
    p.drawText(QRectF(36, 176, WIDTH - 60, 22), Qt::AlignLeft | Qt::AlignVCenter,
               QStringLiteral("Starting the chasers\u2026"));

    // Four chaser lamps, the first lit: the chaser that starts active.
    const QColor lampColours[4] = {QColor(0xf2, 0x9d, 0x1e), QColor(0x4c, 0xc9, 0xf0),
                                   QColor(0x80, 0xd0, 0x86), QColor(0xe0, 0x5a, 0x4f)};
    // From the lamp step of 34 pixels, the lamps' centres fall at x = 290, 324, 358 and 392, at y
    // = 58, with radius 10.
    const qreal levels[4] = {1.0, 0.55, 0.3, 0.15};
    for (int i = 0; i < 4; ++i)
        drawLamp(p, QPointF(WIDTH - 150 + i * 34, 58), 10, lampColours[i], levels[i]);
    return image;
}

}  // namespace j4::panel::app
