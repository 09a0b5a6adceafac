// The Event List window's pictures: the three transport buttons (32 x 32) in their looks
// and the frames of their active animations, the clock-mode selector's icons (24 x 24)
// and the timecode indicator's three animations (24 x 24).
//
// Every frame of an animation puts a bright marker at its own place on a circle, so no
// two frames look alike (a pulse alone would repeat itself on the way down); the button's
// glyph keeps its colour in every look, so Play, Stop and Record are told apart by shape
// and colour at once.
#include <cmath>
#include <numbers>

#include <QLinearGradient>
#include <QPainterPath>
#include <QRadialGradient>

#include "ui/artwork/paint_kit.h"
#include "ui/artwork/painters.h"

namespace j4::ui::artwork {

namespace {

constexpr int PLAY_FRAMES = 15;
constexpr int STOP_FRAMES = 1;
constexpr int RECORD_FRAMES = 14;
constexpr int TIMECODE_NONE_FRAMES = 11;
constexpr int TIMECODE_RECEIVING_FRAMES = 7;
constexpr int TIMECODE_LOST_FRAMES = 4;
constexpr int TRANSPORT_LOOKS = 4;  // normal, hover, pressed, disabled

Picture offset(Picture first, int by) {
    return static_cast<Picture>(static_cast<int>(first) + by);
}

int wrap(int frame, int count) {
    const int r = frame % count;
    return r < 0 ? r + count : r;
}

Picture firstOf(TransportButton button) {
    switch (button) {
        case TransportButton::Stop:
            return Picture::TransportStopNormal;
        case TransportButton::Record:
            return Picture::TransportRecordNormal;
        case TransportButton::Play:
            break;
    }
    return Picture::TransportPlayNormal;
}

}  // namespace

Picture transportButton(TransportButton button, TransportLook look) {
    return offset(firstOf(button), static_cast<int>(look) % TRANSPORT_LOOKS);
}

int transportActiveFrames(TransportButton button) {
    switch (button) {
        case TransportButton::Stop:
            return STOP_FRAMES;
        case TransportButton::Record:
            return RECORD_FRAMES;
        case TransportButton::Play:
            break;
    }
    return PLAY_FRAMES;
}

Picture transportActiveFrame(TransportButton button, int frame) {
    return offset(firstOf(button), TRANSPORT_LOOKS + wrap(frame, transportActiveFrames(button)));
}

Picture clockModeIcon(int mode) {
    switch (mode) {
        case 1:
            return Picture::ClockModeTimecode;
        case 2:
            return Picture::ClockModeStep;
        default:
            return Picture::ClockModeInternal;
    }
}

int timecodeFrames(int status) {
    switch (status) {
        case 1:
            return TIMECODE_RECEIVING_FRAMES;
        case 2:
            return TIMECODE_LOST_FRAMES;
        default:
            return TIMECODE_NONE_FRAMES;
    }
}

Picture timecodeFrame(int status, int frame) {
    const int at = wrap(frame, timecodeFrames(status));
    switch (status) {
        case 1:
            return offset(Picture::TimecodeReceivingFrame0, at);
        case 2:
            return offset(Picture::TimecodeLostFrame0, at);
        default:
            return offset(Picture::TimecodeNoneFrame0, at);
    }
}

namespace paint {

using namespace kit;

namespace {

const QPointF BUTTON_CENTRE(16, 16);

// The glyph's colours: Play green, Stop blue, Record red.
struct GlyphColours {
    QRgb light;
    QRgb dark;
};
GlyphColours glyphColours(TransportButton button) {
    switch (button) {
        case TransportButton::Stop:
            return {colour::BLUE_LIGHT, colour::BLUE};
        case TransportButton::Record:
            return {colour::RED_LIGHT, colour::RED};
        case TransportButton::Play:
            break;
    }
    return {colour::GREEN_LIGHT, colour::GREEN};
}

void drawGlyph(QPainter& p, TransportButton button, const QColor& light, const QColor& dark,
               qreal shift) {
    p.save();
    p.translate(shift, shift);
    QLinearGradient fill(QPointF(0, 9), QPointF(0, 23));
    fill.setColorAt(0, light);
    fill.setColorAt(1, dark);
    p.setPen(QPen(rgb(colour::INK), 1, Qt::SolidLine, Qt::SquareCap, Qt::RoundJoin));
    p.setBrush(fill);
    switch (button) {
        case TransportButton::Play: {
            QPolygonF triangle;
            triangle << QPointF(11.5, 8.5) << QPointF(23.5, 16) << QPointF(11.5, 23.5);
            p.drawPolygon(triangle);
            break;
        }
        case TransportButton::Stop:
            p.drawRoundedRect(QRectF(10.5, 10.5, 11, 11), 1.5, 1.5);
            break;
        case TransportButton::Record:
            p.drawEllipse(BUTTON_CENTRE, 6.5, 6.5);
            break;
    }
    p.restore();
}

// A button at rest, hovered, pressed or disabled.
void transportLook(QPainter& p, TransportButton button, int look) {
    const QRectF face(1.5, 1.5, 29, 29);
    const GlyphColours glyph = glyphColours(button);
    if (look == 3) {
        // Disabled: a flat face and a washed-out glyph.
        drawFace(p, face, 5, {rgb(0x3A444C), rgb(0x323B42), false, rgb(0x1C252C)});
        drawGlyph(p, button, mix(rgb(glyph.light), rgb(0x6A767F), 0.75),
                  mix(rgb(glyph.dark), rgb(0x59646D), 0.75), 0);
        return;
    }
    drawFace(p, face, 5, buttonFace(look));
    // Pressed: the glyph sinks by a pixel with the face.
    drawGlyph(p, button, rgb(glyph.light), rgb(glyph.dark), look == 2 ? 1 : 0);
}

// A marker on a circle around `centre`: frame `frame` of `count`, clockwise from the top.
QPointF orbit(QPointF centre, qreal radius, int frame, int count) {
    const double angle = 2 * std::numbers::pi * frame / count - std::numbers::pi / 2;
    return centre + QPointF(radius * std::cos(angle), radius * std::sin(angle));
}

void marker(QPainter& p, QPointF at, qreal radius, const QColor& colour) {
    QRadialGradient glow(at, radius + 1.5);
    glow.setColorAt(0, Qt::white);
    glow.setColorAt(0.45, colour);
    glow.setColorAt(1, QColor(colour.red(), colour.green(), colour.blue(), 0));
    p.setPen(Qt::NoPen);
    p.setBrush(glow);
    p.drawEllipse(at, radius + 1.5, radius + 1.5);
}

// The active look: the face lit in the glyph's colour, the glyph bright, and (for an
// animation) a light running round the glyph.
void transportActive(QPainter& p, TransportButton button, int frame) {
    const QRectF face(1.5, 1.5, 29, 29);
    const GlyphColours glyph = glyphColours(button);
    const QColor dark = mix(rgb(colour::SUNKEN_TOP), rgb(glyph.dark), 0.35);
    drawFace(p, face, 5,
             {dark, mix(dark, rgb(colour::SUNKEN_BOTTOM), 0.5), true, rgb(glyph.light)});
    const int frames = transportActiveFrames(button);
    if (frames > 1) {
        // A faint track, then the light at this frame's place on it.
        p.setPen(QPen(rgba(glyph.light, 60), 1));
        p.setBrush(Qt::NoBrush);
        p.drawEllipse(BUTTON_CENTRE, 11.5, 11.5);
        marker(p, orbit(BUTTON_CENTRE, 11.5, frame, frames), 1.8, rgb(glyph.light));
    }
    drawGlyph(p, button, mix(rgb(glyph.light), Qt::white, 0.45), rgb(glyph.light), 1);
}

void transportPicture(QPainter& p, TransportButton button, int look) {
    if (look < TRANSPORT_LOOKS)
        transportLook(p, button, look);
    else
        transportActive(p, button, look - TRANSPORT_LOOKS);
}

// The 16 x 16 command icon of the mode, enlarged to the selector's 24 x 24.
void modeIcon(QPainter& p, int mode) {
    static constexpr Picture ICONS[] = {Picture::IconInternal, Picture::IconTimecode,
                                        Picture::IconStep};
    p.save();
    p.scale(1.5, 1.5);
    commandIcon(p, ICONS[mode]);
    p.restore();
}

// The timecode indicator: a dark round display with a sweep that turns once per cycle.
// No timecode: a grey radar searching; receiving: a green lamp with its light running
// round; lost: an amber lamp blinking round in quarters.
void timecodeIndicator(QPainter& p, int status, int frame) {
    const QPointF centre(12, 12);
    const int frames = timecodeFrames(status);
    const QRgb colours[] = {0xAEBBC4, colour::GREEN_LIGHT, colour::AMBER};
    const QColor lit = rgb(colours[status]);
    p.setPen(QPen(rgb(colour::INK), 1));
    p.setBrush(rgb(0x101A21));
    p.drawEllipse(centre, 10.5, 10.5);
    p.setPen(QPen(mix(lit, rgb(0x101A21), 0.6), 1));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(centre, 6.5, 6.5);
    const double span = 360.0 / frames;
    const double start = 90.0 - span * frame;  // clockwise from the top
    QPainterPath wedge;
    wedge.moveTo(centre);
    wedge.arcTo(QRectF(centre.x() - 9, centre.y() - 9, 18, 18), start, -span);
    wedge.closeSubpath();
    p.setPen(Qt::NoPen);
    p.setBrush(rgba(lit.rgb(), status == 0 ? 150 : 210));
    p.drawPath(wedge);
    if (status == 0) {
        // The radar's arm at the leading edge of its sweep.
        p.setPen(QPen(lit, 1.5, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(centre, orbit(centre, 9, frame + 1, frames));
    } else {
        drawLamp(p, centre, 3.5, lit, status == 1 || frame % 2 == 0);
    }
}

}  // namespace

void eventListPicture(QPainter& p, Family family, int look) {
    switch (family) {
        case Family::TransportPlay:
            transportPicture(p, TransportButton::Play, look);
            break;
        case Family::TransportStop:
            transportPicture(p, TransportButton::Stop, look);
            break;
        case Family::TransportRecord:
            transportPicture(p, TransportButton::Record, look);
            break;
        case Family::ClockMode:
            modeIcon(p, look % 3);
            break;
        case Family::TimecodeNone:
            timecodeIndicator(p, 0, look);
            break;
        case Family::TimecodeReceiving:
            timecodeIndicator(p, 1, look);
            break;
        case Family::TimecodeLost:
            timecodeIndicator(p, 2, look);
            break;
        default:
            break;
    }
}

}  // namespace paint

}  // namespace j4::ui::artwork
