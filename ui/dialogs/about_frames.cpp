/*
 * Paints one About frame as a small stage. sceneOf turns a frame number into a Scene: eight lamps,
 * the cable span carrying data, and how far the logo has faded in. The draw helpers paint that
 * scene in design units of ABOUT_FRAME_SIZE. paintAboutFrame clamps the frame, then maps the
 * design into the given area and draws the layers back to front. Beams come before the truss and
 * lamps, so the hardware sits on top of the light. Nothing is kept between calls; each frame is
 * rebuilt from its number alone.
 */
#include "ui/dialogs/about_frames.h"

#include <QFont>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <algorithm>
#include <array>

#include "ui/dialogs/segment_chain.h"

namespace j4::ui::dialogs {

namespace {

constexpr int LAMPS = 8;
constexpr qreal TRUSS_TOP = 14, TRUSS_BOTTOM = 24;
constexpr qreal BODY_TOP = 30, BODY_HEIGHT = 16;
constexpr qreal LENS_Y = BODY_TOP + BODY_HEIGHT;
constexpr qreal FLOOR_Y = 124;
constexpr qreal CABLE_Y = 38;
constexpr qreal STAGE_CENTRE = 160;

// Lamps sit 32 apart, from 48 to 272, which is symmetric about STAGE_CENTRE 160.
qreal lampX(int i) {
    return 48 + 32 * i;
}

const QColor WARM_WHITE(0xFF, 0xE6, 0xBE);
const QColor AMBER(0xF2, 0x9D, 0x1E);
const QColor BLUE(0x4F, 0x9C, 0xF0);
const QColor DATA(0xB0, 0xED, 0xFF);    // the console's light blue
const QColor LED_ON(0x80, 0xD0, 0x86);  // the console's status green

// Blends each channel linearly: t 0 gives a and t 1 gives b, and the result stays opaque.
QColor mix(const QColor& a, const QColor& b, qreal t) {
    return QColor::fromRgbF(a.redF() + (b.redF() - a.redF()) * t,
                            a.greenF() + (b.greenF() - a.greenF()) * t,
                            a.blueF() + (b.blueF() - a.blueF()) * t);
}

QColor withAlpha(QColor c, qreal alpha) {
    c.setAlphaF(std::clamp(alpha, 0.0, 1.0));
    return c;
}

struct Lamp {
    qreal intensity = 0;  // 0 = dark
    QColor colour = WARM_WHITE;
    qreal aim = 0;  // where the beam meets the floor
    bool led = false;
};

struct Scene {
    std::array<Lamp, LAMPS> lamps;
    int pulse = -1;  // the cable segment carrying data (0 = input to the first lamp)
    qreal logo = 0;  // 0 .. 1
};

// What each frame shows; see the header for the story.
Scene sceneOf(int frame) {
    Scene s;
    for (int i = 0; i < LAMPS; ++i) s.lamps[i].aim = lampX(i);
    // In frames 0 to 7 the data pulse moves one span per frame. Frame f puts it on span f and
    // lights only lamp f's status light, while every beam stays dark.
    if (frame < 8) {
        s.pulse = frame;
        s.lamps[frame].led = true;
        return s;
    }
    for (Lamp& lamp : s.lamps) lamp.led = true;
    if (frame <= 11) {
        // In frames 8 to 11 the lamps light two at a time. At frame 9, lit is 4: lamps 0 and 1
        // shine at 0.75 and the new pair, 2 and 3, at 0.45. By frame 11 all eight are lit.
        const int lit = (frame - 7) * 2;
        for (int i = 0; i < lit; ++i) s.lamps[i].intensity = i >= lit - 2 ? 0.45 : 0.75;
        return s;
    }
    if (frame == 12) {
        // Frame 12 shows even lamps at full and odd lamps at half, all in warm white.
        for (int i = 0; i < LAMPS; ++i) s.lamps[i].intensity = i % 2 == 0 ? 1.0 : 0.5;
        return s;
    }
    // 13 and 14 alternate the two colours; from 14 on the beams close in on the centre,
    // whitening, and the name lights up.
    const bool swapped = frame >= 14;
    // finale is 0 up to frame 14 and rises linearly to 1 at the last frame.
    const qreal finale = frame <= 14 ? 0.0 : qreal(frame - 14) / (ABOUT_FRAME_COUNT - 1 - 14);
    for (int i = 0; i < LAMPS; ++i) {
        Lamp& lamp = s.lamps[i];
        // Frame 13 has even lamps amber and odd lamps blue; from frame 14 the pairs swap colours,
        // and each colour fades toward warm white as finale grows.
        const QColor colour = (i % 2 == 0) != swapped ? AMBER : BLUE;
        lamp.colour = mix(colour, WARM_WHITE, finale);
        lamp.intensity = 0.85;
        // Frame 13 tilts each aim 30% toward the centre, so lamp 0 aims at 48 + 112 × 0.3 = 81.6.
        // Later frames tilt by finale, so at the last frame every beam meets the floor at 160.
        const qreal tilt = frame == 13 ? 0.3 : finale;
        lamp.aim = lampX(i) + (STAGE_CENTRE - lampX(i)) * tilt;
    }
    s.logo = finale;
    return s;
}

void drawBackdrop(QPainter& p) {
    QLinearGradient sky(0, 0, 0, FLOOR_Y);
    sky.setColorAt(0, QColor(0x1B, 0x2A, 0x35));
    sky.setColorAt(1, QColor(0x0E, 0x17, 0x1D));
    p.fillRect(QRectF(0, 0, ABOUT_FRAME_SIZE.width(), FLOOR_Y), sky);
    QLinearGradient floor(0, FLOOR_Y, 0, ABOUT_FRAME_SIZE.height());
    floor.setColorAt(0, QColor(0x23, 0x37, 0x46));
    floor.setColorAt(1, QColor(0x12, 0x1C, 0x23));
    p.fillRect(QRectF(0, FLOOR_Y, ABOUT_FRAME_SIZE.width(), ABOUT_FRAME_SIZE.height() - FLOOR_Y),
               floor);
}

void drawTruss(QPainter& p) {
    p.setPen(QPen(QColor(0x7D, 0x8E, 0x99), 1.2));
    const qreal left = 20, right = 300;
    p.drawLine(QPointF(left, TRUSS_TOP), QPointF(right, TRUSS_TOP));
    p.drawLine(QPointF(left, TRUSS_BOTTOM), QPointF(right, TRUSS_BOTTOM));
    p.setPen(QPen(QColor(0x5C, 0x6C, 0x77), 1));
    bool down = true;
    // Diagonals of 10 units alternate direction to zigzag between the two chords; from 20 to 300
    // that makes 28 of them.
    for (qreal x = left; x < right; x += 10, down = !down)
        p.drawLine(QPointF(x, down ? TRUSS_TOP : TRUSS_BOTTOM),
                   QPointF(x + 10, down ? TRUSS_BOTTOM : TRUSS_TOP));
}

void drawBeams(QPainter& p, const Scene& s) {
    p.save();
    p.setPen(Qt::NoPen);
    // Additive composition makes overlapping beams brighter instead of letting one cover another.
    p.setCompositionMode(QPainter::CompositionMode_Plus);
    for (int i = 0; i < LAMPS; ++i) {
        const Lamp& lamp = s.lamps[i];
        if (lamp.intensity <= 0) continue;
        const qreal x = lampX(i);
        QPainterPath beam;
        // Each beam is a trapezoid, 10 wide at the lens and 34 wide on the floor around aim, so a
        // moved aim slants it.
        beam.moveTo(x - 5, LENS_Y);
        beam.lineTo(x + 5, LENS_Y);
        beam.lineTo(lamp.aim + 17, FLOOR_Y);
        beam.lineTo(lamp.aim - 17, FLOOR_Y);
        beam.closeSubpath();
        QLinearGradient fade(0, LENS_Y, 0, FLOOR_Y);
        fade.setColorAt(0, withAlpha(lamp.colour, 0.55 * lamp.intensity));
        fade.setColorAt(1, withAlpha(lamp.colour, 0.12 * lamp.intensity));
        p.fillPath(beam, fade);

        // Pools that pile up on one spot in the finale are dimmer, so the spot does not
        // burn out to a white blot.
        const qreal overlap = 1 - 0.75 * s.logo;
        QRadialGradient pool(QPointF(lamp.aim, FLOOR_Y + 2), 24);
        pool.setColorAt(0, withAlpha(lamp.colour, 0.6 * lamp.intensity * overlap));
        pool.setColorAt(1, withAlpha(lamp.colour, 0));
        p.save();
        // Squashing around the pool's own centre turns the radius-24 circle into a 48 by 12
        // ellipse lying on the floor.
        p.translate(lamp.aim, FLOOR_Y + 2);
        p.scale(1, 0.25);
        p.translate(-lamp.aim, -(FLOOR_Y + 2));
        p.setBrush(pool);
        p.drawEllipse(QPointF(lamp.aim, FLOOR_Y + 2), 24, 24);
        p.restore();
    }
    p.restore();
}

// The cable: from the input connector to the first lamp, then lamp to lamp, each span
// hanging a little between its ends.
void drawCable(QPainter& p, const Scene& s) {
    const QPointF input(8, CABLE_Y - 6);
    p.setPen(QPen(QColor(0x0B, 0x12, 0x16), 1));
    p.setBrush(QColor(0x4C, 0x5C, 0x68));
    p.drawRoundedRect(QRectF(2, CABLE_Y - 11, 12, 10), 2, 2);
    for (int i = 0; i < LAMPS; ++i) {
        // Span i ends 9 units left of lamp i, so a span's index matches Scene::pulse and span 0
        // starts at the input connector.
        const QPointF from = i == 0 ? input : QPointF(lampX(i - 1) + 9, CABLE_Y);
        const QPointF to(lampX(i) - 9, CABLE_Y);
        QPainterPath span(from);
        // On a level span, the control point 8 units below makes the curve sag 4 units at its
        // middle.
        span.quadTo(QPointF((from.x() + to.x()) / 2, CABLE_Y + 8), to);
        const bool live = i == s.pulse;
        p.setBrush(Qt::NoBrush);
        p.setPen(QPen(live ? DATA : QColor(0x3A, 0x48, 0x52), live ? 2.0 : 1.6, Qt::SolidLine,
                      Qt::RoundCap));
        p.drawPath(span);
        if (live) {
            // The pulse arriving at the lamp.
            const QPointF head = span.pointAtPercent(0.8);
            QRadialGradient glow(head, 7);
            glow.setColorAt(0, withAlpha(DATA, 0.95));
            glow.setColorAt(1, withAlpha(DATA, 0));
            p.setPen(Qt::NoPen);
            p.setBrush(glow);
            p.drawEllipse(head, 7, 7);
        }
    }
}

void drawLamps(QPainter& p, const Scene& s) {
    const QColor outline(0x0B, 0x12, 0x16);
    for (int i = 0; i < LAMPS; ++i) {
        const Lamp& lamp = s.lamps[i];
        const qreal x = lampX(i);
        // Clamp and yoke.
        p.setPen(QPen(QColor(0x8A, 0x99, 0xA4), 1.4));
        p.setBrush(Qt::NoBrush);
        p.drawLine(QPointF(x, TRUSS_BOTTOM), QPointF(x, BODY_TOP - 2));
        p.drawLine(QPointF(x - 11, BODY_TOP - 2), QPointF(x + 11, BODY_TOP - 2));
        p.drawLine(QPointF(x - 11, BODY_TOP - 2), QPointF(x - 11, BODY_TOP + 6));
        p.drawLine(QPointF(x + 11, BODY_TOP - 2), QPointF(x + 11, BODY_TOP + 6));
        // Body.
        QLinearGradient body(0, BODY_TOP, 0, LENS_Y);
        body.setColorAt(0, QColor(0x5D, 0x72, 0x82));
        body.setColorAt(1, QColor(0x34, 0x41, 0x4B));
        p.setPen(QPen(outline, 1));
        p.setBrush(body);
        p.drawRoundedRect(QRectF(x - 8.5, BODY_TOP + 0.5, 17, BODY_HEIGHT - 1), 3, 3);
        // Lens.
        p.setBrush(mix(QColor(0x1A, 0x24, 0x2C), lamp.colour, std::min(1.0, lamp.intensity + 0.1)));
        if (lamp.intensity <= 0) p.setBrush(QColor(0x1A, 0x24, 0x2C));
        p.drawEllipse(QPointF(x, LENS_Y - 1), 6.5, 2.5);
        // Status light: green while the lamp hears data.
        p.setPen(Qt::NoPen);
        p.setBrush(lamp.led ? LED_ON : QColor(0x2A, 0x3A, 0x46));
        p.drawEllipse(QPointF(x + 4.5, BODY_TOP + 4.5), 1.6, 1.6);
    }
}

void drawName(QPainter& p, qreal amount) {
    // Frames before the finale draw no name.
    if (amount <= 0) return;
    QFont font = p.font();
    font.setBold(true);
    font.setPixelSize(30);
    p.setFont(font);
    const QRectF box(STAGE_CENTRE - 50, FLOOR_Y - 44, 100, 36);
    // A dark copy offset 1.5 down and right makes a drop shadow under the white text; both fade in
    // with amount.
    p.setPen(withAlpha(QColor(0x0E, 0x17, 0x1D), 0.8 * amount));
    p.drawText(box.translated(1.5, 1.5), Qt::AlignCenter, QStringLiteral("J4"));
    p.setPen(withAlpha(QColor(Qt::white), amount));
    p.drawText(box, Qt::AlignCenter, QStringLiteral("J4"));
}

}  // namespace

void paintAboutFrame(QPainter& p, const QRectF& area, int frame) {
    // Clamping makes any int paint a valid scene.
    const Scene scene = sceneOf(std::clamp(frame, 0, ABOUT_FRAME_COUNT - 1));
    // save and restore keep the clip, transform, hints, pen, brush and font from reaching the
    // caller's painter.
    p.save();
    p.setClipRect(area);
    p.translate(area.topLeft());
    // x and y scale independently, so the design fills area exactly even if its aspect ratio
    // differs.
    p.scale(area.width() / ABOUT_FRAME_SIZE.width(), area.height() / ABOUT_FRAME_SIZE.height());
    p.setRenderHint(QPainter::Antialiasing);
    drawBackdrop(p);
    drawBeams(p, scene);
    drawTruss(p);
    drawCable(p, scene);
    drawLamps(p, scene);
    drawName(p, scene.logo);
    p.restore();
}

}  // namespace j4::ui::dialogs
