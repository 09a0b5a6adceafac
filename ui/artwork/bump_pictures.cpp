// The submaster's bump button. Its face is light so that the Cue number drawn on it in
// black reads at a glance; latched it turns to a lit orange on which the number is drawn
// in white. A toggling button carries a lamp strip along its top edge that tells it
// apart from a momentary one and lights while it is (or is being) latched.
#include <QLinearGradient>

#include "ui/artwork/paint_kit.h"
#include "ui/artwork/painters.h"

namespace j4::ui::artwork::paint {

using namespace kit;

namespace {

constexpr QRectF BUMP_FACE{9.5, 4.5, 45, 23};
constexpr int IDLE = 0, HOVER = 1, PRESSED = 2, LATCHED = 3;

Face bumpFace(int look) {
    switch (look) {
        case HOVER:
            return {rgb(0xE9F3F9), rgb(0xC3D3DE), false, rgb(colour::ACCENT)};
        case PRESSED:
            return {rgb(0x86CDE8), rgb(0xB4EEFF), true, Qt::white};
        case LATCHED:
            return {rgb(colour::LATCH_LIGHT), rgb(colour::LATCH), false, rgb(colour::LATCH_GLOW)};
        default:
            return {rgb(0xCBD6DE), rgb(0xA3B2BD), false, QColor()};
    }
}

}  // namespace

void bumpButton(QPainter& p, bool momentary, int look) {
    // A lit key throws light on the panel around it.
    if (look == PRESSED || look == LATCHED) {
        const QColor glow =
            look == LATCHED ? rgba(colour::LATCH_GLOW, 110) : rgba(colour::ACCENT, 80);
        p.setPen(QPen(glow, 2));
        p.setBrush(Qt::NoBrush);
        p.drawRoundedRect(BUMP_FACE.adjusted(-1.5, -1.5, 1.5, 1.5), 5, 5);
    }
    drawFace(p, BUMP_FACE, 4, bumpFace(look));
    if (momentary) return;

    // The latch lamp: off, lit while pressed (it will latch or unlatch on release), and
    // bright while latched.
    const QRectF lamp(BUMP_FACE.left() + 5, BUMP_FACE.top() + 2.5, BUMP_FACE.width() - 10, 2);
    QColor colour;
    switch (look) {
        case LATCHED:
            colour = rgb(0xFFF1B8);
            break;
        case PRESSED:
            colour = rgb(colour::LATCH_GLOW);
            break;
        default:
            colour = rgb(0x6B7A85);
            break;
    }
    p.setPen(Qt::NoPen);
    p.setBrush(colour);
    p.drawRoundedRect(lamp, 1, 1);
}

}  // namespace j4::ui::artwork::paint
